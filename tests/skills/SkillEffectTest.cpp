/*
 * Uses skills by calling the skill manager directly, without the pointer, and checks both what a
 * use does to the hand, the field or the player and what it costs. The table feeds one
 * parameterized test: an entry lays out the board, the test notes the skill's data and the mana,
 * activates the skill, checks the payment, then runs the entry's own check. The single tests after
 * it cover what one plain use can't show: limits, inverse pairs, refusals, uses that end unpaid,
 * and repeated uses. Tests that reuse a battle for several uses must first see to it that mana and
 * charges suffice, or a use could fail for want of payment.
 */
#include <functional>

#include "skills/SkillTestKit.h"

namespace mino::skilltest {
namespace {

// One case per code: lay out the board (returning the element the skill is released on, or
// none for a self skill), use the skill once, then check the effect. Every case is paid.
struct EffectCase {
  Code code;
  const char* what;
  // Checked one way only: true demands more flashes than before the use, while false asserts
  // nothing about them.
  bool flashes;  // the skill's own flash shows
  // Runs before the skill data and the mana are noted, so it may set levels or place tokens
  // without upsetting the payment check. A null result makes the test release the skill on its own
  // element.
  std::function<Node*(SkillBattle&)> arrange;
  // Runs after the payment checks. When arrange returned null, the target passed here is the
  // skill's own node, so such entries ignore it and look the board up by slot.
  std::function<void(SkillBattle&, Node* target)> check;
};

TokenScript* TokenOf(Node* n) { return n->GetBehaviour<TokenScript>(); }
TetrisCardScript* CardOf(Node* n) { return n->GetBehaviour<TetrisCardScript>(); }

const EffectCase kEffects[] = {
    {Code::refresh, "the hand is thrown away and a draw flies to every holder", false,
     [](SkillBattle& b) -> Node* { return nullptr; },
     [](SkillBattle& b, Node*) {
       // Has to be read before Settle: the holders are empty only while the new cards are still on
       // their way, one draw counted for each holder. After Settle the same holders must be full
       // again.
       for (HandSlotScript* holder : b.cards().handSlots) EXPECT_TRUE(holder->isEmpty());
       EXPECT_EQ(b.stage().cardDrawFragCounter, static_cast<int>(b.cards().handSlots.size()));
       b.Settle();
       for (HandSlotScript* holder : b.cards().handSlots) EXPECT_FALSE(holder->isEmpty());
     }},
    {Code::rotate, "a quarter turn back, with the flash and 회전", true,
     [](SkillBattle& b) { return &b.SetCard(1, 5, MinoRotation::rotate0)->node(); },
     [](SkillBattle& b, Node* t) {
       // Starting from rotate0 makes the backward turn wrap round to rotate270 instead of merely
       // stepping down.
       EXPECT_EQ(CardOf(t)->currentCardData().minoRotation, MinoRotation::rotate270);
       EXPECT_TRUE(b.FloatingText("회전"));
     }},
    {Code::antiRotate, "a quarter turn forward", true,
     [](SkillBattle& b) { return &b.SetCard(0, 5, MinoRotation::rotate270)->node(); },
     [](SkillBattle& b, Node* t) {
       // The wrap in the other direction: forward from the last rotation, rotate270, to rotate0.
       EXPECT_EQ(CardOf(t)->currentCardData().minoRotation, MinoRotation::rotate0);
       EXPECT_TRUE(b.FloatingText("회전"));
     }},
    {Code::powerUp, "7 becomes 7 + ceil(3.5)", true,
     [](SkillBattle& b) { return &b.SetCard(0, 7)->node(); },
     [](SkillBattle& b, Node* t) {
       EXPECT_EQ(CardOf(t)->currentCardData().minoPower, 11);
       EXPECT_TRUE(b.FloatingText("위력+"));
     }},
    {Code::allPowerUp, "1, 7 and 10 become 2, 9 and 12", true,
     [](SkillBattle& b) -> Node* {
       // Three powers show that the gain is not a fixed amount: it is 1 for the card of 1, and 2
       // for both the 7 and the 10.
       b.SetCard(0, 1);
       b.SetCard(1, 7);
       b.SetCard(2, 10);
       return nullptr;
     },
     [](SkillBattle& b, Node*) {
       EXPECT_EQ(b.HandCard(0)->currentCardData().minoPower, 2);
       EXPECT_EQ(b.HandCard(1)->currentCardData().minoPower, 9);
       EXPECT_EQ(b.HandCard(2)->currentCardData().minoPower, 12);
     }},
    {Code::assassinate, "a monster leaves without rewards but counts as killed", false,
     [](SkillBattle& b) { return &b.Place(5, TokenType::skeleton, 9)->node(); },
     [](SkillBattle& b, Node* t) {
       // The token is still read after it has left the field, so leaving must not destroy the
       // object.
       EXPECT_FALSE(TokenOf(t)->isOnField());
       EXPECT_EQ(b.ManaFragments(), 0u);
       EXPECT_EQ(b.status().exp(), 0);
       EXPECT_EQ(b.stage().enemyKillCount, 1);
       EXPECT_TRUE(b.FloatingText("파괴"));
     }},
    {Code::trapBreak, "one of the two traps goes, without springing; the monster stays", true,
     [](SkillBattle& b) -> Node* {
       b.Place(2, TokenType::trap, 4);
       b.Place(11, TokenType::trap, 4);
       b.Place(9, TokenType::skeleton, 4);
       return nullptr;
     },
     [](SkillBattle& b, Node*) {
       // Either trap may be the one that goes, so the check counts what is left, 2 - 1 = 1, rather
       // than naming a slot. Full health at the end shows that the broken trap did no harm.
       EXPECT_EQ(b.tm().ReturnAllTrapToken().size(), 1u);
       EXPECT_NE(b.tm().fieldSlots[9]->tokenBelonged, nullptr);
       EXPECT_TRUE(b.FloatingText("파괴"));
       EXPECT_EQ(b.status().hp(), b.status().maxHp());
     }},
    {Code::shooting1, "one shot of the player's level, its experience capped by the power", true,
     [](SkillBattle& b) -> Node* {
       b.status().setLv(3);
       b.Place(4, TokenType::skeleton, 10);
       return nullptr;
     },
     [](SkillBattle& b, Node*) {
       // At level 3 the shot takes 3 from the 10, which leaves 7; the floating number is the
       // damage, not the remaining power.
       EXPECT_EQ(b.tm().fieldSlots[4]->tokenBelonged->currentTokenData().tokenPower, 7);
       EXPECT_TRUE(b.FloatingText("3"));
     }},
    {Code::shooting2, "two shots at the only monster", true,
     [](SkillBattle& b) -> Node* {
       b.status().setLv(3);
       b.Place(4, TokenType::skeleton, 10);
       // Both shots must land on the same monster: 10 - 3 - 3 = 4.
       return nullptr;
     },
     [](SkillBattle& b, Node*) { EXPECT_EQ(b.tm().fieldSlots[4]->tokenBelonged->currentTokenData().tokenPower, 4); }},
    {Code::shooting3, "four shots of 5 at level 5, each at a monster drawn anew", true,
     [](SkillBattle& b) -> Node* {
       b.status().setLv(5);
       // With a power of 30, a monster that draws all four shots still keeps 30 - 20 = 10. None
       // can die, so the check can read the token on each of these slots.
       for (int slot : {0, 5, 10, 15}) b.Place(slot, TokenType::skeleton, 30);
       return nullptr;
     },
     [](SkillBattle& b, Node*) {
       int lost = 0;
       // How the shots spread is random, so only the sum is fixed: 4 shots of 5 take 20 in total,
       // whichever monsters they hit.
       for (int slot : {0, 5, 10, 15}) lost += 30 - b.tm().fieldSlots[slot]->tokenBelonged->currentTokenData().tokenPower;
       EXPECT_EQ(lost, 20);
     }},
    {Code::superPowerUp, "nothing but the payment", false, [](SkillBattle& b) -> Node* { return nullptr; },
     [](SkillBattle&, Node*) {}},
    {Code::smallArmour, "seven armour", true, [](SkillBattle& b) -> Node* { return nullptr; },
     [](SkillBattle& b, Node*) { EXPECT_EQ(b.status().ap(), 7); }},
    {Code::bigArmour, "twelve armour", true, [](SkillBattle& b) -> Node* { return nullptr; },
     [](SkillBattle& b, Node*) { EXPECT_EQ(b.status().ap(), 12); }},
    {Code::smallPush, "1 turn left becomes 2", true,
     [](SkillBattle& b) { return &b.Place(6, TokenType::skeleton, 5, 1)->node(); },
     [](SkillBattle& b, Node* t) { EXPECT_EQ(TokenOf(t)->currentTokenData().remainedTurn, 2); }},
    {Code::doublePush, "1 turn left becomes 4", true,
     [](SkillBattle& b) { return &b.Place(6, TokenType::skeleton, 5, 1)->node(); },
     [](SkillBattle& b, Node* t) { EXPECT_EQ(TokenOf(t)->currentTokenData().remainedTurn, 4); }},
    {Code::chaos, "the only monster gets a status", true,
     [](SkillBattle& b) -> Node* {
       // The potion is there to be passed over: with one monster on the field the random pick has
       // a single valid result, and the potion's status must stay empty.
       b.Place(3, TokenType::potion, 4);
       b.Place(7, TokenType::skeleton, 5);
       return nullptr;
     },
     [](SkillBattle& b, Node*) {
       EXPECT_NE(b.tm().fieldSlots[7]->tokenBelonged->currentTokenData().tokenBadStatus, BadState::empty);
       EXPECT_EQ(b.tm().fieldSlots[3]->tokenBelonged->currentTokenData().tokenBadStatus, BadState::empty);
     }},
};

class SkillEffectTest : public ::testing::TestWithParam<EffectCase> {};

TEST_P(SkillEffectTest, EffectThenOneChargeAndTheManaCost) {
  const EffectCase& c = GetParam();
  SCOPED_TRACE(std::string(NameOf(c.code)) + ": " + c.what);
  SkillBattle b({c.code});
  SkillSlotScript* skill = b.Skill(0);
  Node* target = c.arrange(b);
  // A self skill is released on its own element, as a tap would do.
  if (!target) target = &skill->node();
  const SkillDataStruct before = skill->currentSkillData();
  const int mp = b.status().mp();
  const size_t flashes = b.Flashes();

  b.skills().ActivateSkillEffect(skill, target);

  const SkillDataStruct after = skill->currentSkillData();
  // Comparing the whole struct also catches a use that alters the code, the mana cost or the
  // needed cooldown, none of which may change.
  EXPECT_EQ(after, (SkillDataStruct{c.code, 0, before.manaNeeded, before.cooltimeNeeded, before.AmmoRemained - 1}));
  EXPECT_EQ(b.status().mp(), mp - before.manaNeeded);
  EXPECT_EQ(skill->skillAmmoViewer->labelIf()->text(), "x" + std::to_string(before.AmmoRemained - 1));
  if (c.flashes) EXPECT_GT(b.Flashes(), flashes);
  c.check(b, target);
}

INSTANTIATE_TEST_SUITE_P(EveryCode, SkillEffectTest, ::testing::ValuesIn(kEffects),
                         [](const ::testing::TestParamInfo<EffectCase>& info) {
                           // The code's name becomes the test's name. GoogleTest needs these to be
                           // unique within the suite, so a second entry for the same code can't
                           // simply be added to the table.
                           return std::string(NameOf(info.param.code));
                         });

TEST(SkillEffects, PowerIsKeptWithinTheCardsLimits) {
  SkillBattle b({Code::powerUp});
  b.status().setMp(99);
  // 1 gains ceil(0.5) = 1 and becomes 2; 70 would gain 35 and reach 105, so it stops at the limit
  // of 99.
  for (auto [from, to] : {std::pair{1, 2}, {70, 99}}) {
    // Charges are refilled on each pass, so the second use can't fail for lack of one.
    SkillDataStruct d = b.Skill(0)->currentSkillData();
    d.AmmoRemained = 3;
    b.Skill(0)->setCurrentSkillData(d);
    TetrisCardScript* card = b.SetCard(0, from);
    b.skills().ActivateSkillEffect(b.Skill(0), &card->node());
    EXPECT_EQ(card->currentCardData().minoPower, to) << "from " << from;
  }
}

TEST(SkillEffects, RotateThenAntiRotateRestoresEveryRotation) {
  SkillBattle b({Code::rotate, Code::antiRotate});
  b.status().setMp(99);
  for (MinoRotation r : {MinoRotation::rotate0, MinoRotation::rotate90, MinoRotation::rotate180, MinoRotation::rotate270}) {
    for (size_t i : {0u, 1u}) {
      SkillDataStruct d = b.Skill(i)->currentSkillData();
      d.AmmoRemained = 5;
      b.Skill(i)->setCurrentSkillData(d);
    }
    TetrisCardScript* card = b.SetCard(0, 5, r);
    b.skills().ActivateSkillEffect(b.Skill(0), &card->node());
    // Without this, two skills that both did nothing would pass the check that the rotation is
    // restored.
    EXPECT_NE(card->currentCardData().minoRotation, r);
    b.skills().ActivateSkillEffect(b.Skill(1), &card->node());
    EXPECT_EQ(card->currentCardData().minoRotation, r);
  }
}

TEST(SkillEffects, AssassinatedPotionsAndTrapsLeaveWithoutTouchingThePlayer) {
  for (TokenType kind : {TokenType::potion, TokenType::trap}) {
    SkillBattle b({Code::assassinate});
    // Health starts 3 below the maximum so that a potion's healing would show as well as a trap's
    // damage; at full health the healing could go unnoticed.
    b.status().setHp(b.status().maxHp() - 3);
    const int hp = b.status().hp();
    TokenScript* token = b.Place(8, kind, 4);
    b.skills().ActivateSkillEffect(b.Skill(0), &token->node());
    // Lets anything still under way finish first, so a late effect on health would be caught too.
    b.Settle();
    EXPECT_FALSE(token->isOnField());
    EXPECT_EQ(b.status().hp(), hp);
    // Unlike a monster, a potion or a trap removed this way is no kill, yet the use is still paid
    // with a charge.
    EXPECT_EQ(b.stage().enemyKillCount, 0);
    EXPECT_EQ(b.Skill(0)->currentSkillData().AmmoRemained, 0);
  }
}

TEST(SkillEffects, ABossCannotBeAssassinatedAndNothingIsPaid) {
  SkillBattle b({Code::assassinate});
  TokenScript* boss = b.Place(5, TokenType::boss_alice, 20);
  // If the placed token did not count as a boss, the rest would not be testing the refusal at all.
  ASSERT_TRUE(boss->isBoss());
  const SkillDataStruct before = b.Skill(0)->currentSkillData();
  const int mp = b.status().mp();
  // Drops the sounds made while setting up, so the last check sees exactly the one clip played by
  // the refused use.
  b.h.audio.clips.clear();

  b.skills().ActivateSkillEffect(b.Skill(0), &boss->node());

  EXPECT_TRUE(boss->isOnField());
  EXPECT_FALSE(b.tm().isBossDefeated);
  EXPECT_EQ(b.Skill(0)->currentSkillData(), before);
  EXPECT_EQ(b.status().mp(), mp);
  EXPECT_EQ(b.hub().upperAlertManager->textViewer->text(), SkillManager::bossRefusedHint);
  EXPECT_EQ(b.h.audio.clips, std::vector<int>{8});
}

// A use that ends for want of a target pays nothing; what it did before stands.
TEST(SkillEffects, RandomTargetSkillsWithoutTheirTargetEndUnpaid) {
  struct Case {
    Code code;
    TokenType first;  // on slot 4
    int firstPower;
    TokenType second;  // on slot 2
    bool firstDies;    // a shot killed it before the use ran out of monsters
  };
  // The first four entries have no valid target from the start: no monster for the shots and
  // chaos, no trap for trapBreak. In the last, a monster is there for the first shot only.
  for (Case c : {Case{Code::shooting1, TokenType::potion, 3, TokenType::trap, false},
                 Case{Code::shooting3, TokenType::potion, 3, TokenType::trap, false},
                 Case{Code::chaos, TokenType::potion, 3, TokenType::trap, false},
                 Case{Code::trapBreak, TokenType::skeleton, 3, TokenType::potion, false},
                 Case{Code::shooting2, TokenType::skeleton, 1, TokenType::potion, true}}) {
    SCOPED_TRACE(std::string(NameOf(c.code)));
    SkillBattle b({c.code});
    // At level 2 the first shot of shooting2 kills the monster of power 1, and the second finds
    // nobody. The kill stays counted and the slot stays empty, but neither mana nor charge is
    // taken.
    b.status().setLv(2);
    b.Place(4, c.first, c.firstPower);
    b.Place(2, c.second, 3);
    const SkillDataStruct before = b.Skill(0)->currentSkillData();
    const int mp = b.status().mp();
    b.skills().ActivateSkillEffect(b.Skill(0), &b.Skill(0)->node());
    EXPECT_EQ(b.Skill(0)->currentSkillData(), before);
    EXPECT_EQ(b.status().mp(), mp);
    EXPECT_EQ(b.tm().fieldSlots[4]->tokenBelonged == nullptr, c.firstDies);
    EXPECT_NE(b.tm().fieldSlots[2]->tokenBelonged, nullptr);
    EXPECT_EQ(b.stage().enemyKillCount, c.firstDies ? 1 : 0);
  }
}

TEST(SkillEffects, ASkillCanBeUsedAgainInTheSameTurnItsCooldownStaysZero) {
  SkillBattle b({Code::smallArmour});
  const int cost = b.Skill(0)->currentSkillData().manaNeeded;
  // Exactly enough for three uses, so mana and charges both end at 0. A use refused because of a
  // cooldown would leave mana over and only 14 armour instead of 3 * 7 = 21.
  b.status().setMp(3 * cost);
  for (int i = 0; i < 3; ++i) b.skills().ActivateSkillEffect(b.Skill(0), &b.Skill(0)->node());
  EXPECT_EQ(b.status().ap(), 21);
  EXPECT_EQ(b.status().mp(), 0);
  EXPECT_EQ(b.Skill(0)->currentSkillData().cooltiimeTurnRemained, 0);
  EXPECT_EQ(b.Skill(0)->currentSkillData().AmmoRemained, 0);
  // The exhausted picture must be showing once the last charge is gone.
  EXPECT_TRUE(b.Skill(0)->ammoExhasutImage->activeSelf());
}

}  // namespace
}  // namespace mino::skilltest
