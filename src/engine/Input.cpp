#include "engine/Input.h"

namespace mino {

void Input::Push(PointerEvent e) {
  pushed.Raise(e);
  if (count == queue.size()) {
    head = (head + 1) % queue.size();
    --count;
  }
  queue[(head + count) % queue.size()] = e;
  ++count;
}

void Input::BeginStep() {
  wentDown = wentUp = false;
  while (count > 0) {
    const PointerEvent e = queue[head];
    head = (head + 1) % queue.size();
    --count;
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
