#include <gtest/gtest.h>

#include "engine/sdl/FixedStepClock.h"

namespace mino {
namespace {

TEST(FixedStepClock, GivesWholeStepsAndKeepsTheRemainder) {
  FixedStepClock clock(0.25, 4.0);  // binary fractions: no rounding in the sums
  EXPECT_EQ(clock.Advance(0.125), 0);
  EXPECT_EQ(clock.Advance(0.1875), 1);  // 0.3125: one step, 0.0625 left
  EXPECT_EQ(clock.Advance(0.6875), 3);  // 0.75
  EXPECT_DOUBLE_EQ(clock.untilNextStep(), 0.25);
  EXPECT_EQ(clock.Advance(-1), 0);  // a clock going back adds nothing
}

TEST(FixedStepClock, ALongStallIsCapped) {
  FixedStepClock clock(1.0 / 60, 0.25);
  EXPECT_EQ(clock.Advance(10), 15);  // a quarter second's worth, not ten seconds'
  EXPECT_EQ(clock.Advance(0), 0);
}

}  // namespace
}  // namespace mino
