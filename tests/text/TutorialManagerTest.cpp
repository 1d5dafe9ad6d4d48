#include <gtest/gtest.h>

#include <cmath>

#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "core/TotalManager.h"
#include "engine/MemorySaveStore.h"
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
#include "e2e/SaveFolderGame.h"
#include "e2e/ScriptedPlayer.h"
#include "battle/CursorScript.h"
#include "skills/SkillTestKit.h"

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
  Harness h(1, Harness::Launch::firstLaunch);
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
    for (int other = 0; other < TutorialManager::panelCount; ++other) {
      if (other == c.index) continue;
      EXPECT_FALSE(PanelShown(h, other)) << c.index;
    }
  }
}

// A panel due while a card is aimed or a skill held does not take the screen from under it: it
// comes once the pointer is up, after its darkening.
TEST(TutorialManagerTest, APanelDueWhileACardOrASkillIsHeldWaitsForTheRelease) {
  for (const bool skill : {false, true}) {
    SCOPED_TRACE(skill ? "a skill held" : "a card aimed");
    skilltest::SkillBattle battle({SkillDataClass::SkillCode::powerUp});
    Harness& h = battle.h;
    h.save.values.erase(SaveLoadManager::TutoFlagKey(4));
    const Node* held = skill ? &battle.Skill(0)->node() : &battle.HandCard(0)->node();
    h.Press(Harness::WorldOf(held));
    h.DragTo(battle.SlotPos(5), 20);
    ASSERT_TRUE(skill ? battle.skills().isClickingSkillSlot
                      : h.hub().cursorScript->cursorState() == CursorScript::CursorState::tetrisCardAiming);
    ASSERT_TRUE(Tuto(h).CheckTutorial(4));
    h.Hold(10.0f);  // well past its 6.5 s
    EXPECT_FALSE(PanelShown(h, 4));
    EXPECT_EQ(Tuto(h).cg->alpha, 0);
    h.Release();
    EXPECT_NEAR(SecondsUntilShown(h, 4), 1.5f, 0.05f);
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
  Harness h(1, Harness::Launch::firstLaunch);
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

// The map's arrow is placed where the current node comes to rest, which the map settles on by
// itself: once the endless map has settled, the arrow stands under that node, its tip on the
// node's bottom edge.
TEST(TutorialManagerTest, TheMapArrowPointsUpAtTheCurrentNodeOnceTheMapHasSettled) {
  Harness h;
  h.Hold(1.5f);
  h.Tap(Harness::WorldOf(h.game().menuScreen().startButton));
  MenuManager& menu = *h.hub().menuManager;
  const Node* node = menu.mapButtonList.at(static_cast<size_t>(menu.currentFloor()))->thisButton;
  h.Hold(2.0f);
  const Node* arrow = Tuto(h).tutoArrowList.at(1);
  const Vec2 at = Harness::WorldOf(arrow);
  const Vec2 centre = Harness::WorldOf(node);
  const float halfWidth = node->sizeDelta().x * 0.5f * node->lossyScale().x;
  const float bottom = centre.y - node->sizeDelta().y * 0.5f * node->lossyScale().y;
  EXPECT_LT(std::abs(at.x - centre.x), halfWidth);
  EXPECT_LT(at.y, bottom) << "under the node";
  const float top = at.y + arrow->sizeDelta().y * 0.5f * arrow->lossyScale().y;
  EXPECT_GT(top, bottom) << "the arrow's box reaches a little into the node, its tip on the edge";
  EXPECT_LT(top - bottom, 0.25f) << "but no further than its tip's inset";
}

// The first launch on an empty save folder, played through with the pointer as a new player does.
struct FirstRun {
  FirstRun(const std::filesystem::path& folder, uint64_t seed)
      : game(folder, seed, Harness::Launch::firstLaunch), h(game.h), player(h, static_cast<uint32_t>(seed)) {}

  MenuManager& menu() { return *h.hub().menuManager; }
  StageManager& stage() { return *h.hub().stageManager; }
  MapButtonScript& currentNode() { return *menu().mapButtonList.at(static_cast<size_t>(menu().currentFloor())); }
  bool BattleReady() { return stage().interactiveState() == InteractiveState::interactable && !stage().isBattleTransition(); }
  bool BattleOver() { return stage().interactiveState() == InteractiveState::mapping || stage().interactiveState() == InteractiveState::menu; }

  void PassTheLoading() {
    h.RunUntil([] { return PlayServiceManager::instance->loadingDone(); }, Frames(4), "the loading screen fading");
  }
  void StartEndless() { h.Tap(Harness::WorldOf(h.game().menuScreen().startButton)); }
  void PressCurrentNode() {
    h.RunUntil([&] { return currentNode().isUsable(); }, Frames(5), "the current node unlocking");
    h.Tap(Harness::WorldOf(currentNode().thisButton));
  }
  // Drops cards on the field with the pointer until `done` holds after one; false when the
  // battle ended first.
  bool PlayCardsUntil(const std::function<bool()>& done) {
    while (h.RunUntil([&] { return BattleReady() || BattleOver(); }, Frames(30), "the battle taking a card") && !BattleOver())
      if (player.PlayOneCard() && done()) return true;
    return false;
  }

  SaveFolderGame game;
  Harness& h;
  ScriptedPlayer player;
};

// Waits for panel `index` to show, checks that its button says "알겠어요!" and presses it.
void ConfirmWhenShown(Harness& h, int index) {
  h.RunUntil([&] { return PanelShown(h, index); }, Frames(8), "the panel showing");
  EXPECT_EQ(ConfirmOf(h, index)->Find("label")->label().text(), "알겠어요!");
  Confirm(h, index);
  EXPECT_FALSE(PanelShown(h, index));
  EXPECT_FALSE(Blocked(h)) << index;
}

// A new player's whole first launch on an empty save folder: the loading screen fades, panel 0
// blocks the menu until it is confirmed, then the endless start, the map's battle node, the first
// card dropped on the field and the first card dropped with mana to spend bring panels 1 to 4 in
// turn, each holding every press off until confirmed. The next launch on the same folder offers
// none of them again through the same first steps (an offered panel stays pending until confirmed).
TEST(TutorialManagerTest, AFirstLaunchTeachesEachPanelOnceAtItsMoment) {
  TempFolder folder("first-run");
  {
    FirstRun run(folder.path, 5);
    Harness& h = run.h;
    EXPECT_TRUE(Blocked(h));
    h.Hold(1.5f);
    const float fading = PlayServiceManager::instance->loadingScreen->fadeGroup().alpha;
    EXPECT_GT(fading, 0.2f);
    EXPECT_LT(fading, 0.8f);
    run.PassTheLoading();
    EXPECT_FALSE(PlayServiceManager::instance->loadingScreen->activeSelf());

    h.Hold(0.5f);
    run.StartEndless();  // under the waiting panel's blocker: nothing starts
    ConfirmWhenShown(h, 0);
    EXPECT_EQ(run.stage().interactiveState(), InteractiveState::menu);
    EXPECT_TRUE(ArrowShown(h, 0));

    run.StartEndless();
    EXPECT_EQ(run.stage().interactiveState(), InteractiveState::mapping);
    EXPECT_TRUE(run.stage().mapObj->activeInHierarchy());
    EXPECT_EQ(Tuto(h).pendingPanel(), 1);
    run.PressCurrentNode();  // under the blocker: the map stays
    EXPECT_TRUE(run.stage().mapObj->activeInHierarchy());
    ConfirmWhenShown(h, 1);
    EXPECT_TRUE(ArrowShown(h, 1));

    run.PressCurrentNode();
    EXPECT_FALSE(run.stage().mapObj->activeInHierarchy());
    EXPECT_EQ(Tuto(h).pendingPanel(), 2);
    h.RunUntil([&] { return run.BattleReady(); }, Frames(6), "the battle set up");
    EXPECT_FALSE(run.player.PlayOneCard()) << "a card cannot be picked up under the panel";
    ConfirmWhenShown(h, 2);
    EXPECT_TRUE(ArrowShown(h, 2));

    EXPECT_TRUE(run.PlayCardsUntil([&] { return Tuto(h).pendingPanel() == 3; }));
    EXPECT_EQ(run.player.cardsPlayed, 1);
    EXPECT_FALSE(ArrowShown(h, 2));
    ConfirmWhenShown(h, 3);
    EXPECT_TRUE(ArrowShown(h, 3));

    // Panel 4 waits for the first card dropped with more than 1 mana.
    EXPECT_TRUE(run.PlayCardsUntil([&] { return Tuto(h).pendingPanel() == 4; }));
    EXPECT_GT(h.hub().statusManager->mp(), 1);
    ConfirmWhenShown(h, 4);
    EXPECT_TRUE(ArrowShown(h, 4));
    run.PlayCardsUntil([] { return false; });  // the rest of the battle offers nothing more
    EXPECT_EQ(Tuto(h).pendingPanel(), TutorialManager::noPanel);
    for (int i = 0; i < TutorialManager::panelCount; ++i)
      EXPECT_EQ(run.game.store.Load(SaveLoadManager::TutoFlagKey(i)), nlohmann::json(true)) << i;
  }
  FirstRun again(folder.path, 6);
  again.PassTheLoading();
  again.h.Hold(3.0f);
  EXPECT_FALSE(Blocked(again.h));
  EXPECT_EQ(Tuto(again.h).pendingPanel(), TutorialManager::noPanel);
  again.StartEndless();
  again.h.Tap(Harness::WorldOf(again.h.game().menuScreen().confirmYesButton));  // over the run saved last time
  EXPECT_EQ(again.stage().interactiveState(), InteractiveState::mapping);
  again.h.Hold(5.0f);
  again.PressCurrentNode();
  again.h.RunUntil([&] { return again.BattleReady(); }, Frames(6), "the battle set up");
  again.PlayCardsUntil([] { return false; });
  EXPECT_GT(again.player.cardsPlayed, 2);
  EXPECT_EQ(Tuto(again.h).pendingPanel(), TutorialManager::noPanel);
  EXPECT_FALSE(Blocked(again.h));
}

}  // namespace
}  // namespace mino
