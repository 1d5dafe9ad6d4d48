/*
 * Lets one source at a time own the press: whichever goes down first takes `source`, and other
 * presses are ignored until it is released. An accepted down is thus followed by at most one up.
 */
#include "engine/sdl/PointerFilter.h"

#include "engine/Input.h"

namespace mino {

void PointerFilter::MouseDown(Vec2 p, bool fromTouch) {
  if (fromTouch || source != Source::none) return;
  source = Source::mouse;
  last = p;
  input.PushDown(p);
}

void PointerFilter::MouseMove(Vec2 p, bool fromTouch) {
  // A mouse hovering with no button still moves the pointer; a finger press owns it.
  if (fromTouch || source == Source::finger) return;
  last = p;
  input.PushMove(p);
}

void PointerFilter::MouseUp(Vec2 p, bool fromTouch) {
  if (fromTouch || source != Source::mouse) return;
  source = Source::none;
  last = p;
  input.PushUp(p);
}

void PointerFilter::FingerDown(int64_t finger, Vec2 p) {
  if (source != Source::none) return;
  source = Source::finger;
  fingerId = finger;
  last = p;
  input.PushDown(p);
}

void PointerFilter::FingerMove(int64_t finger, Vec2 p) {
  if (source != Source::finger || finger != fingerId) return;
  last = p;
  input.PushMove(p);
}

void PointerFilter::FingerUp(int64_t finger, Vec2 p) {
  if (source != Source::finger || finger != fingerId) return;
  source = Source::none;
  last = p;
  input.PushUp(p);
}

// Giving up the source here means the real up event, should it still arrive, is dropped, so the
// game sees a single release at the last known position.
void PointerFilter::Cancel() {
  if (source == Source::none) return;
  source = Source::none;
  input.PushUp(last);
}

}  // namespace mino
