/*
 * Starts runs from the menu and checks the state they leave: map nodes, floor counters, inventory,
 * player status and the screen that shows. The map list goes from the top floor down, so
 * currentFloor is an index that begins at the end of the list, while currentRealFloor counts
 * floors from 1. An opponent's start builds its map at once; an endless start first shows the
 * power-up panel when points are stored. A saved run has to be in the store before the Harness is
 * made; it enables the continue button and puts a question before each start on the menu. Some
 * tests call the handlers directly, others tap the menu and so cover its buttons too.
 */
#include <gtest/gtest.h>

#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "core/TotalManager.h"
#include "engine/MemorySaveStore.h"
#include "engine/Node.h"
#include "run/BasePowerUpManager.h"
#include "run/MapButtonScript.h"
#include "run/MenuManager.h"
#include "save/RunRecord.h"
#include "save/SaveLoadManager.h"
#include "support/Harness.h"

namespace mino {
namespace {

using K = MapButtonDataClass::MapButtonType;

// A sound endless run saved on its `floor` with `score`.
MemorySaveStore WithSavedRun(int score, int floor) {
  LocalSaveData run;
  run.hp = run.maxHp = 20;
  run.score = score;
  run.currentRealFloor = floor;
  run.currentFloor = 1;
  // Listed top floor first like a live map, so the current battle node is at index 1, in step with
  // currentFloor above. For floor 7 the nodes are floors 8 and 7.
  run.mapList = {{floor + 1, K::fog, 2, 1, false, false}, {floor, K::battle, 10, 1, false, true}};
  MemorySaveStore store;
  store.values[SaveLoadManager::localSaveDataKey] = RunRecord::Encode(run);
  return store;
}

TEST(RunStart, EachOpponentsRunBuildsItsMapTopFloorFirstWithFloorOneCurrent) {
  for (VsCharacter vs : {VsCharacter::alice, VsCharacter::betty, VsCharacter::carrol, VsCharacter::dorothy,
                         VsCharacter::ellie}) {
    Harness h;
    h.Step();
    MenuManager& menu = *h.hub().menuManager;
    menu.OnGameStartButtonClick(vs);
    const MenuManager::RunPlan& plan = MenuManager::RunPlanOf(vs);
    const int n = static_cast<int>(plan.floors.size());
    ASSERT_EQ(static_cast<int>(menu.mapButtonList.size()), n) << NameOf(vs);
    EXPECT_EQ(menu.floorCount, n);
    // The last index is the bottom of the map. In a run of 22 floors currentFloor starts at 21
    // while currentRealFloor starts at 1.
    EXPECT_EQ(menu.currentFloor(), n - 1);
    EXPECT_EQ(menu.currentRealFloor, 1);
    EXPECT_EQ(menu.currentGameMode, GameMode::normal);
    EXPECT_EQ(menu.currentVsChar(), vs);
    for (int i = 0; i < n; ++i) {
      const MapButtonDataStruct& d = menu.mapButtonList[i]->currentMapButtonData();
      // Turns a list index into a floor: index 0 is floor n and index n - 1 is floor 1. The plan
      // runs the other way, with floor 1 at index 0, hence floor - 1 below.
      const int floor = n - i;
      EXPECT_EQ(d.floor, floor);
      EXPECT_EQ(d.mapButtonType, plan.floors[floor - 1].kind);
      EXPECT_EQ(d.defeatCount, plan.floors[floor - 1].defeatCount);
      EXPECT_FLOAT_EQ(d.stageLv, StageManager::ReturnStageLv(floor, plan.multiplier));
      EXPECT_EQ(d.isCurrent, floor == 1);
      EXPECT_FALSE(d.isCleared);
    }
    EXPECT_EQ(h.hub().stageManager->currentInventory, MenuManager::StartingInventory(vs));
    EXPECT_EQ(h.hub().stageManager->interactiveState(), InteractiveState::mapping);
    EXPECT_FALSE(menu.menuObj->activeSelf());
    EXPECT_TRUE(h.hub().stageManager->mapObj->activeInHierarchy());
  }
}

TEST(RunStart, StageLevelsOfTheFirstAndTopFloors) {
  struct Case {
    VsCharacter vs;
    float floor1, top;
  };
  // The test above takes its expected levels from ReturnStageLv itself. These fixed numbers pin
  // both ends of the curve, so a change to the formula or a multiplier shows up here.
  for (const Case c : {Case{VsCharacter::alice, 1.15f, 22.75f}, Case{VsCharacter::ellie, 1.19f, 83.75f}}) {
    Harness h;
    h.hub().menuManager->OnGameStartButtonClick(c.vs);
    const auto& list = h.hub().menuManager->mapButtonList;
    EXPECT_NEAR(list.back()->currentMapButtonData().stageLv, c.floor1, 1e-4f);
    EXPECT_NEAR(list.front()->currentMapButtonData().stageLv, c.top, 1e-4f);
  }
}

TEST(RunStart, SettingTheCurrentFloorFlagsTheNodesBelowClearedAndItselfCurrent) {
  Harness h;
  MenuManager& menu = *h.hub().menuManager;
  menu.OnGameStartButtonClick(VsCharacter::alice);
  // Index 0 is the top floor, so the nodes after it are all lower floors and must count as
  // cleared.
  menu.setCurrentFloor(0);
  EXPECT_TRUE(menu.mapButtonList[0]->currentMapButtonData().isCurrent);
  EXPECT_FALSE(menu.mapButtonList[0]->currentMapButtonData().isCleared);
  for (size_t i = 1; i < menu.mapButtonList.size(); ++i) {
    EXPECT_TRUE(menu.mapButtonList[i]->currentMapButtonData().isCleared) << i;
    EXPECT_FALSE(menu.mapButtonList[i]->currentMapButtonData().isCurrent) << i;
    EXPECT_FALSE(menu.mapButtonList[i]->lockImage->activeSelf()) << i;
  }
  // Climbing back down a floor: the node above is neither cleared nor current again.
  menu.setCurrentFloor(5);
  EXPECT_FALSE(menu.mapButtonList[0]->currentMapButtonData().isCurrent);
  // Index 4 is the node just above the new current one. Its cleared flag has to go and its lock
  // has to return, so moving the floor must set the flags anew and not only add to them.
  EXPECT_FALSE(menu.mapButtonList[4]->currentMapButtonData().isCleared);
  EXPECT_TRUE(menu.mapButtonList[4]->lockImage->activeSelf());
}

TEST(RunStart, ARunStartsWithoutTheCoolingCardsOfTheRunBefore) {
  Harness h;
  TetrisCardManager& cards = *h.hub().tetrisCardManager;
  // Blank entries are enough, since only the emptying of the list is checked, once for an
  // opponent's start and once for the endless one.
  cards.deckCooltimed.resize(3);
  h.hub().menuManager->OnGameStartButtonClick(VsCharacter::betty);
  EXPECT_TRUE(cards.deckCooltimed.empty());
  cards.deckCooltimed.resize(2);
  h.hub().menuManager->OnGameStartButtonClickForInfiMode();
  EXPECT_TRUE(cards.deckCooltimed.empty());
}

TEST(RunStart, ANewRunIsAFreshLevelOnePlayerAtFullHp) {
  Harness h;
  StatusManager& status = *h.hub().statusManager;
  // Each value is moved away from its starting one, so that a start which forgets to reset it
  // fails a check below.
  status.setLv(4);
  status.setMaxHpAdder(7);
  status.setHp(3);
  h.hub().stageManager->setScore(500);
  h.hub().menuManager->OnGameStartButtonClick(VsCharacter::carrol);
  EXPECT_EQ(status.lv(), 1);
  EXPECT_EQ(status.maxHpAdder(), 0);
  // Compared with maxHp and not with a number, because full health is the rule, whatever the
  // maximum is at level one.
  EXPECT_EQ(status.hp(), status.maxHp());
  EXPECT_EQ(h.hub().stageManager->score(), 0);
}

TEST(RunStart, TheEndlessRunWithoutPointsBuildsItsTwoNodesAtOnce) {
  Harness h;
  h.Step();
  MenuManager& menu = *h.hub().menuManager;
  // With neither a saved run nor points in the store, no question and no panel hold the start up,
  // so the map can be checked without another step.
  menu.OnGameStartButtonClickForConfirm();
  EXPECT_FALSE(h.hub().basePowerManager->basePowerUpPanel->activeSelf());
  ASSERT_EQ(menu.mapButtonList.size(), 2u);
  EXPECT_EQ(menu.mapButtonList[0]->currentMapButtonData().mapButtonType, K::fog);
  EXPECT_EQ(menu.mapButtonList[0]->currentMapButtonData().floor, 2);
  EXPECT_EQ(menu.mapButtonList[1]->currentMapButtonData().mapButtonType, K::battle);
  EXPECT_EQ(menu.mapButtonList[1]->currentMapButtonData().defeatCount, 10);
  EXPECT_TRUE(menu.mapButtonList[1]->currentMapButtonData().isCurrent);
  EXPECT_EQ(menu.currentFloor(), 1);
  EXPECT_EQ(menu.infiniteModeMapTypeList,
            (std::vector<K>{K::battle, K::itemReward, K::cardReward, K::skillReward}));
  EXPECT_EQ(menu.currentGameMode, GameMode::infinite);
  EXPECT_EQ(menu.currentVsChar(), VsCharacter::infi);
  const InventoryStruct& inventory = h.hub().stageManager->currentInventory;
  EXPECT_EQ(inventory.InventoryList_Skill, std::vector<SkillDataClass::SkillCode>{SkillDataClass::SkillCode::rotate});
  EXPECT_EQ(inventory.InventoryList_Card.size(), 1u);
}

TEST(RunStart, TheEndlessMapWaitsForThePowerUpPanelToClose) {
  MemorySaveStore store;
  // The points must be stored before the Harness is built on this store; any amount above zero
  // would do to bring the panel up.
  store.values[SaveLoadManager::savedSpKey] = 12;
  Harness h(1, store);
  h.Step();
  MenuManager& menu = *h.hub().menuManager;
  BasePowerUpManager& powerUps = *h.hub().basePowerManager;
  menu.OnGameStartButtonClickForConfirm();
  EXPECT_EQ(powerUps.powerUpPoint(), 12);
  EXPECT_TRUE(powerUps.basePowerUpPanel->activeSelf());
  // Thirty frames pass with the panel open, to show that time alone builds neither the map nor the
  // starting inventory.
  h.Step(30);
  EXPECT_TRUE(menu.mapButtonList.empty());
  EXPECT_TRUE(h.hub().stageManager->currentInventory.InventoryList_Card.empty());
  powerUps.OnCloseButtonClick();
  // The run is built by the frame after the panel closes, so one step is needed before looking at
  // the map.
  h.Step();
  EXPECT_EQ(menu.mapButtonList.size(), 2u);
  EXPECT_EQ(h.hub().stageManager->currentInventory.InventoryList_Card.size(), 1u);
}

TEST(RunStart, TheContinueButtonSummarisesTheSavedRun) {
  Harness h(1, WithSavedRun(120, 7));
  h.Step();
  const MenuManager& menu = *h.hub().menuManager;
  EXPECT_TRUE(menu.loadGameButton->button().interactable);
  EXPECT_EQ(menu.loadButtonScoreViewer->label().text(), "진행기록 : 120(7층)");

  // A second game on an empty store shows the other side: the button cannot act and its text stays
  // blank.
  Harness fresh;
  fresh.Step();
  EXPECT_FALSE(fresh.hub().menuManager->loadGameButton->button().interactable);
  EXPECT_EQ(fresh.hub().menuManager->loadButtonScoreViewer->label().text(), "");
}

// While a saved run exists every start asks first; refusing keeps the run, accepting drops it.
TEST(RunStart, EveryStartAsksFirstWhileASavedRunExists) {
  for (VsCharacter vs : {VsCharacter::infi, VsCharacter::alice, VsCharacter::ellie}) {
    Harness h(1, WithSavedRun(40, 3));
    h.Step();
    const MenuScreen& screen = h.game().menuScreen();
    // Opponents sit one place lower in the button array than in the enum: button 3 belongs to
    // dorothy, whose value is 4. The endless mode has a button of its own.
    Node* start = vs == VsCharacter::infi ? screen.startButton
                                          : screen.vsStartButtons[static_cast<size_t>(vs) - 1];
    if (vs != VsCharacter::infi) {
      h.Tap(Harness::WorldOf(screen.vsButton));
      h.Hold(1.5f);
    }
    h.Tap(Harness::WorldOf(start));
    ASSERT_TRUE(screen.confirmer->activeSelf()) << NameOf(vs);
    // The question has to come before any of the new run is built, or answering no could not leave
    // things as they were.
    EXPECT_TRUE(h.hub().menuManager->mapButtonList.empty());
    h.Tap(Harness::WorldOf(screen.confirmNoButton));
    EXPECT_FALSE(screen.confirmer->activeSelf());
    EXPECT_TRUE(h.save.HasKey(SaveLoadManager::localSaveDataKey));

    // The same button is pressed again, so a refusal must not use up the question: it has to
    // appear a second time for the yes to be pressed.
    h.Tap(Harness::WorldOf(start));
    h.Tap(Harness::WorldOf(screen.confirmYesButton));
    EXPECT_FALSE(screen.confirmer->activeSelf());
    EXPECT_EQ(h.hub().menuManager->currentVsChar(), vs);
    EXPECT_FALSE(h.hub().menuManager->menuObj->activeSelf());
    EXPECT_EQ(h.hub().stageManager->interactiveState(), InteractiveState::mapping);
  }
}

TEST(RunStart, AnOpponentStartsAtOnceWithoutASavedRun) {
  Harness h;
  h.Step();
  const MenuScreen& screen = h.game().menuScreen();
  h.Tap(Harness::WorldOf(screen.vsButton));
  h.Hold(1.5f);
  h.Tap(Harness::WorldOf(screen.vsStartButtons[3]));
  EXPECT_FALSE(screen.confirmer->activeSelf());
  EXPECT_EQ(h.hub().menuManager->currentVsChar(), VsCharacter::dorothy);
  // The length of dorothy's plan, which shows that the button pressed led to her map.
  EXPECT_EQ(h.hub().menuManager->mapButtonList.size(), 22u);
}

TEST(RunStart, QuitAsksThePlatformToClose) {
  Harness h;
  h.Hold(1.5f);
  h.Tap(Harness::WorldOf(h.game().menuScreen().quitButton));
  // The harness's app only records the request, so the test can go on and read it.
  EXPECT_TRUE(h.app.quitRequested());
}

TEST(RunStart, ContinueWithoutASavedRunDoesNothing) {
  Harness h;
  h.Hold(1.5f);
  // The button itself cannot act without a saved run, so the handler is called directly to check
  // that it too leaves the menu as it is.
  h.hub().menuManager->OnGameLoadButtonClick();
  EXPECT_TRUE(h.hub().menuManager->menuObj->activeSelf());
  EXPECT_EQ(h.hub().stageManager->interactiveState(), InteractiveState::menu);
}

}  // namespace
}  // namespace mino
