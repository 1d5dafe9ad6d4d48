#include "scene/BattleInvariants.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/StageManager.h"
#include "battle/TetrisCardManager.h"
#include "core/TotalManager.h"
#include "scene/BattleLauncher.h"
#include "support/Harness.h"

namespace mino {
namespace {

// A hand refreshed by a skill draws while the battle stays interactable: that is play, not a
// fault. The same draws still in the air at the moment the turn cycle hands back are a fault.
TEST(BattleInvariantsTest, DrawsInFlightAreAFaultOnlyWhenTheTurnHandsBackWithThem) {
  for (const bool handingBack : {false, true}) {
    Harness h(6);
    BattleLauncher::StartBattle(h.hub(), 1, VsCharacter::alice);
    StageManager& stage = *h.hub().stageManager;
    ASSERT_TRUE(h.RunUntil([&] { return stage.interactiveState() == InteractiveState::interactable && !stage.isBattleTransition(); },
                           60 * 30, "the first turn"));
    BattleInvariants invariants;
    ASSERT_EQ(invariants.CheckFrame(h.hub()), "");
    if (handingBack) {
      stage.setInteractiveState(InteractiveState::drawWaiting);
      ASSERT_EQ(invariants.CheckFrame(h.hub()), "");
    }
    h.hub().tetrisCardManager->HandClear();
    h.hub().tetrisCardManager->DrawCardsUntilFullHand();
    ASSERT_GT(stage.cardDrawFragCounter, 0);
    stage.setInteractiveState(InteractiveState::interactable);
    // The first fault is kept; the frames go on until the draws have landed.
    std::string broken = invariants.CheckFrame(h.hub());
    for (int frame = 0; frame < 120 && stage.cardDrawFragCounter > 0; ++frame) {
      h.Step();
      if (const std::string now = invariants.CheckFrame(h.hub()); broken.empty()) broken = now;
    }
    EXPECT_EQ(stage.cardDrawFragCounter, 0);
    if (handingBack) EXPECT_NE(broken.find("draws in flight"), std::string::npos) << broken;
    else EXPECT_EQ(broken, "");
  }
}

}  // namespace
}  // namespace mino
