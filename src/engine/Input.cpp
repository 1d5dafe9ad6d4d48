#include "engine/Input.h"

namespace mino {

void Input::BeginStep() {
  wentDown = wentUp = false;
  while (!queue.empty()) {
    const PointerEvent e = queue.front();
    queue.pop_front();
    position = e.screen;
    if (e.kind == PointerEvent::Kind::down && !held) {
      wentDown = held = true;
      break;
    }
    if (e.kind == PointerEvent::Kind::up && held) {
      held = false;
      wentUp = true;
      break;
    }
  }
}

}  // namespace mino
