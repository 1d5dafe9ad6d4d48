/*
 * Checks that a skill element's labels, picture and covers follow its data record, and that
 * SkillManager counts cooldowns down, clears the slots and picks by rank. No battle is started:
 * gtest builds a new fixture with its own Harness for each test, and Place fills the manager's
 * slots and list directly. The tests then change the record through setCurrentSkillData or the
 * manager's own calls and read the result back from the nodes and the pool's lists.
 */
#include <gtest/gtest.h>

#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "skills/SkillManager.h"
#include "skills/SkillSlotScript.h"
#include "support/Harness.h"

namespace mino {
namespace {

using Code = SkillDataClass::SkillCode;

class SkillSlotScriptTest : public ::testing::Test {
 protected:
  SkillManager& skills() { return *h.hub().skillManager; }
  // The list's size before the push is the index of the next free slot, so the push has to come
  // last: with one element listed, the next goes under skillSlots[1]. The index is not checked, so
  // a test may place no more elements than there are slots.
  SkillSlotScript* Place(Code code, bool onField = true) {
    auto* skill = skills().op->MakeFromPool<SkillSlotScript>();
    skill->node().SetParent(skills().skillSlots[skills().currentSkillSlotList.size()], false);
    skill->InitializeFromRaw(code, onField);
    skills().currentSkillSlotList.push_back(skill);
    return skill;
  }
  // The node must carry a label, because labelIf() is dereferenced without a null test.
  static const std::string& Text(const Node* n) { return n->labelIf()->text(); }

  Harness h;
};

TEST_F(SkillSlotScriptTest, SetUpFromTheCatalogueWithFullChargesAndNoCooldown) {
  const SkillDictStruct row = skills().FindSkillRawDataFromDict(Code::assassinate);
  SkillSlotScript* skill = Place(Code::assassinate);
  const SkillDataStruct& d = skill->currentSkillData();
  EXPECT_EQ(d.skillCode, Code::assassinate);
  EXPECT_EQ(d.cooltiimeTurnRemained, 0);
  EXPECT_EQ(d.manaNeeded, row.skillMana);
  EXPECT_EQ(d.cooltimeNeeded, row.skillCooltime);
  EXPECT_EQ(d.AmmoRemained, row.skillAmmo);
  EXPECT_EQ(Text(skill->skillManaNeededViewer), std::to_string(row.skillMana));
  EXPECT_EQ(Text(skill->skillCooltimmNeededViewer), std::to_string(row.skillCooltime));
  EXPECT_EQ(Text(skill->skillAmmoViewer), "x" + std::to_string(row.skillAmmo));
  EXPECT_EQ(skill->skillSpriteViewer->image().sprite, row.skillSprite);
  EXPECT_FALSE(skill->inCooltimeObj->activeSelf());
  EXPECT_FALSE(skill->ammoExhasutImage->activeSelf());
}

TEST_F(SkillSlotScriptTest, TheCooldownLabelShowsOnlyOnTheField) {
  EXPECT_TRUE(Place(Code::rotate, true)->skillCooltimmNeededViewer->activeSelf());
  SkillSlotScript* shown = Place(Code::rotate, false);
  EXPECT_FALSE(shown->skillCooltimmNeededViewer->activeSelf());
  EXPECT_TRUE(shown->skillManaNeededViewer->activeSelf());
  EXPECT_TRUE(shown->skillAmmoViewer->activeSelf());
}

TEST_F(SkillSlotScriptTest, CoversFollowTheRecord) {
  SkillSlotScript* skill = Place(Code::refresh);
  // This is a copy, so the covers and labels change only once setCurrentSkillData stores it.
  SkillDataStruct d = skill->currentSkillData();
  d.cooltiimeTurnRemained = 2;
  d.AmmoRemained = 0;
  skill->setCurrentSkillData(d);
  EXPECT_TRUE(skill->inCooltimeObj->activeSelf());
  EXPECT_EQ(Text(skill->cooltimeRemainedTextViewer), "2");
  EXPECT_TRUE(skill->ammoExhasutImage->activeSelf());
  EXPECT_EQ(Text(skill->skillAmmoViewer), "x0");

  // The turn countdown, as the end of every turn runs it.
  skills().ReduceOneTurnSkills();
  EXPECT_EQ(skill->currentSkillData().cooltiimeTurnRemained, 1);
  EXPECT_EQ(Text(skill->cooltimeRemainedTextViewer), "1");
  skills().ReduceOneTurnSkills();
  EXPECT_EQ(skill->currentSkillData().cooltiimeTurnRemained, 0);
  EXPECT_FALSE(skill->inCooltimeObj->activeSelf());
  // The count is already 0, so this third call shows that the countdown stops there and does not
  // go on to -1.
  skills().ReduceOneTurnSkills();
  EXPECT_EQ(skill->currentSkillData().cooltiimeTurnRemained, 0);
}

TEST_F(SkillSlotScriptTest, ACodeWithoutARowHasNoChargesAndCostsNothing) {
  // The lookup has to yield zeros for such a code, and zero charges put the exhausted cover up
  // from the start.
  SkillSlotScript* skill = Place(static_cast<Code>(99));
  EXPECT_EQ(skill->currentSkillData().manaNeeded, 0);
  EXPECT_EQ(skill->currentSkillData().AmmoRemained, 0);
  EXPECT_TRUE(skill->ammoExhasutImage->activeSelf());
  EXPECT_EQ(skill->skillSpriteViewer->image().sprite, "");
}

TEST_F(SkillSlotScriptTest, SlotClearTakesEveryElementBack) {
  Place(Code::rotate);
  Place(Code::powerUp);
  skills().SkillSlotClear();
  EXPECT_TRUE(skills().currentSkillSlotList.empty());
  EXPECT_TRUE(skills().op->enabledList.empty());
  // Both elements return to the pool for reuse. The exact count relies on a pool that held no
  // spare members beforehand.
  EXPECT_EQ(skills().op->disabledList.size(), 2u);
  EXPECT_EQ(skills().op->disabledList.front()->node().parent(), &skills().node());
}

TEST_F(SkillSlotScriptTest, RankPicksStayInTheirRank) {
  // One random draw could hit rank 1 by luck, so the pick is repeated.
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(skills().FindSkillRawDataFromDict(skills().GetRandomSkillFromDict(1)).skillRank, 1);
}

}  // namespace
}  // namespace mino
