#pragma once
#include <cstdint>

#include "engine/Vec.h"

namespace mino {

class Input;

// Turns mouse and touch events into the one primary pointer the game reads. A touch reaches us
// twice (as a finger and as a mouse event the platform makes from it): the made-up mouse events
// are dropped, so a touch counts once. Only the first finger down is followed; other fingers are
// ignored until it lifts. Positions are reference pixels.
class PointerFilter {
 public:
  explicit PointerFilter(Input& input) : input(input) {}

  // `fromTouch`: the platform synthesised this mouse event from a finger.
  void MouseDown(Vec2 position, bool fromTouch);
  void MouseMove(Vec2 position, bool fromTouch);
  void MouseUp(Vec2 position, bool fromTouch);
  void FingerDown(int64_t finger, Vec2 position);
  void FingerMove(int64_t finger, Vec2 position);
  void FingerUp(int64_t finger, Vec2 position);
  // The window lost the pointer (focus gone, touch cancelled): a held press ends where it was.
  void Cancel();

  bool held() const { return source != Source::none; }

 private:
  enum class Source { none, mouse, finger };
  Input& input;
  Source source = Source::none;
  int64_t fingerId = 0;
  Vec2 last{-1, -1};
};

}  // namespace mino
