/*
 * Checks what a run is started from: the floor plan and multiplier of each opponent, the starting
 * inventory, and the portrait that follows the chosen opponent. RunPlanOf and StartingInventory
 * are asked directly, without starting a run. The endless opponent is the exception in both: its
 * plan has no floors, and its kit holds a card that is drawn anew on each call.
 */
#include <gtest/gtest.h>

#include "battle/TetrisCardManager.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "run/MenuManager.h"
#include "run/VsCharacterPortraitScript.h"
#include "support/Harness.h"

namespace mino {
namespace {

using K = MapButtonDataClass::MapButtonType;
using Sk = SkillDataClass::SkillCode;
using Sp = TetrisCardData::SpecialType;

TEST(MenuManager, EachOpponentsMapEndsInItsLastBoss) {
  struct Case {
    VsCharacter vs;
    size_t nodes;
    float multiplier;
    MenuManager::MapNodePlan floor1, top;
  };
  const Case cases[] = {
      {VsCharacter::alice, 13, 1.0f, {K::battle, 10}, {K::lastBoss, 30}},
      {VsCharacter::betty, 16, 1.2f, {K::skillReward, 10}, {K::lastBoss, 35}},
      {VsCharacter::carrol, 19, 1.4f, {K::cardReward, 10}, {K::lastBoss, 40}},
      {VsCharacter::dorothy, 22, 1.6f, {K::itemReward, 10}, {K::lastBoss, 50}},
      {VsCharacter::ellie, 25, 1.8f, {K::itemReward, 10}, {K::lastBoss, 50}},
  };
  for (const Case& c : cases) {
    // A plan lists its floors from the first up, the reverse of the map's node list, so front() is
    // floor 1 and back() is the boss.
    const MenuManager::RunPlan& plan = MenuManager::RunPlanOf(c.vs);
    ASSERT_EQ(plan.floors.size(), c.nodes) << NameOf(c.vs);
    EXPECT_FLOAT_EQ(plan.multiplier, c.multiplier);
    EXPECT_EQ(plan.floors.front().kind, c.floor1.kind);
    EXPECT_EQ(plan.floors.front().defeatCount, c.floor1.defeatCount);
    EXPECT_EQ(plan.floors.back().kind, c.top.kind);
    EXPECT_EQ(plan.floors.back().defeatCount, c.top.defeatCount);
    // Stops one short of the end, so that the last boss may stand at the top and nowhere below it.
    for (size_t i = 0; i + 1 < plan.floors.size(); ++i) EXPECT_NE(plan.floors[i].kind, K::lastBoss);
  }
  EXPECT_TRUE(MenuManager::RunPlanOf(VsCharacter::infi).floors.empty());
}

TEST(MenuManager, StartingKitsListSkillsThenCards) {
  Harness h;
  struct Case {
    VsCharacter vs;
    std::vector<Sk> skills;
    std::vector<Sp> cards;
  };
  const Case cases[] = {
      {VsCharacter::alice, {Sk::rotate, Sk::powerUp}, {Sp::knockBack}},
      {VsCharacter::betty, {Sk::shooting1, Sk::shooting3}, {Sp::iceStrike}},
      {VsCharacter::carrol, {Sk::chaos}, {Sp::dexternity, Sp::divine}},
      {VsCharacter::dorothy, {Sk::smallArmour, Sk::shooting2}, {Sp::doubleMana}},
      {VsCharacter::ellie, {Sk::rotate, Sk::antiRotate}, {Sp::smash, Sp::fireStrike}},
  };
  for (const Case& c : cases) {
    const InventoryStruct kit = MenuManager::StartingInventory(c.vs);
    EXPECT_EQ(kit.InventoryList_Skill, c.skills) << NameOf(c.vs);
    ASSERT_EQ(kit.InventoryList_Card.size(), c.cards.size());
    // Starting cards carry no bonus and come as single copies, and both lists must match in order
    // as well as in content.
    for (size_t i = 0; i < c.cards.size(); ++i)
      EXPECT_EQ(kit.InventoryList_Card[i], (InventoryTetrisCard{c.cards[i], 0, 1}));
    EXPECT_TRUE(kit.InventoryList_Artifact.empty());
  }
  // The endless kit: rotate and one card of a rank-1 special.
  for (int i = 0; i < 20; ++i) {
    // The card is random, so one draw could pass by luck; twenty make a wrong rank likely to show.
    const InventoryStruct kit = MenuManager::StartingInventory(VsCharacter::infi);
    EXPECT_EQ(kit.InventoryList_Skill, std::vector<Sk>{Sk::rotate});
    ASSERT_EQ(kit.InventoryList_Card.size(), 1u);
    const InventoryTetrisCard card = kit.InventoryList_Card[0];
    EXPECT_EQ(h.hub().tetrisCardManager->FindCardSpecialDataFromDict(card.cardSpecialType).specialRank, 1);
    EXPECT_EQ(card.powerUp, 0);
    EXPECT_EQ(card.cardCount, 1);
  }
}

TEST(MenuManager, TheOpponentSetsThePortrait) {
  Harness h;
  MenuManager& menu = *h.hub().menuManager;
  VsCharacterPortraitScript& portrait = *h.hub().vsCharManager;
  // Only the menu is told of the opponent. The portrait has to follow from that call, since the
  // test does not set it here.
  menu.setCurrentVsChar(VsCharacter::dorothy);
  EXPECT_EQ(portrait.currentChar(), VsCharacter::dorothy);
  EXPECT_EQ(portrait.spriteViewer->image().sprite, portrait.spriteList[4]);
  // A value outside the six is stored and leaves the picture as it was.
  portrait.setCurrentChar(static_cast<VsCharacter>(9));
  EXPECT_EQ(static_cast<int>(portrait.currentChar()), 9);
  EXPECT_EQ(portrait.spriteViewer->image().sprite, portrait.spriteList[4]);
}

}  // namespace
}  // namespace mino
