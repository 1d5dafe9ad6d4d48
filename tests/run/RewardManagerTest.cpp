/*
 * Drives the reward pages of a run: preparing choices, showing them, selecting, taking, skipping,
 * refreshing and throwing away. The usual order is that MakeRewardForThatStage fills saveData,
 * MakeRewardSelectPage turns one kind of it into slots, a press on a slot sets the selection, and
 * a button or its handler acts on that. Taking a card or skill into a full bag opens the delete
 * page, whose slots then take over rewardSlotList. Results are read from the state the run shares:
 * inventory, floor number, sounds, achievements and object pools. Slots are pressed at their world
 * positions, so their layout is tested along with the logic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "artifacts/ArtifactManager.h"
#include "artifacts/ArtifactSlotScript.h"
#include "battle/StageManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "run/MenuManager.h"
#include "run/RewardManager.h"
#include "run/MapRun.h"
#include "run/RewardSlotScript.h"
#include "skills/SkillManager.h"
#include "skills/SkillSlotScript.h"
#include "support/Harness.h"

namespace mino {
namespace {

using SpecialType = TetrisCardData::SpecialType;
using SkillCode = SkillDataClass::SkillCode;
using ArtifactCode = ArtifactDataClass::ArtifactCode;

// A run against alice on its map, with what the reward pages need at hand.
struct RewardRun : MapRun {
  using MapRun::MapRun;
  // Searches the achievements gathered by the harness's game service, so an id counts from the
  // moment the game reports it.
  bool Unlocked(const char* id) const {
    const auto& a = h.gameService.achievements;
    return std::find(a.begin(), a.end(), id) != a.end();
  }
  // Selects the slot at `index` of the open page with a press inside it.
  void PressSlot(int index) { h.Tap(Harness::WorldOf(&rewards().rewardSlotList.at(index)->node())); }
};

// Highest bonus a card may carry on a floor: the floor to the power 2/3, plus 1, cut to a whole
// number. Floor 1 gives 2, floor 8 gives 4 + 1 = 5, and floor 20 gives 7.37 + 1, cut to 8.
int MaxPowerUp(int floor) {
  return static_cast<int>(std::pow(static_cast<float>(floor), 0.6666667f) + 1.f);
}

// Keeps only the first `count` rank-1 rows of a catalogue at rank 1.
template <class Catalogue, auto RankMember>
void KeepRankOne(Catalogue& dict, int count) {
  // A copy is edited and handed back whole through setRows, so the catalogue itself stays
  // unchanged until the loop is done.
  auto rows = dict.rows();
  // The && lets only rank-1 rows use up the count. With a count of 2 the first two such rows see 2
  // and 1 and stay; the third sees 0 and drops to rank 0, which takes it out of the draw.
  for (auto& row : rows)
    if (row.*RankMember == 1 && count-- <= 0) row.*RankMember = 0;
  dict.setRows(rows);
}

TEST(RewardManager, PreparedChoicesAreDistinctRankOneWithTheFloorsPowerUp) {
  RewardRun run;
  RewardManager& r = run.rewards();
  const TotalManager& hub = run.h.hub();
  // Owning one artifact from the start lets the loop below check that an owned one is not offered
  // again.
  run.inventory().InventoryList_Artifact = {{hub.artiManager->artifactDict.rows().front().artiCode, 0}};
  for (int floor : {1, 8, 20}) {
    run.menu().currentRealFloor = floor;
    int highest = 0;
    // The choices are random, so the draw is repeated: often enough to catch a rare duplicate and
    // to let the bonus come near its upper end.
    for (int draw = 0; draw < 200; ++draw) {
      r.MakeRewardForThatStage();
      std::set<SpecialType> specials;
      std::set<SkillCode> skills;
      std::set<ArtifactCode> artifacts;
      for (int k = 0; k < 3; ++k) {
        const RewardCardStruct card = r.saveData.cardList[k];
        specials.insert(card._type);
        EXPECT_EQ(hub.tetrisCardManager->cardSpecialDict.Find(card._type).specialRank, 1);
        EXPECT_GE(card.powerUp, 0);
        EXPECT_LE(card.powerUp, MaxPowerUp(floor));
        highest = std::max(highest, card.powerUp);
        skills.insert(r.saveData.skillList[k]);
        EXPECT_EQ(hub.skillManager->skillRawDict.Find(r.saveData.skillList[k]).skillRank, 1);
        artifacts.insert(r.saveData.artiList[k]);
        EXPECT_NE(r.saveData.artiList[k], run.inventory().InventoryList_Artifact[0].artiCode);
      }
      // A set drops duplicates, so a size of three proves that the three choices differ.
      ASSERT_EQ(specials.size(), 3u);
      ASSERT_EQ(skills.size(), 3u);
      ASSERT_EQ(artifacts.size(), 3u);
    }
    // The whole range is reached, its exact upper end aside.
    EXPECT_GE(highest, MaxPowerUp(floor) - 1) << floor;
  }
}

TEST(RewardManager, SelectPageShowsTheSavedChoicesAndTheCursorFollowsTheSelection) {
  RewardRun run;
  RewardManager& r = run.rewards();
  r.MakeRewardForThatStage();
  r.MakeRewardSelectPage(RewardType::card);
  run.h.Step();
  ASSERT_TRUE(r.rewardSelectorObj->activeSelf());
  ASSERT_EQ(r.rewardSlotList.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    const TetrisCardScript* card = r.rewardSlotList[k]->displayedCard;
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->tetrisCardState(), TetrisCardScript::TetrisCardState::onInventory);
    EXPECT_EQ(card->currentCardData().special, r.saveData.cardList[k]._type);
    EXPECT_EQ(card->currentCardData().minoPowerUp, r.saveData.cardList[k].powerUp);
  }
  // Before a selection there is nothing to take, so the select button is off and the cursor
  // hidden, while passing is already possible.
  EXPECT_FALSE(r.rewardSelectButton->button().interactable);
  EXPECT_TRUE(r.rewardPassButton->button().interactable);
  EXPECT_FALSE(r.rewardCursor->activeSelf());
  run.PressSlot(1);
  EXPECT_EQ(r.currentSeletedReward(), r.rewardSlotList[1]);
  EXPECT_TRUE(r.rewardCursor->activeSelf());
  EXPECT_TRUE(r.rewardSelectButton->button().interactable);
}

TEST(RewardManager, TakingACardAddsItFliesAFragmentAndClimbsOneFloor) {
  RewardRun run;
  RewardManager& r = run.rewards();
  r.MakeRewardForThatStage();
  // Copied before the take, so the card that lands in the bag can be compared with the one that
  // was offered.
  const RewardCardStruct offered = r.saveData.cardList[2];
  const size_t before = run.inventory().InventoryList_Card.size();
  const int floor = run.menu().currentRealFloor;
  r.MakeRewardSelectPage(RewardType::card);
  run.h.Step();
  run.PressSlot(2);
  run.h.Tap(Harness::WorldOf(r.rewardSelectButton));
  ASSERT_EQ(run.inventory().InventoryList_Card.size(), before + 1);
  // Special and bonus must come over from the offer unchanged; the third field is 1 for a card
  // just taken.
  const InventoryTetrisCard taken{offered._type, offered.powerUp, 1};
  EXPECT_EQ(run.inventory().InventoryList_Card.back(), taken);
  EXPECT_FALSE(r.rewardSelectorObj->activeSelf());
  EXPECT_FALSE(r.rewardDeletorObj->activeSelf());
  EXPECT_EQ(run.menu().currentRealFloor, floor + 1);
  // The flying fragment is seen through its pool: one object is in use right after the tap.
  EXPECT_EQ(run.h.hub().rewardFragmentOp->enabledList.size(), 1u);
  EXPECT_EQ(r.currentSeletedReward(), nullptr);
}

TEST(RewardManager, SkippingClimbsOnceHoweverOftenItIsPressed) {
  RewardRun run;
  RewardManager& r = run.rewards();
  const InventoryStruct before = run.inventory();
  const int floor = run.menu().currentRealFloor;
  r.MakeRewardSelectPage(RewardType::skill);
  // Calling the handler directly lets the second press arrive although the first has closed the
  // page. If it counted as well, the floor would rise by two.
  r.OnPassButtonClicked();
  r.OnPassButtonClicked();
  EXPECT_EQ(run.menu().currentRealFloor, floor + 1);
  EXPECT_EQ(run.inventory(), before);
  EXPECT_FALSE(r.rewardSelectorObj->activeSelf());
}

// Taking, skipping and throwing away answer with the button sound first (the map's tab may follow);
// new choices come in silence.
TEST(RewardManager, OnlySelectPassAndDeletePlayTheButtonSound) {
  RewardRun run;
  RewardManager& r = run.rewards();
  // Brings the bag to five cards, so that taking a sixth leads on to the delete page needed for
  // the last button.
  run.inventory().InventoryList_Card.resize(5, {SpecialType::normal, 0, 1});
  // Clearing first keeps the sounds of earlier steps out of the result; -1 stands for a tap that
  // played nothing.
  auto buttonSoundOfTap = [&](Node* button) {
    run.h.audio.clips.clear();
    run.h.Tap(Harness::WorldOf(button));
    const std::vector<int>& clips = run.h.audio.clips;
    return clips.empty() ? -1 : clips.front();
  };
  r.MakeRewardForThatStage();
  r.MakeRewardSelectPage(RewardType::card);
  run.h.Step();
  ASSERT_TRUE(r.rewardRefreshButton->button().interactable);
  EXPECT_EQ(buttonSoundOfTap(r.rewardRefreshButton), -1);
  EXPECT_FALSE(r.rewardRefreshButton->button().interactable);  // it did refresh
  run.PressSlot(0);
  EXPECT_EQ(buttonSoundOfTap(r.rewardSelectButton), 0);
  ASSERT_TRUE(r.rewardDeletorObj->activeSelf());  // the bag is full
  run.h.Step();
  run.PressSlot(1);
  EXPECT_EQ(buttonSoundOfTap(r.rewardDeleteButton), 0);

  // A second run is used because the take and the deletion have already finished the room of the
  // first.
  RewardRun skipping;
  skipping.rewards().MakeRewardForThatStage();
  skipping.rewards().MakeRewardSelectPage(RewardType::skill);
  skipping.h.Step();
  skipping.h.audio.clips.clear();
  skipping.h.Tap(Harness::WorldOf(skipping.rewards().rewardPassButton));
  ASSERT_FALSE(skipping.h.audio.clips.empty());
  EXPECT_EQ(skipping.h.audio.clips.front(), 0);
  EXPECT_FALSE(skipping.rewards().rewardSelectorObj->activeSelf());
}

// Two entries of one special with different bonuses: the one thrown away is the one pressed.
TEST(RewardManager, DeletePageRemovesThePressedEntryByItsPlace) {
  RewardRun run;
  RewardManager& r = run.rewards();
  // The fire strikes sit at places 1 and 4 with bonuses 1 and 3. A removal that searched by
  // special would hit place 1 first, so pressing slot 4 tells the two ways apart.
  run.inventory().InventoryList_Card = {{SpecialType::normal, 0, 1},    {SpecialType::fireStrike, 1, 1},
                                        {SpecialType::normal, 2, 1},    {SpecialType::heal, 0, 1},
                                        {SpecialType::fireStrike, 3, 1}};
  r.MakeRewardForThatStage();
  r.MakeRewardSelectPage(RewardType::card);
  run.h.Step();
  run.PressSlot(0);
  r.OnSelectButtonClicked();
  ASSERT_TRUE(r.rewardDeletorObj->activeSelf());
  // Five cards from the bag and the one just taken make six slots, so the new card can be thrown
  // away too.
  ASSERT_EQ(r.rewardSlotList.size(), 6u);
  EXPECT_FALSE(r.rewardDeleteButton->button().interactable);
  const int floor = run.menu().currentRealFloor;
  run.h.Step();
  run.PressSlot(4);  // the later fire strike, +3
  run.h.Tap(Harness::WorldOf(r.rewardDeleteButton));
  const auto& cards = run.inventory().InventoryList_Card;
  // Six cards less the deleted one leave five, the number the bag held before the take.
  ASSERT_EQ(cards.size(), 5u);
  EXPECT_EQ(cards[1], (InventoryTetrisCard{SpecialType::fireStrike, 1, 1}));
  // The card just taken cannot upset this search on floor 1, where an offered bonus stops at 2.
  EXPECT_TRUE(std::none_of(cards.begin(), cards.end(), [](const InventoryTetrisCard& c) { return c.powerUp == 3; }));
  EXPECT_FALSE(r.rewardDeletorObj->activeSelf());
  EXPECT_EQ(run.menu().currentRealFloor, floor + 1);
}

// The widest bags a delete page lists: every slot on the page's box, none over another, and each
// one a fingertip wide.
TEST(RewardManager, DeletePageKeepsTheWidestBagOnThePage) {
  struct Rect {
    Vec2 min, max;
  };
  // Takes the node's position as its centre and scales its size by lossyScale, so that nodes under
  // differently scaled parents can be compared in world units.
  auto rectOf = [](const Node& n) {
    const Vec2 half{n.sizeDelta().x * n.lossyScale().x / 2, n.sizeDelta().y * n.lossyScale().y / 2};
    return Rect{n.position().xy() - half, n.position().xy() + half};
  };
  for (RewardType type : {RewardType::card, RewardType::skill}) {
    RewardRun run;
    RewardManager& r = run.rewards();
    // Both bags start as full as they can be without a delete page. The take below adds one more
    // entry, so the page has to fit six card slots or seven skill slots.
    if (type == RewardType::card) run.inventory().InventoryList_Card.assign(5, {SpecialType::heal, 0, 1});
    else run.inventory().InventoryList_Skill.assign(6, SkillCode::allPowerUp);
    r.MakeRewardForThatStage();
    r.MakeRewardSelectPage(type);
    run.h.Step();
    run.PressSlot(0);
    r.OnSelectButtonClicked();
    ASSERT_TRUE(r.rewardDeletorObj->activeSelf());
    const Rect box = rectOf(*r.rewardDeletorObj->Find("box"));
    // A fingertip counts as 120 pixels, turned into world units here because the rectangles are in
    // world units.
    const float finger = 120 / Camera::pixelsPerUnit;
    for (size_t i = 0; i < r.rewardSlotList.size(); ++i) {
      const Rect slot = rectOf(r.rewardSlotList[i]->node());
      EXPECT_GE(slot.min.x, box.min.x) << i;
      EXPECT_LE(slot.max.x, box.max.x) << i;
      EXPECT_GE(slot.min.y, box.min.y) << i;
      EXPECT_LE(slot.max.y, box.max.y) << i;
      EXPECT_GE(slot.max.x - slot.min.x, finger) << i;
      // With j kept below i, each pair of slots is compared once. Slots that share an edge count
      // as apart, since the comparisons accept equality.
      for (size_t j = 0; j < i; ++j) {
        const Rect other = rectOf(r.rewardSlotList[j]->node());
        const bool apart = slot.max.x <= other.min.x || other.max.x <= slot.min.x || slot.max.y <= other.min.y ||
                           other.max.y <= slot.min.y;
        EXPECT_TRUE(apart) << i << " over " << j;
      }
    }
    // A press just inside a slot's right edge, close to its right neighbour, selects that slot
    // alone; a press in the gap between them selects neither.
    run.h.Step();
    const Rect first = rectOf(r.rewardSlotList[0]->node());
    const float middle = (first.min.y + first.max.y) / 2;
    run.h.Tap({first.max.x - 8 / Camera::pixelsPerUnit, middle});
    EXPECT_EQ(r.currentSeletedReward(), r.rewardSlotList[0]);
    // Slot 0 is still selected from the tap before, so finding it unchanged shows that a press in
    // the gap neither moves the selection nor clears it.
    run.h.Tap({first.max.x + 4 / Camera::pixelsPerUnit, middle});
    EXPECT_EQ(r.currentSeletedReward(), r.rewardSlotList[0]) << "a press between slots selects neither";
  }
}

TEST(RewardManager, SkillLimitsAndTheirAchievement) {
  struct Case {
    size_t owned;
    bool deletePage;
  };
  // The take adds one skill to those owned. Four become five and nothing happens; five become six,
  // which earns the achievement and still fits; six become seven, which earns it too but is one
  // too many, so the delete page opens.
  for (Case c : {Case{4, false}, Case{5, false}, Case{6, true}}) {
    RewardRun run;
    RewardManager& r = run.rewards();
    run.inventory().InventoryList_Skill.assign(c.owned, SkillCode::allPowerUp);
    r.MakeRewardForThatStage();
    r.MakeRewardSelectPage(RewardType::skill);
    run.h.Step();
    run.PressSlot(0);
    r.OnSelectButtonClicked();
    EXPECT_EQ(run.Unlocked("achievement_11"), c.owned + 1 >= 6) << c.owned;
    EXPECT_EQ(r.rewardDeletorObj->activeSelf(), c.deletePage) << c.owned;
    if (!c.deletePage) continue;
    EXPECT_EQ(r.rewardSlotList.size(), 7u);
    run.h.Step();
    run.PressSlot(6);  // the skill just taken may be thrown away
    r.OnDeleteButtonClicked();
    // Throwing away the new skill has to leave the six copies owned before, whichever skill the
    // draw had offered.
    EXPECT_EQ(run.inventory().InventoryList_Skill, std::vector<SkillCode>(6, SkillCode::allPowerUp));
  }
}

TEST(RewardManager, ThirdFireStrikeUnlocksItsAchievementAndArtifactsHaveNoLimit) {
  RewardRun run;
  RewardManager& r = run.rewards();
  // The owned fire strikes have different bonuses, so the achievement has to count by special and
  // not by equal entries.
  run.inventory().InventoryList_Card = {{SpecialType::fireStrike, 0, 1}, {SpecialType::fireStrike, 1, 1}};
  // Written straight into the saved choices, because a random draw could not promise a third fire
  // strike.
  r.saveData.cardList[0] = {SpecialType::fireStrike, 0};
  r.MakeRewardSelectPage(RewardType::card);
  run.h.Step();
  run.PressSlot(0);
  r.OnSelectButtonClicked();
  EXPECT_TRUE(run.Unlocked("achievement_5"));

  run.inventory().InventoryList_Artifact.clear();
  // Owning each artifact that is not rank 1 makes the bag long while leaving the rank-1 ones free
  // to be drawn, so there is still something to take in the rooms below.
  for (const auto& row : run.h.hub().artiManager->artifactDict.rows())
    if (row.artiRank != 1) run.inventory().InventoryList_Artifact.push_back({row.artiCode, 0});
  for (int room = 0; room < 3; ++room) {
    r.MakeRewardForThatStage();
    r.MakeRewardSelectPage(RewardType::artifact);
    run.h.Step();
    run.PressSlot(0);
    r.OnSelectButtonClicked();
    EXPECT_FALSE(r.rewardDeletorObj->activeSelf());
  }
}

TEST(RewardManager, RefreshDrawsNewDistinctChoicesOnceAndKeepsTheSavedOnes) {
  RewardRun run;
  RewardManager& r = run.rewards();
  // Floor 8 caps the bonus at 5, the limit that refreshed cards are held to below.
  run.menu().currentRealFloor = 8;
  const ArtifactCode owned = run.h.hub().artiManager->artifactDict.rows().front().artiCode;
  run.inventory().InventoryList_Artifact = {{owned, 0}};
  for (int room = 0; room < 30; ++room) {
    r.MakeRewardForThatStage();
    // A refresh changes only what the page shows. This copy is compared with saveData afterwards
    // to prove that the prepared choices outlive it.
    const RewardSaveData saved = r.saveData;
    for (RewardType type : {RewardType::card, RewardType::artifact}) {
      r.MakeRewardSelectPage(type);
      // Opening a page makes the refresh usable again, even when the other kind has just used its
      // own in this room.
      ASSERT_TRUE(r.rewardRefreshButton->button().interactable);
      r.OnRefreshButtonClicked();
      EXPECT_FALSE(r.rewardRefreshButton->button().interactable);
      ASSERT_EQ(r.rewardSlotList.size(), 3u);
      std::set<int> shown;
      for (const RewardSlotScript* slot : r.rewardSlotList) {
        if (type == RewardType::card) {
          const TetrisCardDataStruct& card = slot->displayedCard->currentCardData();
          shown.insert(static_cast<int>(card.special));
          EXPECT_LE(card.minoPowerUp, MaxPowerUp(8));
        } else {
          shown.insert(static_cast<int>(slot->displayedArtifact->currentArtiData().artiCode));
          EXPECT_NE(slot->displayedArtifact->currentArtiData().artiCode, owned);
        }
      }
      EXPECT_EQ(shown.size(), 3u);
      const std::vector<RewardSlotScript*> afterFirst = r.rewardSlotList;
      r.OnRefreshButtonClicked();  // once per room: nothing changes
      EXPECT_EQ(r.rewardSlotList, afterFirst);
      EXPECT_EQ(r.saveData, saved);
      // Hides the page by hand so the next kind can open in the same room; taking or passing would
      // climb a floor.
      r.rewardSelectorObj->SetActive(false);
    }
  }
}

// A catalogue too small for three distinct choices, or an inventory that owns nearly every
// artifact: the page offers what exists, leaves the other places empty, and nothing loops.
TEST(RewardManager, TooFewEligibleEntriesLeaveEmptyPlacesThatCannotBeTaken) {
  RewardRun run;
  RewardManager& r = run.rewards();
  TotalManager& hub = run.h.hub();
  // Cuts the supply below the three places of a page: two cards, one skill and, with the whole
  // catalogue owned, no artifact.
  KeepRankOne<CardSpecialCatalogue, &CardSpecialDictStruct::specialRank>(hub.tetrisCardManager->cardSpecialDict, 2);
  KeepRankOne<SkillCatalogue, &SkillDictStruct::skillRank>(hub.skillManager->skillRawDict, 1);
  run.inventory().InventoryList_Artifact.clear();
  for (const auto& row : hub.artiManager->artifactDict.rows()) run.inventory().InventoryList_Artifact.push_back({row.artiCode, 0});

  r.MakeRewardForThatStage();
  // Choices fill the places from the front, so two cards take places 0 and 1 and leave place 2
  // empty.
  EXPECT_TRUE(r.IsCardChoiceOffered(0));
  EXPECT_TRUE(r.IsCardChoiceOffered(1));
  EXPECT_FALSE(r.IsCardChoiceOffered(2));
  EXPECT_TRUE(r.IsSkillChoiceOffered(0));
  EXPECT_FALSE(r.IsSkillChoiceOffered(1));
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(r.IsArtifactChoiceOffered(k));

  struct Case {
    RewardType type;
    int offered;
  };
  for (Case c : {Case{RewardType::card, 2}, Case{RewardType::skill, 1}, Case{RewardType::artifact, 0}}) {
    // A refresh has no spare entries to draw from here, so it must end with as many offers as the
    // first page and must not wait for more.
    for (bool refreshed : {false, true}) {
      r.MakeRewardSelectPage(c.type);
      if (refreshed) r.OnRefreshButtonClicked();
      run.h.Step();
      ASSERT_EQ(r.rewardSlotList.size(), 3u);
      const auto empty = std::count_if(r.rewardSlotList.begin(), r.rewardSlotList.end(),
                                       [](const RewardSlotScript* s) { return s->isEmpty(); });
      // The page keeps its three slots and marks the unused ones: for skills two are empty, so 3 -
      // 2 leaves the one on offer.
      EXPECT_EQ(3 - empty, c.offered) << static_cast<int>(c.type) << refreshed;
      // At most two choices are offered in these cases, so the last slot is empty each time and a
      // press on it must select nothing.
      RewardSlotScript* last = r.rewardSlotList.back();
      EXPECT_TRUE(last->emptyMark->activeSelf());
      run.PressSlot(2);
      EXPECT_EQ(r.currentSeletedReward(), nullptr);
      EXPECT_FALSE(r.rewardSelectButton->button().interactable);
      EXPECT_TRUE(r.rewardPassButton->button().interactable);  // the way on is always open
      r.rewardSelectorObj->SetActive(false);
    }
  }
}

TEST(RewardManager, SlotsAndTheirElementsGoBackToTheirPools) {
  RewardRun run;
  RewardManager& r = run.rewards();
  TotalManager& hub = run.h.hub();
  // Cards may be in use elsewhere before the first page opens, so the pool has to return to this
  // number and not to zero.
  const size_t cardsInUse = hub.tetrisCardManager->op->enabledList.size();
  r.MakeRewardForThatStage();
  for (int room = 0; room < 5; ++room) {
    r.MakeRewardSelectPage(RewardType::card);
    r.OnRefreshButtonClicked();
    r.OnPassButtonClicked();
  }
  EXPECT_EQ(hub.tetrisCardManager->op->enabledList.size(), cardsInUse);
  EXPECT_EQ(r.op->enabledList.size(), 0u);
  // Ten sets of three choices were shown, five first sets and five refreshes. A pool that never
  // grew past three objects means the slots were reused from set to set.
  EXPECT_LE(r.op->size(), 3u);
}

}  // namespace
}  // namespace mino
