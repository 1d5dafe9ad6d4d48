/*
 * Queues pointer events in a ring and feeds them to simulation steps, at most one press or release
 * each.
 */
#include "engine/Input.h"

namespace mino {

const char* Input::PointerEvent::NameOf(Kind kind) {
  switch (kind) {
    case Kind::down: return "down";
    case Kind::move: return "move";
    case Kind::up: return "up";
  }
  return "move";
}

std::optional<Input::PointerEvent::Kind> Input::PointerEvent::KindNamed(std::string_view name) {
  for (Kind k : {Kind::down, Kind::move, Kind::up})
    if (name == NameOf(k)) return k;
  return std::nullopt;
}

void Input::Push(PointerEvent e) {
  // Raised before queueing, so listeners also hear events that a full ring later drops.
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
  // Moves, repeated downs and unmatched ups only update the position. A down and an up queued
  // together take two steps.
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
