/*
 * Checks how a battle is started directly from an opponent and a floor number, without playing
 * through the menus. The first three tests call the launcher's static lookups alone: name to
 * opponent, opponent and floor to map node, and whether a floor exists. The last two build a
 * Harness and call StartBattle, which fills in the hub's managers. They then read the map,
 * opponent, stage and skills back from that hub, so StartBattle has to come before any of those
 * checks.
 */
#include <gtest/gtest.h>

#include "artifacts/ArtifactManager.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "run/MapButtonScript.h"
#include "run/MenuManager.h"
#include "run/VsCharacterPortraitScript.h"
#include "scene/BattleLauncher.h"
#include "skills/SkillManager.h"
#include "skills/SkillSlotScript.h"
#include "support/Harness.h"

namespace mino {
namespace {

using K = MapButtonDataClass::MapButtonType;

TEST(BattleLauncher, OpponentNamesAreTheEnumerators) {
  EXPECT_EQ(BattleLauncher::OpponentFromName("carrol"), VsCharacter::carrol);
  EXPECT_EQ(BattleLauncher::OpponentFromName("infi"), VsCharacter::infi);
  // Matching is case-sensitive: "Alice" is refused although "alice" is in the list below. An
  // unknown name gives nullopt, not a default opponent.
  EXPECT_EQ(BattleLauncher::OpponentFromName("Alice"), std::nullopt);
  EXPECT_EQ(BattleLauncher::OpponentFromName("bob"), std::nullopt);
  EXPECT_EQ(BattleLauncher::OpponentNameList(), "alice, betty, carrol, dorothy, ellie, infi");
}

TEST(BattleLauncher, FloorsFollowTheOpponentsMap) {
  struct Case {
    VsCharacter vs;
    int floor;
    K kind;
    int defeatCount;
    float stageLv;
  };
  // On infi's rows the defeat count is 10 plus the floors already climbed, so floor 10 gives 10 +
  // 9 = 19. Alice's counts do not follow that rule: floor 2 still has 10 and floor 4 has 15.
  const Case cases[] = {
      {VsCharacter::infi, 1, K::battle, 10, 1.15f},
      {VsCharacter::infi, 2, K::battle, 11, 2.4f},
      {VsCharacter::infi, 10, K::battle, 19, 16.0f},
      {VsCharacter::alice, 1, K::battle, 10, 1.15f},
      {VsCharacter::alice, 2, K::battle, 10, 2.4f},  // a reward floor, fought with its count of 10
      {VsCharacter::alice, 4, K::battle, 15, 5.2f},
      {VsCharacter::alice, 13, K::lastBoss, 30, 22.75f},
      {VsCharacter::ellie, 1, K::battle, 10, 1.19f},
      {VsCharacter::ellie, 25, K::lastBoss, 50, 83.75f},
  };
  for (const Case& c : cases) {
    const MapButtonDataStruct node = BattleLauncher::FloorNode(c.vs, c.floor);
    EXPECT_EQ(node.mapButtonType, c.kind) << NameOf(c.vs) << " floor " << c.floor;
    EXPECT_EQ(node.defeatCount, c.defeatCount) << NameOf(c.vs) << " floor " << c.floor;
    // stageLv is a float, so it is compared within a tolerance, while the counts and floors must
    // match exactly.
    EXPECT_NEAR(node.stageLv, c.stageLv, 1e-4f) << NameOf(c.vs) << " floor " << c.floor;
    EXPECT_EQ(node.floor, c.floor);
    EXPECT_TRUE(node.isCurrent);
  }
}

TEST(BattleLauncher, FloorsExistFromOneToTheTop) {
  EXPECT_FALSE(BattleLauncher::IsFloorOf(VsCharacter::infi, 0));
  // Floor 500 is accepted for infi, whereas alice's map ends at 13. Floors count from 1, so 0 is
  // refused.
  EXPECT_TRUE(BattleLauncher::IsFloorOf(VsCharacter::infi, 500));
  EXPECT_TRUE(BattleLauncher::IsFloorOf(VsCharacter::alice, 13));
  EXPECT_FALSE(BattleLauncher::IsFloorOf(VsCharacter::alice, 14));
  EXPECT_TRUE(BattleLauncher::IsFloorOf(VsCharacter::ellie, 25));
}

TEST(BattleLauncher, StartsTheFloorsBattleWithTheKit) {
  Harness h(3);
  MapButtonScript* node = BattleLauncher::StartBattle(h.hub(), 4, VsCharacter::alice);
  StageManager& stage = *h.hub().stageManager;
  EXPECT_EQ(stage.currentMap, node);
  MenuManager& menu = *h.hub().menuManager;
  EXPECT_EQ(menu.currentGameMode, GameMode::normal);
  EXPECT_EQ(h.hub().vsCharManager->currentChar(), VsCharacter::alice);
  EXPECT_EQ(menu.currentRealFloor, 4);
  // The whole map, top floor first, with floor 4 current and the floors below it cleared.
  ASSERT_EQ(menu.mapButtonList.size(), 13u);
  // currentFloor() is an index into the list, not a floor number. With the top floor first, floor
  // 4 of 13 sits at 13 - 4 = 9, and index 12 is floor 1.
  EXPECT_EQ(menu.mapButtonList[static_cast<size_t>(menu.currentFloor())], node);
  EXPECT_EQ(menu.currentFloor(), 9);
  EXPECT_TRUE(menu.mapButtonList[12]->currentMapButtonData().isCleared);
  EXPECT_FALSE(menu.mapButtonList[0]->currentMapButtonData().isCleared);
  EXPECT_EQ(menu.mapButtonList[0]->currentMapButtonData().mapButtonType, K::lastBoss);
  EXPECT_FALSE(menu.menuObj->activeSelf());

  // The battle is not ready when StartBattle returns, so the turn, hp and skill checks wait until
  // the stage accepts input.
  ASSERT_TRUE(h.RunUntil([&] { return stage.interactiveState() == InteractiveState::interactable; }, 60 * 20,
                         "the battle to become interactable"));
  EXPECT_EQ(stage.turn(), 1);
  // The same count as alice's floor 4 in the table above, now read from the running stage.
  EXPECT_EQ(stage.currentDefeatCount(), 15);
  EXPECT_EQ(h.hub().statusManager->lv(), 1);
  EXPECT_EQ(h.hub().statusManager->hp(), h.hub().statusManager->maxHp());
  // Alice's two skills sit in the first two skill slots.
  const SkillManager& skills = *h.hub().skillManager;
  // Fatal on a mismatch, because the lines below index both entries.
  ASSERT_EQ(skills.currentSkillSlotList.size(), 2u);
  EXPECT_EQ(skills.currentSkillSlotList[0]->currentSkillData().skillCode, SkillDataClass::SkillCode::rotate);
  EXPECT_EQ(skills.currentSkillSlotList[1]->currentSkillData().skillCode, SkillDataClass::SkillCode::powerUp);
  EXPECT_EQ(skills.currentSkillSlotList[1]->node().parent(), skills.skillSlots[1]);
  EXPECT_TRUE(h.hub().artiManager->artifactOnFieldList.empty());
  // The battle music asked for.
  EXPECT_EQ(h.audio.playing[1], true);
}

TEST(BattleLauncher, TheEndlessMapIsTheCurrentNodeUnderAFog) {
  Harness h;
  BattleLauncher::StartBattle(h.hub(), 1, VsCharacter::infi);
  const MenuManager& menu = *h.hub().menuManager;
  EXPECT_EQ(menu.currentGameMode, GameMode::infinite);
  // Only two nodes exist here: the fog for floor 2 at index 0 and the current floor 1 at index 1,
  // again with the higher floor first.
  ASSERT_EQ(menu.mapButtonList.size(), 2u);
  EXPECT_EQ(menu.currentFloor(), 1);
  EXPECT_EQ(menu.mapButtonList[0]->currentMapButtonData().mapButtonType, K::fog);
  EXPECT_EQ(menu.mapButtonList[0]->currentMapButtonData().floor, 2);
  EXPECT_EQ(menu.infiniteModeMapTypeList.size(), 4u);
}

}  // namespace
}  // namespace mino
