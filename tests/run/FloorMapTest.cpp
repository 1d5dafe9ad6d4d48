/*
 * Follows the floor map from a game start to a pressed node, mixing real taps with direct calls to
 * the handlers. In the alice run mapButtonList goes from the top floor at front() down to the
 * first at back(); in the endless run, once it has climbed, index 1 is the current floor and index
 * 0 the one above. A current node becomes usable only when its unlock has played, so tests that
 * need a pressable one wait with UnlockedFirstFloor or RunUntil.
 */
#include <gtest/gtest.h>

#include "battle/StageManager.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "run/MapButtonScript.h"
#include "run/MenuManager.h"
#include "support/Harness.h"

namespace mino {
namespace {

using K = MapButtonDataClass::MapButtonType;

// The map's first floor, pressable once its lock has broken.
MapButtonScript* UnlockedFirstFloor(Harness& h) {
  MapButtonScript* node = h.hub().menuManager->mapButtonList.back();
  // EXPECT rather than ASSERT, because the fatal macros can only be used in functions returning
  // void. If the unlock never ends, the failure is recorded and the caller goes on with a locked
  // node.
  EXPECT_TRUE(h.RunUntil([&] { return node->isUsable(); }, 120, "the first floor to unlock"));
  return node;
}

// From the menu to a battle, as a player: the endless start, the map, the current node.
TEST(FloorMap, TheMenusStartLeadsThroughTheMapIntoTheFirstBattle) {
  Harness h;
  h.Hold(1.5f);
  const MenuScreen& menuScreen = h.game().menuScreen();
  h.Tap(Harness::WorldOf(menuScreen.startButton));
  StageManager& stage = *h.hub().stageManager;
  EXPECT_TRUE(stage.mapObj->activeInHierarchy());
  EXPECT_FALSE(h.hub().menuManager->menuObj->activeInHierarchy());
  MapButtonScript* node = UnlockedFirstFloor(h);
  EXPECT_FALSE(h.hub().screenBlocker->activeSelf());
  h.Tap(Harness::WorldOf(node->thisButton));
  EXPECT_EQ(stage.currentMap, node);
  EXPECT_FALSE(stage.mapObj->activeInHierarchy());
  EXPECT_FALSE(node->isUsable());  // pressed: used up until the floor changes
  // The bound is 60 * 20 = 1200. ASSERT ends the test on a timeout, as the checks after it
  // describe a battle that has opened.
  ASSERT_TRUE(h.RunUntil([&] { return stage.interactiveState() == InteractiveState::interactable; }, 60 * 20,
                         "the battle to become interactable"));
  EXPECT_EQ(stage.currentDefeatCount(), 10);
  EXPECT_EQ(h.audio.playing[1], true);
}

TEST(FloorMap, TheUnlockSwallowsPressesUntilTheLockBreaks) {
  Harness h;
  h.Step();
  h.hub().menuManager->OnGameStartButtonClick(VsCharacter::alice);
  MapButtonScript* node = h.hub().menuManager->mapButtonList.back();
  // Ten steps fall inside the unlock: the blocker is up and the lock still drawn, so the tap that
  // follows must leave currentMap null.
  h.Step(10);
  EXPECT_TRUE(h.hub().screenBlocker->activeSelf());
  EXPECT_FALSE(node->isUsable());
  EXPECT_TRUE(node->lockImage->activeSelf());
  h.Tap(Harness::WorldOf(node->thisButton));
  EXPECT_EQ(h.hub().stageManager->currentMap, nullptr);
  ASSERT_TRUE(h.RunUntil([&] { return node->isUsable(); }, 120, "the unlock"));
  EXPECT_FALSE(h.hub().screenBlocker->activeSelf());
  EXPECT_FALSE(node->lockImage->activeSelf());
  // Only the current node is usable; the floors above stay locked.
  for (size_t i = 0; i + 1 < h.hub().menuManager->mapButtonList.size(); ++i) {
    // The loop condition stops short of back(), the current node. Written as i + 1 < size(), it
    // does not wrap round on an empty list as size() - 1 would.
    EXPECT_FALSE(h.hub().menuManager->mapButtonList[i]->isUsable()) << i;
    EXPECT_TRUE(h.hub().menuManager->mapButtonList[i]->lockImage->activeSelf()) << i;
  }
}

TEST(FloorMap, LeavingTheMapMidUnlockGivesTheScreenBack) {
  Harness h;
  h.Step();
  h.hub().menuManager->OnGameStartButtonClick(VsCharacter::alice);
  h.Step(10);
  // The blocker has to be seen up first; otherwise the last check would pass even if returning to
  // the menu did nothing about it.
  ASSERT_TRUE(h.hub().screenBlocker->activeSelf());
  h.hub().stageManager->OnReturnToMenuButtonClick();
  EXPECT_FALSE(h.hub().screenBlocker->activeSelf());
}

TEST(FloorMap, NodesShowTheirKindFloorAndCaption) {
  Harness h;
  h.Step();
  MenuManager& menu = *h.hub().menuManager;
  menu.OnGameStartButtonClick(VsCharacter::alice);
  const MapButtonScript& boss = *menu.mapButtonList.front();
  EXPECT_TRUE(boss.bossSprite->activeSelf());
  // A lit boss picture settles the kind only if the other pictures are dark.
  for (Node* other : {boss.battleSprite, boss.cardSprite, boss.skillSprite, boss.artiSprite, boss.fogSprite})
    EXPECT_FALSE(other->activeSelf());
  EXPECT_EQ(boss.floorTextViewer->label().text(), "13층");
  // One before back() is the second floor, hence the caption with 2.
  const MapButtonScript& item = *menu.mapButtonList[menu.mapButtonList.size() - 2];
  EXPECT_TRUE(item.artiSprite->activeSelf());
  EXPECT_FALSE(item.battleSprite->activeSelf());
  EXPECT_EQ(item.floorTextViewer->label().text(), "2층");
}

TEST(FloorMap, WinningAFloorMakesTheNodeAboveCurrentAndRunsItsUnlockAgain) {
  Harness h;
  h.Step();
  MenuManager& menu = *h.hub().menuManager;
  menu.OnGameStartButtonClick(VsCharacter::alice);
  UnlockedFirstFloor(h);
  // Stands in for a won battle without playing one. The node at back() goes from current to
  // cleared, and the one before it becomes current but stays unusable until its own unlock has
  // run.
  h.hub().stageManager->GoUpOneFloorForMapButtonInit();
  EXPECT_EQ(menu.currentRealFloor, 2);
  MapButtonScript* second = menu.mapButtonList[menu.mapButtonList.size() - 2];
  EXPECT_TRUE(second->currentMapButtonData().isCurrent);
  EXPECT_TRUE(menu.mapButtonList.back()->currentMapButtonData().isCleared);
  EXPECT_FALSE(menu.mapButtonList.back()->isUsable());
  EXPECT_FALSE(second->isUsable());
  EXPECT_TRUE(h.RunUntil([&] { return second->isUsable(); }, 120, "the second floor to unlock"));
}

TEST(FloorMap, TheFogNodeDoesNothingWhenPressed) {
  Harness h;
  h.Step();
  MenuManager& menu = *h.hub().menuManager;
  menu.OnGameStartButtonClickForInfiMode();
  MapButtonScript* fog = menu.mapButtonList.front();
  // The button is switched on by hand so that a disabled button cannot be the reason nothing
  // happens; the handler itself has to ignore the press.
  fog->thisButton->button().interactable = true;
  h.audio.clips.clear();
  fog->OnThisButtonClick();
  EXPECT_EQ(h.hub().stageManager->currentMap, nullptr);
  EXPECT_EQ(h.hub().stageManager->interactiveState(), InteractiveState::mapping);
}

// The endless climb draws each floor's kind from its bag; the floor that empties it is a battle.
TEST(FloorMap, TheEndlessBagDealsEachKindOnceThenABattle) {
  // Repeated with four seeds so that the result does not hang on a single order of draws.
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    Harness h(seed);
    h.Step();
    MenuManager& menu = *h.hub().menuManager;
    menu.OnGameStartButtonClickForInfiMode();
    std::vector<K> drawn;
    // The run begins on floor 1, so four climbs draw the kinds of floors 2 to 5. Index 1 is read
    // after each climb because it then holds the floor just reached.
    for (int i = 0; i < 4; ++i) {
      h.hub().stageManager->GoUpOneFloorForMapButtonInit();
      drawn.push_back(menu.mapButtonList[1]->currentMapButtonData().mapButtonType);
    }
    // The order of the draws does not matter, only that each kind came once. The expected list
    // must be written in the enum's own order, or it would not match the sorted one.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<K>{K::battle, K::cardReward, K::skillReward, K::itemReward})) << seed;
    // The fifth climb reaches floor 6, which must be a battle, and leaves the bag holding at least
    // two kinds again.
    h.hub().stageManager->GoUpOneFloorForMapButtonInit();
    EXPECT_EQ(menu.mapButtonList[1]->currentMapButtonData().mapButtonType, K::battle);
    EXPECT_GE(menu.infiniteModeMapTypeList.size(), 2u);
    EXPECT_EQ(menu.currentRealFloor, 6);
    EXPECT_EQ(menu.mapButtonList[1]->currentMapButtonData().floor, 6);
    EXPECT_EQ(menu.mapButtonList[0]->currentMapButtonData().floor, 7);
    // currentFloor is an index into the node list and stays at 1 here, while currentRealFloor
    // counts the floors climbed.
    EXPECT_EQ(menu.currentFloor(), 1);
  }
}

TEST(FloorMap, TheEndlessBagOffersNoArtifactRoomAboveFifteenArtifacts) {
  // The two counts straddle the limit: with 15 artifacts the artifact room is still dealt, with 16
  // the same bag gives a battle.
  for (size_t owned : {15u, 16u}) {
    Harness h;
    h.Step();
    MenuManager& menu = *h.hub().menuManager;
    menu.OnGameStartButtonClickForInfiMode();
    h.hub().stageManager->currentInventory.InventoryList_Artifact.resize(owned);
    // With a single kind in the bag the seed has no say, so the number of artifacts alone decides
    // the outcome.
    menu.infiniteModeMapTypeList = {K::itemReward};
    h.hub().stageManager->GoUpOneFloorForMapButtonInit();
    EXPECT_EQ(menu.mapButtonList[1]->currentMapButtonData().mapButtonType, owned > 15 ? K::battle : K::itemReward);
  }
}

// A dangerous battle is a battle picture with its warning; a pooled node used for another kind
// afterwards shows neither the warning nor the old picture.
TEST(FloorMap, ADangerousBattlesWarningGoesWithItsNode) {
  Harness h;
  h.Step();
  h.hub().menuManager->OnGameStartButtonClick(VsCharacter::alice);
  h.Step();
  MapButtonScript& node = *h.hub().menuManager->mapButtonList.front();
  // The same node is given two kinds in turn without being rebuilt, so anything the first kind
  // left showing would still be there for the second.
  node.setCurrentMapButtonData({.floor = 4, .mapButtonType = K::midBoss});
  EXPECT_EQ(node.textViewer->label().text(), "전투(위험)");
  EXPECT_TRUE(node.battleSprite->activeSelf());
  node.setCurrentMapButtonData({.floor = 4, .mapButtonType = K::cardReward});
  EXPECT_EQ(node.textViewer->label().text(), "");
  EXPECT_FALSE(node.battleSprite->activeSelf());
  EXPECT_TRUE(node.cardSprite->activeSelf());
}

}  // namespace
}  // namespace mino
