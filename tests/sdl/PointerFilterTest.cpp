/*
 * Feeds mouse and finger events to a PointerFilter, which passes a single pointer on to Input, and
 * reads the result one step at a time. Each test sends a burst of events, then compares whole
 * frames of button state and position.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/sdl/PointerFilter.h"

namespace mino {
namespace {

// One step's view of the button and pointer; the defaulted comparison lets a single check cover
// all four fields.
struct Frame {
  bool down, held, up;
  Vec2 at;
  bool operator==(const Frame&) const = default;
};

Frame Step(Input& input) {
  // Events sent since the last step become visible only after this call, so it must come before
  // the reads.
  input.BeginStep();
  return {input.GetMouseButtonDown(), input.GetMouseButton(), input.GetMouseButtonUp(), input.mousePosition()};
}

TEST(PointerFilter, ATouchCountsOnceThoughTheMouseEchoesIt) {
  Input input;
  PointerFilter p(input);
  p.FingerDown(7, {100, 200});
  p.MouseDown({100, 200}, true);  // the platform's echo of the same touch
  EXPECT_EQ(Step(input), (Frame{true, true, false, {100, 200}}));
  p.FingerMove(7, {150, 250});
  p.MouseMove({150, 250}, true);
  p.FingerUp(7, {150, 250});
  p.MouseUp({150, 250}, true);
  EXPECT_EQ(Step(input), (Frame{false, false, true, {150, 250}}));
  EXPECT_EQ(Step(input), (Frame{false, false, false, {150, 250}}));  // no second press from the echo
}

TEST(PointerFilter, OnlyThePrimaryFingerIsFollowed) {
  Input input;
  PointerFilter p(input);
  p.FingerDown(1, {10, 10});
  p.FingerDown(2, {500, 500});
  p.FingerMove(2, {600, 600});
  p.FingerUp(2, {600, 600});
  EXPECT_EQ(Step(input), (Frame{true, true, false, {10, 10}}));
  EXPECT_EQ(Step(input), (Frame{false, true, false, {10, 10}}));
  p.FingerUp(1, {20, 20});
  EXPECT_EQ(Step(input), (Frame{false, false, true, {20, 20}}));
}

TEST(PointerFilter, MouseAndFingerDoNotInterrupt) {
  Input input;
  PointerFilter p(input);
  p.MouseDown({1, 1}, false);
  p.FingerDown(3, {9, 9});  // a finger while the mouse is held is ignored
  p.FingerUp(3, {9, 9});
  // The ignored finger must change neither the button nor the position, which is still the mouse's
  // {1, 1}.
  EXPECT_EQ(Step(input), (Frame{true, true, false, {1, 1}}));
  p.MouseMove({2, 2}, false);
  p.MouseUp({3, 3}, false);
  EXPECT_EQ(Step(input), (Frame{false, false, true, {3, 3}}));
}

TEST(PointerFilter, LosingTheWindowReleasesAHeldPress) {
  Input input;
  PointerFilter p(input);
  p.MouseDown({5, 5}, false);
  p.MouseMove({6, 6}, false);
  p.Cancel();
  // Press and release both came before this step, yet they are reported in two steps, so a short
  // press is not lost. The release uses the last position, {6, 6}.
  EXPECT_EQ(Step(input), (Frame{true, true, false, {5, 5}}));
  EXPECT_EQ(Step(input), (Frame{false, false, true, {6, 6}}));
  EXPECT_FALSE(p.held());
  p.Cancel();  // nothing held: nothing happens
  EXPECT_EQ(Step(input), (Frame{false, false, false, {6, 6}}));
}

}  // namespace
}  // namespace mino
