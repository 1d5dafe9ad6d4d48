/*
 * These tests check when a skill may be used and what it then acts on, inside a real battle. The
 * gate tests write charges, cooldown and mana straight into the battle and call
 * ActivateSkillEffect themselves, so no pointer is involved. The aiming tests press, drag and
 * release through the harness and read the outcome from the token, card, charges, mana or ap. The
 * last test presses a skill that sits outside the battle's slots.
 */
#include "battle/ConcentrateHighlighter.h"
#include "skills/SkillTestKit.h"
#include "text/TutorialManager.h"
#include "text/UpperAlertMesseage.h"

namespace mino::skilltest {
namespace {

// ---- the gate ----

struct GateCase {
  const char* what;
  int ammo;
  int cooldown;
  int manaShort;  // how much mana is missing (negative: to spare)
  const char* alarm;
};

class SkillGateTest : public ::testing::TestWithParam<GateCase> {};

// The skill's data and the mana are recorded before the use and compared afterwards, so a partial
// payment would show. The ap stands for the effect itself: a bigArmour use that goes through
// raises it from 0 to 12.
TEST_P(SkillGateTest, ARefusedUseShowsItsAlarmAndChangesNothing) {
  const GateCase& c = GetParam();
  SCOPED_TRACE(c.what);
  SkillBattle b({Code::bigArmour});
  SkillSlotScript* skill = b.Skill(0);
  SkillDataStruct d = skill->currentSkillData();
  d.AmmoRemained = c.ammo;
  d.cooltiimeTurnRemained = c.cooldown;
  skill->setCurrentSkillData(d);
  // A shortfall of 2 sets the mana two below the cost. The first two rows therefore break two
  // conditions at once, and the alarm shown tells which one is tested first.
  b.status().setMp(d.manaNeeded - c.manaShort);
  const int mp = b.status().mp();

  b.skills().ActivateSkillEffect(skill, &skill->node());

  EXPECT_EQ(b.AlarmText(), c.alarm);
  EXPECT_EQ(b.stage().interactiveState(), InteractiveState::systemMessage);
  EXPECT_EQ(skill->currentSkillData(), d);
  EXPECT_EQ(b.status().mp(), mp);
  EXPECT_EQ(b.status().ap(), 0);
}

// The cooling row keeps one charge, so that a lack of charges cannot be what refuses it. The last
// row has a charge and no cooldown, which leaves the missing mana as the sole reason.
INSTANTIATE_TEST_SUITE_P(
    Refusals, SkillGateTest,
    ::testing::Values(GateCase{"no charges, tested before the short mana", 0, 0, 2, "스킬 사용량을 소진했습니다."},
                      GateCase{"cooling down, tested before the short mana", 1, 1, 2, "스킬이 아직 재사용 대기중입니다."},
                      GateCase{"mana one short", 1, 0, 1, "마나가 부족합니다."}));

// The other side of the "mana one short" boundary: with mana equal to the cost the use goes
// through and leaves exactly 0.
TEST(SkillGate, ACostEqualToTheManaMayBePaid) {
  SkillBattle b({Code::bigArmour});
  b.status().setMp(b.Skill(0)->currentSkillData().manaNeeded);
  b.skills().ActivateSkillEffect(b.Skill(0), &b.Skill(0)->node());
  EXPECT_EQ(b.status().ap(), 12);
  EXPECT_EQ(b.status().mp(), 0);
  EXPECT_EQ(b.stage().interactiveState(), InteractiveState::interactable);
}

// With one turn left the cooldown marker shows; one ReduceOneTurnSkills takes the count from 1 to
// 0 and hides it. The use after that must leave the count at 0 and the marker hidden.
TEST(SkillGate, ACooldownCountsDownOneATurnAndIsNeverRaisedByAUse) {
  SkillBattle b({Code::smallArmour});
  SkillDataStruct d = b.Skill(0)->currentSkillData();
  d.cooltiimeTurnRemained = 1;
  b.Skill(0)->setCurrentSkillData(d);
  EXPECT_TRUE(b.Skill(0)->inCooltimeObj->activeSelf());
  b.skills().ReduceOneTurnSkills();
  EXPECT_FALSE(b.Skill(0)->inCooltimeObj->activeSelf());
  b.skills().ActivateSkillEffect(b.Skill(0), &b.Skill(0)->node());
  EXPECT_EQ(b.Skill(0)->currentSkillData().cooltiimeTurnRemained, 0);
  EXPECT_FALSE(b.Skill(0)->inCooltimeObj->activeSelf());
}

// ---- holding and aiming through the pointer ----

class SkillAimTest : public ::testing::Test {
 protected:
  // The tests rely on this order: skill 0 aims at a token, skill 1 at a card, and skill 2 works on
  // the player.
  SkillAimTest() : b({Code::smallPush, Code::powerUp, Code::bigArmour}) {}
  Vec2 SkillPos(size_t i) { return Harness::WorldOf(&b.Skill(i)->node()); }
  // Press skill i, drag to `to` and release there.
  void Aim(size_t i, Vec2 to) {
    b.h.Press(SkillPos(i));
    b.h.DragTo(to, 6);
    b.h.Release(to);
  }
  int Ammo(size_t i) { return b.Skill(i)->currentSkillData().AmmoRemained; }

  SkillBattle b;
};

TEST_F(SkillAimTest, HoldingLiftsTheSkillItsTargetsAndTheManaGem) {
  ConcentrateHighlighter& highlighter = *b.hub().concentrateHighlighter;
  b.h.Press(SkillPos(0));
  EXPECT_TRUE(b.skills().isClickingSkillSlot);
  EXPECT_EQ(b.skills().clickingSkill, b.Skill(0));
  // This has to be an ASSERT, because the lines below index the list and would read past its end
  // if it were shorter.
  ASSERT_EQ(highlighter.highLightList.size(), 3u);
  EXPECT_EQ(highlighter.highLightList[0].moveThing, &b.Skill(0)->node());
  EXPECT_EQ(highlighter.highLightList[1].moveThing, b.tm().fullField);
  EXPECT_EQ(highlighter.highLightList[2].moveThing, b.status().mpGem);
  EXPECT_TRUE(b.hub().tokenInfoPanel->node().activeSelf());
  b.h.Release(SkillPos(0));
  EXPECT_FALSE(b.skills().isClickingSkillSlot);
  EXPECT_TRUE(highlighter.highLightList.empty());
}

// The token starts with 1 turn and ends with 2, and one charge is gone. The overlap mark must come
// on during the drag, before the release, and be cleared by it.
TEST_F(SkillAimTest, ATokenSkillIsUsedOnTheTokenItIsReleasedOver) {
  TokenScript* token = b.Place(5, TokenType::skeleton, 5, 1);
  b.h.Press(SkillPos(0));
  b.h.DragTo(b.SlotPos(5), 6);
  EXPECT_TRUE(token->isSkillTargetOverlapped());
  b.h.Release(b.SlotPos(5));
  EXPECT_EQ(token->currentTokenData().remainedTurn, 2);
  EXPECT_EQ(Ammo(0), b.hub().skillManager->FindSkillRawDataFromDict(Code::smallPush).skillAmmo - 1);
  EXPECT_FALSE(token->isSkillTargetOverlapped());
}

// The token on slot 5 is a valid target that neither release touches, so the charges stay full
// because of where the pointer was, not for want of a target.
TEST_F(SkillAimTest, ReleasedOverNothingItCostsNothing) {
  const int full = Ammo(0);
  const int mp = b.status().mp();
  b.Place(5, TokenType::skeleton, 5, 1);
  Aim(0, b.SlotPos(6));  // an empty slot
  Aim(0, SkillPos(0));   // its own element
  EXPECT_EQ(Ammo(0), full);
  EXPECT_EQ(b.status().mp(), mp);
}

// Both cards start at power 7. The aimed one ends at 11, and the other staying at 7 shows that the
// effect reached a single card.
TEST_F(SkillAimTest, ACardSkillIsUsedOnTheCardItIsReleasedOver) {
  TetrisCardScript* aimed = b.SetCard(1, 7);
  TetrisCardScript* other = b.SetCard(0, 7);
  Aim(1, Harness::WorldOf(&aimed->node()));
  EXPECT_EQ(aimed->currentCardData().minoPower, 11);
  EXPECT_EQ(other->currentCardData().minoPower, 7);
}

TEST_F(SkillAimTest, ASelfSkillIsUsedByAQuickTapOnlyAndAHoldSaysSo) {
  const UpperAlertMesseage& hint = *b.hub().upperAlertManager;
  for (const Vec2 releasedAt : {SkillPos(2), b.SlotPos(5)}) {  // on the skill, and dragged over the field
    b.h.Press(SkillPos(2));
    b.h.DragTo(releasedAt, 6);
    b.h.Hold(0.5f);
    b.h.Release(releasedAt);
    EXPECT_EQ(b.status().ap(), 0);
    EXPECT_GT(hint.alpha, 0);
    EXPECT_EQ(hint.textViewer->text(), SkillManager::selfTapHint);
    // The hint has to be gone before the next round, or the one left from this round would satisfy
    // that round's checks.
    b.h.RunUntil([&] { return hint.alpha <= 0; }, 60 * 10, "the hint line to fade");
  }
  b.h.Tap(SkillPos(2));
  EXPECT_EQ(b.status().ap(), 12);
  // The line may still be showing some other text, so the check fails only if it is visible and
  // reads the tap hint.
  EXPECT_FALSE(hint.alpha > 0 && hint.textViewer->text() == SkillManager::selfTapHint) << "a tap needs no hint";
}

// In the interactive state this same tap would raise ap to 12.
TEST_F(SkillAimTest, NothingIsHeldOutsideTheInteractiveState) {
  b.stage().setInteractiveState(InteractiveState::cardEffectWaiting);
  b.h.Tap(SkillPos(2));
  EXPECT_FALSE(b.skills().isClickingSkillSlot);
  EXPECT_EQ(b.status().ap(), 0);
}

TEST_F(SkillAimTest, WithTheTutorialBlockerShownNoReleaseFindsATarget) {
  TokenScript* token = b.Place(5, TokenType::skeleton, 5, 1);
  b.h.Press(SkillPos(0));
  b.h.DragTo(b.SlotPos(5), 6);
  Node* blocker = b.hub().tutoManager->screenBlocker;
  ASSERT_NE(blocker, nullptr);
  // The blocker goes up after the press and the drag, so the hold has already begun and only the
  // release is affected. Without it, the same gesture takes the token from 1 turn to 2.
  blocker->SetActive(true);
  b.h.Release(b.SlotPos(5));
  blocker->SetActive(false);
  EXPECT_EQ(token->currentTokenData().remainedTurn, 1);
}

TEST_F(SkillAimTest, ATutorialBattleHintsHowToAimWhileACardOrTokenSkillIsHeld) {
  b.hub().tutoManager->isTutoStage = true;
  b.h.Press(SkillPos(1));
  b.h.Step(2);
  EXPECT_EQ(b.hub().upperAlertManager->textViewer->text(), SkillManager::aimHint);
  b.h.Release(SkillPos(1));
}

// InitializeFromRaw gets false here, where AddSkill in the kit passes true for a battle slot. The
// press then highlights one thing instead of three and starts no hold, even though the state is
// mapping.
TEST(SkillInventory, AnInventorySkillOpensItsDetailsWheneverPressed) {
  SkillBattle b({});
  b.stage().setInteractiveState(InteractiveState::mapping);
  auto* skill = b.skills().op->MakeFromPool<SkillSlotScript>();
  skill->InitializeFromRaw(Code::chaos, false);
  b.h.Press(Harness::WorldOf(&skill->node()));
  EXPECT_TRUE(b.hub().tokenInfoPanel->node().activeSelf());
  EXPECT_FALSE(b.skills().isClickingSkillSlot);
  EXPECT_EQ(b.hub().concentrateHighlighter->highLightList.size(), 1u);
  b.h.Release();
  skill->DisableThis();
}

}  // namespace
}  // namespace mino::skilltest
