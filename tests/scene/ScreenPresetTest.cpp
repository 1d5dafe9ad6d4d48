#include <gtest/gtest.h>

#include "battle/CursorScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "scene/ScreenPreset.h"
#include "support/Harness.h"

namespace mino {
namespace {

bool Shown(const Node* n) { return n && n->activeInHierarchy(); }

// The battle presets are played by the bot; each must land on its screen for any seed, or the
// screenshot shows something else.
TEST(ScreenPreset, TheBattleScreensLandWhereTheirNamesSay) {
  for (uint64_t seed : {1u, 2u, 3u, 11u}) {
    {
      Harness h(seed);
      ScreenPreset::Show(h.game(), "battle");
      EXPECT_EQ(h.hub().stageManager->interactiveState(), InteractiveState::interactable) << seed;
      EXPECT_EQ(h.hub().cursorScript->cursorState(), CursorScript::CursorState::tetrisCardAiming) << seed;
      EXPECT_GT(h.hub().statusManager->hp(), 0) << seed;
      EXPECT_GT(h.hub().stageManager->score(), 0) << seed;  // a few cards in
    }
    {
      Harness h(seed);
      ScreenPreset::Show(h.game(), "gameover");
      EXPECT_TRUE(Shown(h.hub().stageManager->gameOverScreen)) << seed;
      EXPECT_FALSE(Shown(h.hub().stageManager->gameVictoryScreen)) << seed;
    }
    {
      Harness h(seed);
      ScreenPreset::Show(h.game(), "victory");
      const StageManager& stage = *h.hub().stageManager;
      EXPECT_TRUE(Shown(stage.gameVictoryScreen)) << seed;
      ASSERT_NE(stage.gameVictoryButton, nullptr);
      EXPECT_TRUE(stage.gameVictoryButton->button().interactable) << seed;
    }
  }
}

}  // namespace
}  // namespace mino
