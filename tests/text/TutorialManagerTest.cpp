#include <gtest/gtest.h>

#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "run/MapButtonScript.h"
#include "run/BasePowerUpManager.h"
#include "run/MenuManager.h"
#include "save/SaveLoadManager.h"
#include "scene/BattleLauncher.h"
#include "services/PlayServiceManager.h"
#include "support/Harness.h"
#include "text/TutorialManager.h"
#include "bot/BotPlayer.h"

namespace mino {
namespace {

TutorialManager& Tuto(Harness& h) { return *h.hub().tutoManager; }
bool PanelShown(Harness& h, int index) { return Tuto(h).tutoPanelList.at(static_cast<size_t>(index))->activeInHierarchy(); }
bool ArrowShown(Harness& h, int index) { return Tuto(h).tutoArrowList.at(static_cast<size_t>(index))->activeInHierarchy(); }
bool Blocked(Harness& h) { return Tuto(h).screenBlocker->activeInHierarchy(); }
Node* ConfirmOf(Harness& h, int index) { return Tuto(h).tutoPanelList.at(static_cast<size_t>(index))->Find("confirmButton"); }
int Frames(float seconds) { return static_cast<int>(seconds / Time::fixedStep + 0.5f); }

// Runs until panel `index` is shown; the seconds it took.
float SecondsUntilShown(Harness& h, int index) {
  const double from = h.scene().time.time;
  h.RunUntil([&] { return PanelShown(h, index); }, Frames(10), "the panel showing");
  return static_cast<float>(h.scene().time.time - from);
}

void Confirm(Harness& h, int index) {
  h.Tap(Harness::WorldOf(ConfirmOf(h, index)));
}

TEST(TutorialManagerTest, AFreshLaunchShowsTheFirstPanelAfterTheLoadingAndBlocksEveryPressUntilConfirmed) {
  Harness h(1, {}, Harness::Launch::firstLaunch);
  const MenuScreen& menu = h.game().menuScreen();
  EXPECT_TRUE(Blocked(h));  // under the loading screen nothing can be pressed
  h.RunUntil([] { return PlayServiceManager::instance->loadingDone(); }, Frames(3), "the loading screen fading");
  const double loaded = h.scene().time.time;
  EXPECT_GE(loaded, 1.0);  // it stays up at least a second
  EXPECT_EQ(Tuto(h).pendingPanel(), TutorialManager::noPanel);

  h.Hold(1.0f);  // the first panel is offered a second after the loading screen is gone
  EXPECT_EQ(Tuto(h).pendingPanel(), 0);
  EXPECT_TRUE(Blocked(h));
  EXPECT_FALSE(PanelShown(h, 0));
  // The endless start is pressed while the panel waits and while it is up: nothing starts.
  h.Tap(Harness::WorldOf(menu.startButton));
  const float shownAfter = SecondsUntilShown(h, 0);
  EXPECT_NEAR(shownAfter, 2.5f - 2 * Time::fixedStep, 0.05f);  // 1 s, then the 1.5 s darkening
  EXPECT_FLOAT_EQ(Tuto(h).cg->alpha, 1);
  h.Tap(Harness::WorldOf(menu.startButton));
  h.Tap(Harness::WorldOf(menu.vsButton));
  EXPECT_EQ(h.hub().stageManager->interactiveState(), InteractiveState::menu);
  EXPECT_TRUE(h.hub().menuManager->menuObj->activeSelf());
  EXPECT_EQ(h.hub().menuManager->currentPage, h.hub().menuManager->firstPage);

  h.audio.clips.clear();
  Confirm(h, 0);
  EXPECT_EQ(h.save.values.at(SaveLoadManager::TutoFlagKey(0)), true);
  EXPECT_EQ(h.audio.clips, std::vector<int>{0});
  EXPECT_FALSE(Blocked(h));
  EXPECT_FALSE(PanelShown(h, 0));
  EXPECT_TRUE(ArrowShown(h, 0));  // at the endless start button
  h.Tap(Harness::WorldOf(menu.startButton));
  EXPECT_FALSE(ArrowShown(h, 0));
  EXPECT_EQ(h.hub().stageManager->interactiveState(), InteractiveState::mapping);
}

TEST(TutorialManagerTest, EachPanelWaitsItsOwnTimeAfterItIsOffered) {
  struct Case {
    int index;
    float seconds;  // 1 s, the panel's own wait, then 1.5 s of darkening
  };
  const Case cases[] = {{0, 2.5f}, {1, 4.0f}, {2, 5.5f}, {3, 6.5f}, {4, 6.5f}};
  for (const Case& c : cases) {
    Harness h;
    h.save.values.erase(SaveLoadManager::TutoFlagKey(c.index));
    EXPECT_TRUE(Tuto(h).CheckTutorial(c.index)) << c.index;
    EXPECT_TRUE(Tuto(h).isTutoStage);
    EXPECT_TRUE(Blocked(h)) << "the blocker takes presses from the offer on";
    EXPECT_NEAR(SecondsUntilShown(h, c.index), c.seconds, 0.05f) << c.index;
    for (int other = 0; other < TutorialManager::panelCount; ++other)
      if (other != c.index) EXPECT_FALSE(PanelShown(h, other)) << c.index;
  }
}

TEST(TutorialManagerTest, OfferingThePanelAlreadyWaitingChangesNothing) {
  Harness h;
  h.save.values.erase(SaveLoadManager::TutoFlagKey(2));
  ASSERT_TRUE(Tuto(h).CheckTutorial(2));
  h.Hold(3.0f);
  EXPECT_TRUE(Tuto(h).CheckTutorial(2));  // waiting: it goes on as it was
  EXPECT_NEAR(SecondsUntilShown(h, 2), 2.5f, 0.05f);
  EXPECT_TRUE(Tuto(h).CheckTutorial(2));  // shown: it stays
  EXPECT_TRUE(PanelShown(h, 2));
  EXPECT_TRUE(Blocked(h));
  // A confirmed panel offered meanwhile does not lift the blocker of the one that is up.
  EXPECT_FALSE(Tuto(h).CheckTutorial(0));
  EXPECT_TRUE(PanelShown(h, 2));
  EXPECT_TRUE(Blocked(h));
}

TEST(TutorialManagerTest, TheHandOverRunsOncePerLaunch) {
  Harness h(1, {}, Harness::Launch::firstLaunch);
  h.gameService.signInSucceeds = false;
  h.RunUntil([&] { return PanelShown(h, 0); }, Frames(8), "the first panel");
  Confirm(h, 0);
  // A later sign-in (a signed-out press of the achievement button) and a second hand-over
  // change nothing: no blocker, no panel, no loading screen.
  PlayServiceManager::instance->OnAchievementClick();
  Tuto(h).ToStart();
  h.Hold(5.0f);
  EXPECT_FALSE(Blocked(h));
  EXPECT_EQ(Tuto(h).pendingPanel(), TutorialManager::noPanel);
  EXPECT_FALSE(PlayServiceManager::instance->loadingScreen->activeSelf());
}

}  // namespace
}  // namespace mino
