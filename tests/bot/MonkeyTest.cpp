#include "bot/MonkeyPlayer.h"

#include <gtest/gtest.h>

#include "support/Harness.h"

namespace mino {
namespace {

// A short soak: random taps, holds and drags leave the menu for runs, battles and their ends,
// and no invariant breaks on the way. The long soak is the --monkey command.
TEST(MonkeyTest, RandomPointerUseWandersThroughTheGameWithEveryInvariantHeld) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    Harness h(seed);
    MonkeyPlayer monkey(h.game(), seed);
    EXPECT_EQ(monkey.Play(20'000), "") << "seed " << seed;
    EXPECT_EQ(monkey.framesPlayed, 20'000);
    EXPECT_TRUE(monkey.screensSeen.contains("menu"));
    EXPECT_TRUE(monkey.screensSeen.contains("mapping")) << "seed " << seed << " never left the menu";
  }
}

}  // namespace
}  // namespace mino
