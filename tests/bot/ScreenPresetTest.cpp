#include <gtest/gtest.h>

#include "battle/CursorScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "core/TotalManager.h"
#include "engine/MemorySaveStore.h"
#include "engine/Node.h"
#include "run/MenuManager.h"
#include "save/SaveLoadManager.h"
#include "bot/ScreenPreset.h"
#include "services/PlayServiceManager.h"
#include "support/Harness.h"
#include "text/ShortDialogueScript.h"
#include "text/TutorialManager.h"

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

// A new player's first launch shows the first panel over the menu, holding every press off; a
// player who has confirmed it gets the menu alone.
TEST(ScreenPreset, TheTutorialIsTheFirstPanelOfAFirstLaunch) {
  for (const Harness::Launch launch : {Harness::Launch::firstLaunch, Harness::Launch::returning}) {
    const bool first = launch == Harness::Launch::firstLaunch;
    Harness h(3, launch);
    ScreenPreset::Show(h.game(), "tutorial");
    const TutorialManager& tutorial = *h.hub().tutoManager;
    EXPECT_TRUE(PlayServiceManager::instance->loadingDone());
    EXPECT_EQ(Shown(tutorial.tutoPanelList.at(0)), first);
    EXPECT_EQ(Shown(tutorial.screenBlocker), first);
    EXPECT_TRUE(Shown(h.hub().menuManager->menuObj));
    EXPECT_EQ(h.save.HasKey(SaveLoadManager::TutoFlagKey(0)), !first) << "the preset confirms nothing";
  }
}

TEST(ScreenPreset, TheDialogueIsTheLastBossLineTypedOutWhole) {
  Harness h(3);
  ScreenPreset::Show(h.game(), "dialogue");
  const ShortDialogueScript& line = *h.hub().shortDialogue;
  EXPECT_TRUE(line.isShortDialogueOn);
  EXPECT_TRUE(line.isPassable);
  EXPECT_TRUE(Shown(line.shortDialogueBox));
  EXPECT_TRUE(Shown(line.passableMark));
  EXPECT_EQ(line.shortDialogueTextViewer->label().text(), ShortDialogueScript::LineOf(VsCharacter::alice));
}

}  // namespace
}  // namespace mino
