#include <gtest/gtest.h>

#include <vector>

#include "artifacts/ArtifactManager.h"
#include "artifacts/ArtifactSlotScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "run/BasePowerUpManager.h"
#include "support/Harness.h"

namespace mino {
namespace {

using A = ArtifactDataClass::ArtifactCode;

class ArtifactManagerTest : public ::testing::Test {
 protected:
  ArtifactManager& artifacts() { return *h.hub().artiManager; }

  // Puts artifacts into play as a battle's set-up does.
  void Own(std::initializer_list<A> codes) {
    for (A code : codes) artifacts().PutIntoPlay(code, 0);
  }

  Harness h;
};

// The maximum counts the run's owned artifacts in inventory order, in battle or not.
TEST_F(ArtifactManagerTest, MaximumHpAppliesTheOwnedArtifactsInInventoryOrder) {
  struct Case {
    std::vector<A> owned;
    int base, adder, initialHp, expected;
  };
  const Case cases[] = {
      {{}, 15, 0, 0, 15},
      {{}, 15, 4, 5, 24},                         // the run's bonus and the power-up add last
      {{A::clover}, 20, 0, 0, 23},                // 15 % of 20 is 3
      {{A::clover}, 15, 0, 0, 18},                // 2.25 rounds up to 3
      {{A::goldArmour}, 20, 0, 0, 37},
      {{A::goldArmour, A::clover}, 20, 0, 0, 43},  // the clover also takes 15 % of the 17
      {{A::clover, A::goldArmour}, 20, 0, 0, 40},
      {{A::clover, A::clover}, 20, 0, 0, 27},      // 23, then 23 + 4
      {{A::hoof, A::heart}, 20, 1, 2, 23},         // other artifacts change nothing
  };
  for (const Case& c : cases) {
    artifacts().SlotClear();
    auto& owned = h.hub().stageManager->currentInventory.InventoryList_Artifact;
    owned.clear();
    for (A code : c.owned) owned.push_back({code, 0});
    h.hub().statusManager->setMaxHpAdder(c.adder);
    h.hub().basePowerManager->initialHp = c.initialHp;
    EXPECT_EQ(artifacts().SetStatusHpByArtifact(c.base), c.expected) << "base " << c.base << ", " << c.owned.size()
                                                                     << " artifacts";
  }
}

// Outside a battle (no slots laid out) the maximum still counts clover and goldArmour, so a
// level-up on the map after a battle never lowers it.
TEST_F(ArtifactManagerTest, ALevelUpOutsideABattleKeepsTheArtifactsMaximum) {
  StatusManager& status = *h.hub().statusManager;
  h.hub().stageManager->currentInventory.InventoryList_Artifact = {{A::goldArmour, 0}, {A::clover, 0}};
  status.setMaxHpAdder(0);
  h.hub().basePowerManager->initialHp = 0;
  status.setLv(1);
  const int atOne = status.maxHp();
  EXPECT_EQ(atOne, 15 + 17 + 5);  // 15 % of 32 is 4.8
  status.setHp(atOne);
  ASSERT_TRUE(artifacts().artifactOnFieldList.empty());
  status.setLv(2);
  EXPECT_EQ(status.maxHp(), 20 + 17 + 6);
  EXPECT_GE(status.hp(), atOne);
}

TEST_F(ArtifactManagerTest, OwnershipIsAskedOfTheBattleListOnly) {
  EXPECT_FALSE(artifacts().ReturnIsSpecificArtiExist(A::potionBelt));
  Own({A::hoof, A::potionBelt});
  EXPECT_TRUE(artifacts().ReturnIsSpecificArtiExist(A::potionBelt));
  EXPECT_FALSE(artifacts().ReturnIsSpecificArtiExist(A::libra));
  artifacts().SlotClear();
  EXPECT_FALSE(artifacts().ReturnIsSpecificArtiExist(A::potionBelt));
}

TEST_F(ArtifactManagerTest, SlotClearReturnsEverySlotToThePool) {
  Own({A::hoof, A::clover, A::heart});
  ObjectPooler& pool = *artifacts().artifactSlotOp;
  ASSERT_EQ(pool.enabledList.size(), 3u);
  artifacts().SlotClear();
  EXPECT_TRUE(artifacts().artifactOnFieldList.empty());
  EXPECT_TRUE(pool.enabledList.empty());
  EXPECT_EQ(pool.disabledList.size(), 3u);
  // Reused in the order they were returned.
  Own({A::wing});
  EXPECT_EQ(pool.size(), 3u);
}

TEST_F(ArtifactManagerTest, TheCounterShowsOnlyInBattleForCountingArtifacts) {
  struct Case {
    A code;
    ArtifactSlotScript::ArtifactState state;
    bool shown;
  };
  const Case cases[] = {
      {A::hoof, ArtifactSlotScript::ArtifactState::onGame, true},  // counts its turns
      {A::hoof, ArtifactSlotScript::ArtifactState::onInventory, false},
      {A::clover, ArtifactSlotScript::ArtifactState::onGame, false},
  };
  for (const Case& c : cases) {
    auto* slot = artifacts().artifactSlotOp->MakeFromPool<ArtifactSlotScript>();
    slot->artifactState = c.state;
    slot->setCurrentArtiData({c.code, 2});
    EXPECT_EQ(slot->amountTextViewer->activeSelf(), c.shown) << static_cast<int>(c.code);
    if (c.shown) {
      EXPECT_EQ(slot->amountTextViewer->label().text(), "2");
    }
    EXPECT_EQ(slot->spriteViewer->image().sprite, artifacts().FindArtifactDictFromCode(c.code).artiSprite);
    EXPECT_EQ(slot->ChangeArtiAmount(false, 3), 5);
    EXPECT_EQ(slot->ChangeArtiAmount(true, 1), 1);
    slot->DisableThis();
  }
}

TEST_F(ArtifactManagerTest, RankPicksStayInTheirRank) {
  for (int i = 0; i < 50; ++i) {
    const A code = artifacts().GetRandomArtifactFromDict(1);
    EXPECT_EQ(artifacts().FindArtifactDictFromCode(code).artiRank, 1);
  }
}

}  // namespace
}  // namespace mino

namespace mino {
namespace {

// However many artifacts the run owns, the bar keeps every one inside its area and apart from
// the others; while they fit in one row they keep their full size.
TEST_F(ArtifactManagerTest, TheBarFitsAnyNumberOfArtifactsWithoutOverlap) {
  struct Box {
    Vec2 min, max;
  };
  auto boxOf = [](const Node* n) {
    const Vec2 c = Harness::WorldOf(n);
    const Vec2 half{n->sizeDelta().x * n->lossyScale().x / 2, n->sizeDelta().y * n->lossyScale().y / 2};
    return Box{c - half, c + half};
  };
  constexpr float kHair = 1e-4f;
  for (int count : {1, 5, 11, 12, 16, 30}) {
    SCOPED_TRACE(std::to_string(count) + " artifacts");
    artifacts().SlotClear();
    for (int i = 0; i < count; ++i) Own({static_cast<A>(i % 50)});
    h.Step();
    const Node* bar = artifacts().artifactFieldLayoutParent;
    // The area the bar is given: its rectangle before the shrink it puts on itself.
    const Vec2 c = Harness::WorldOf(bar);
    const Vec2 parentScale = bar->parent()->lossyScale();
    const Vec2 half{bar->sizeDelta().x * parentScale.x / 2, bar->sizeDelta().y * parentScale.y / 2};
    const Box area{c - half, c + half};
    std::vector<Box> boxes;
    for (ArtifactSlotScript* slot : artifacts().artifactOnFieldList) boxes.push_back(boxOf(&slot->node()));
    for (size_t a = 0; a < boxes.size(); ++a) {
      EXPECT_GE(boxes[a].min.x, area.min.x - kHair);
      EXPECT_LE(boxes[a].max.x, area.max.x + kHair);
      EXPECT_GE(boxes[a].min.y, area.min.y - kHair);
      EXPECT_LE(boxes[a].max.y, area.max.y + kHair);
      for (size_t b = a + 1; b < boxes.size(); ++b) {
        const bool apart = boxes[a].max.x <= boxes[b].min.x + kHair || boxes[b].max.x <= boxes[a].min.x + kHair ||
                           boxes[a].max.y <= boxes[b].min.y + kHair || boxes[b].max.y <= boxes[a].min.y + kHair;
        EXPECT_TRUE(apart) << "slots " << a << " and " << b;
      }
    }
    if (count <= 11) {
      EXPECT_FLOAT_EQ(bar->localScale().x, 1) << "one row at full size";
    }
  }
}

}  // namespace
}  // namespace mino
