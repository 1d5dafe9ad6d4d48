#include "bot/MonkeyPlayer.h"

#include <gtest/gtest.h>

#include <iostream>

#include "support/FuzzBudget.h"
#include "support/Harness.h"

namespace mino {
namespace {

// A short soak: presses mostly on what takes them leave the menu for runs and play battles turn
// after turn, and no invariant breaks on the way. The long soak is the --monkey command.
TEST(MonkeyTest, RandomPointerUseWandersThroughTheGameWithEveryInvariantHeld) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    Harness h(seed);
    MonkeyPlayer monkey(h.game(), seed);
    EXPECT_EQ(monkey.Play(20'000), "") << "seed " << seed;
    EXPECT_EQ(monkey.framesPlayed, 20'000);
    EXPECT_TRUE(monkey.screensSeen.contains("menu"));
    EXPECT_TRUE(monkey.screensSeen.contains("mapping")) << "seed " << seed << " never left the menu";
    EXPECT_GE(monkey.battles, 1) << "seed " << seed;
    EXPECT_GE(monkey.turns, 5) << "seed " << seed << " barely played";
    EXPECT_TRUE(monkey.screensSeen.contains("cardEffectWaiting")) << "seed " << seed << " never landed a card";
    const std::vector<std::string> missed = monkey.ScreensMissed();
    EXPECT_EQ(missed.size() + monkey.screensSeen.size(), MonkeyPlayer::allScreens.size() + 0u) << "seed " << seed;
  }
}

// The same over as many seeds as the fuzz budget allows: under the sanitisers (whose run gives
// it longer) a stray read or an overflow anywhere on the way stops the test where it happened.
TEST(MonkeyTest, ASoakOverManySeedsHoldsEveryInvariant) {
  FuzzBudget budget(1.0, 100);
  int64_t frames = 0;
  for (uint64_t seed; budget.Next(seed);) {
    Harness h(seed);
    MonkeyPlayer monkey(h.game(), seed);
    ASSERT_EQ(monkey.Play(20'000), "") << "seed " << seed;
    frames += monkey.framesPlayed;
  }
  std::cout << "monkey soak: " << budget.cases() << " seeds, " << frames << " frames\n";
}

}  // namespace
}  // namespace mino
