/*
 * Checks what a token does when its turn is taken: how a status changes the turn, what each kind
 * does, and what the bosses do when their count runs out. Each test builds a FieldBattle, places
 * tokens with a chosen power and count, and calls TakeOneTurn directly. It then reads the token's
 * data, the player's status and the fragments still in flight. A strike shows up as a flying
 * tokenAttackFragmentOp fragment, so it is counted before anything is allowed to land.
 */
#include <gtest/gtest.h>

#include "FieldTestKit.h"

namespace mino {
namespace {

using namespace fieldtest;

// Reads the stored data in place, so every call sees the current values. It is also used on tokens
// that have just died.
const TokenDataStruct& Data(const TokenScript* t) { return t->currentTokenDataInner; }

// One turn of a single token with a status; the field holds nothing else.
struct TickCase {
  const char* name;
  TokenType kind;
  int power, turns;
  BadState status;
  bool shield;
  // hoof doubles as the "owns nothing" value: the loop grants the artifact only when it is
  // something else.
  ArtifactCode owned;  // hoof: none that matters here
  // For a dead token only its absence from the field is checked, not this number.
  int powerAfter;      // <= 0: it died
  // Checked for dead tokens too: a burn that kills at count 1 leaves the count at 1.
  int turnsAfter;
  int armourGained;
  bool strikes;
};

TEST(StatusTick, Cases) {
  // A burn costs 1 power, or 3 with amberElemental (5 to 2), and is applied before the count
  // falls. A skeleton at power 1 and count 1 therefore dies without striking, while one at power 5
  // drops to 4, strikes and restarts at 3. Ice gives 1 armour and, on the last turn, restarts the
  // count without a strike.
  const TickCase cases[] = {
      {"burn", TokenType::skeleton, 5, 3, BadState::fire, false, ArtifactCode::hoof, 4, 2, 0, false},
      {"burnWithAmber", TokenType::skeleton, 5, 3, BadState::fire, false, ArtifactCode::amberElemental, 2, 2, 0, false},
      {"shieldAbsorbsTheBurn", TokenType::golem, 5, 3, BadState::fire, true, ArtifactCode::hoof, 5, 2, 0, false},
      {"burnKillsBeforeTheCount", TokenType::skeleton, 1, 1, BadState::fire, false, ArtifactCode::hoof, 0, 1, 0, false},
      {"burnThenStrike", TokenType::skeleton, 5, 1, BadState::fire, false, ArtifactCode::hoof, 4, 3, 0, true},
      {"frozenGivesArmour", TokenType::skeleton, 5, 3, BadState::ice, false, ArtifactCode::hoof, 5, 2, 1, false},
      {"frozenOnItsLastTurnStillGivesArmour", TokenType::skeleton, 5, 1, BadState::ice, false, ArtifactCode::hoof, 5, 3,
       1, true},
      {"noStatus", TokenType::beast, 5, 3, BadState::empty, false, ArtifactCode::hoof, 5, 2, 0, false},
  };
  for (const TickCase& c : cases) {
    SCOPED_TRACE(c.name);
    FieldBattle b;
    if (c.owned != ArtifactCode::hoof) b.Own(c.owned);
    TokenScript* t = b.Place(0, c.kind, c.power, c.turns);
    // Set after placing, because a golem arrives with a shield; the case decides, not the kind.
    t->setIsHavingShield(c.shield);
    // The status is written straight into a copy of the data and stored back, so the case does not
    // depend on how ChangeBadStatus treats the kind.
    TokenDataStruct d = t->currentTokenData();
    d.tokenBadStatus = c.status;
    t->setCurrentTokenData(d);
    // Starting from zero makes the armour read after the turn equal to the armour gained.
    b.status().setAp(0);
    t->TakeOneTurn();
    if (c.powerAfter <= 0) {
      EXPECT_FALSE(t->isOnField());
    } else {
      EXPECT_EQ(Data(t).tokenPower, c.powerAfter);
    }
    EXPECT_EQ(Data(t).remainedTurn, c.turnsAfter);
    EXPECT_EQ(b.status().ap(), c.armourGained);
    EXPECT_EQ(b.Flying(b.hub().tokenAttackFragmentOp).size(), c.strikes ? 1u : 0u);
    // The shield is spent on the burn, which is why the power stayed at 5.
    if (c.shield) {
      EXPECT_FALSE(t->isHavingShield());
    }
    b.Armour();
    b.Settle();
  }
}

TEST(StatusTick, AShockHoldsTheCountOnASuccessfulDraw) {
  for (bool spark : {false, true}) {
    SCOPED_TRACE(spark);
    FieldBattle b;
    if (spark) b.Own(ArtifactCode::sparkElemental);
    TokenScript* t = b.Place(0, TokenType::skeleton, 5, 3);
    t->ChangeBadStatus(BadState::elec);
    int held = 0, dropped = 0;
    for (int turn = 0; turn < 40; ++turn) {
      // The draw has to be read before the turn uses it. A draw of 0.6 fails against 0.5 but
      // succeeds against the 0.75 that sparkElemental gives.
      const float draw = b.PeekValue();
      const int before = Data(t).remainedTurn;
      t->TakeOneTurn();
      const bool success = draw < (spark ? 0.75f : 0.5f);
      // At a count of 1 a failed draw runs the count out and restarts it, so "one less" holds only
      // above 1.
      if (before > 1) {
        EXPECT_EQ(Data(t).remainedTurn, success ? before : before - 1) << "turn " << turn;
      }
      (success ? held : dropped) += 1;
      b.Armour();
      b.Settle();
    }
    // Both outcomes must turn up within the 40 turns, otherwise one branch of the expectation was
    // never tried.
    EXPECT_GT(held, 0);
    EXPECT_GT(dropped, 0);
  }
}

// The slime acts on an ordinary turn, with its count only going from 5 to 4. Armour 4 becomes 3, 1
// becomes 0, and 0 stays 0 rather than going negative.
TEST(Slime, StripsOneArmourAndNothingWithoutArmour) {
  for (int armour : {0, 1, 4}) {
    SCOPED_TRACE(armour);
    FieldBattle b;
    TokenScript* slime = b.Place(0, TokenType::slime, 3, 5);
    b.status().setAp(armour);
    slime->TakeOneTurn();
    EXPECT_EQ(b.status().ap(), std::max(0, armour - 1));
    EXPECT_EQ(Data(slime).remainedTurn, 4);
  }
}

TEST(Ghost, ShrugsOffStatusesWhileAlive) {
  FieldBattle b;
  TokenScript* ghost = b.Place(0, TokenType::ghost, 4, 5);
  for (BadState s : {BadState::fire, BadState::ice, BadState::elec}) {
    ghost->ChangeBadStatus(s);
    EXPECT_EQ(Data(ghost).tokenBadStatus, BadState::empty);
  }
  EXPECT_FALSE(ghost->badStatusIconList[0]->activeSelf());
  // One that has just died takes the status silently.
  ghost->ChangePower(true, 0);
  ghost->ChangeBadStatus(BadState::fire);
  EXPECT_EQ(Data(ghost).tokenBadStatus, BadState::fire);
  // Any other monster keeps it and shows it.
  TokenScript* skeleton = b.Place(1, TokenType::skeleton, 4, 5);
  skeleton->ChangeBadStatus(BadState::ice);
  EXPECT_EQ(Data(skeleton).tokenBadStatus, BadState::ice);
  // Icon 1 belongs to ice; icon 0 must stay dark so that only the matching one shows.
  EXPECT_TRUE(skeleton->badStatusIconList[1]->activeSelf());
  EXPECT_FALSE(skeleton->badStatusIconList[0]->activeSelf());
}

TEST(Golem, StrikesAndHasItsShieldAgain) {
  for (bool hadShield : {false, true}) {
    FieldBattle b;
    TokenScript* golem = b.Place(0, TokenType::golem, 6, 1);
    golem->setIsHavingShield(hadShield);
    golem->TakeOneTurn();
    // Holds from either starting state: a golem without a shield gains one by striking, and one
    // that had it keeps it.
    EXPECT_TRUE(golem->isHavingShield());
    const auto strikes = b.Flying(b.hub().tokenAttackFragmentOp);
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_EQ(strikes[0]->fragEffectAmount, 6);
  }
}

TEST(Necromancer, DrainsThreeManaWhenThereIsAny) {
  // The drain stops at zero: 5 leaves 2, while 1 leaves 0 and not -2. With no mana at all the
  // strike still goes out.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {5, 2}};
  for (auto [mana, after] : cases) {
    SCOPED_TRACE(mana);
    FieldBattle b;
    b.status().setMp(mana);
    b.Place(0, TokenType::necromancer, 6, 1)->TakeOneTurn();
    EXPECT_EQ(b.status().mp(), after);
    EXPECT_EQ(b.Flying(b.hub().tokenAttackFragmentOp).size(), 1u);
  }
}

TEST(Bosses, AliceLaysTwoTraps) {
  FieldBattle b;
  TokenScript* alice = b.Place(0, TokenType::boss_alice, 20, 1);
  alice->TakeOneTurn();
  EXPECT_EQ(b.TokensOfKind(TokenType::trap), 2);
  EXPECT_TRUE(b.Flying(b.hub().tokenAttackFragmentOp).empty());
  // The count has restarted after the action, and laying traps took the place of a strike.
  EXPECT_EQ(Data(alice).remainedTurn, 3);
}

TEST(Bosses, BettyHealsEveryMonsterHerselfIncluded) {
  FieldBattle b;
  TokenScript* betty = b.Place(0, TokenType::boss_betty, 20, 1);
  TokenScript* skeleton = b.Place(3, TokenType::skeleton, 4, 5);
  TokenScript* trap = b.Place(4, TokenType::trap, 4, 5);
  betty->TakeOneTurn();
  EXPECT_EQ(Data(betty).tokenPower, 22);
  EXPECT_EQ(Data(skeleton).tokenPower, 6);
  // Only monsters gain the 2 power; a trap is left at 4.
  EXPECT_EQ(Data(trap).tokenPower, 4);
  EXPECT_TRUE(b.Flying(b.hub().tokenAttackFragmentOp).empty());
}

TEST(Bosses, CarrolDoublesEveryTrap) {
  FieldBattle b;
  TokenScript* carrol = b.Place(0, TokenType::boss_carrol, 20, 1);
  TokenScript* t1 = b.Place(3, TokenType::trap, 4, 5);
  TokenScript* t2 = b.Place(9, TokenType::trap, 7, 5);
  TokenScript* potion = b.Place(4, TokenType::potion, 4, 5);
  carrol->TakeOneTurn();
  EXPECT_EQ(Data(t1).tokenPower, 8);
  EXPECT_EQ(Data(t2).tokenPower, 14);
  // Neither the potion nor Carrol herself is a trap, so both keep their power.
  EXPECT_EQ(Data(potion).tokenPower, 4);
  EXPECT_EQ(Data(carrol).tokenPower, 20);
}

TEST(Bosses, DorothyStrikesFor99OnlyAtFullHp) {
  for (int below : {0, 1}) {
    SCOPED_TRACE(below);
    FieldBattle b;
    b.status().setHp(b.status().maxHp() - below);
    b.Place(0, TokenType::boss_dorothy, 20, 1)->TakeOneTurn();
    const auto strikes = b.Flying(b.hub().tokenAttackFragmentOp);
    // A fatal assertion, since strikes[0] is read below. One point under the maximum is already
    // enough to stop the strike.
    ASSERT_EQ(strikes.size(), below == 0 ? 1u : 0u);
    if (below == 0) {
      // The amount is fixed and has nothing to do with her power of 20.
      EXPECT_EQ(strikes[0]->fragEffectAmount, 99);
    }
  }
}

TEST(Bosses, EllieLowersTheMaximumHpByTwo) {
  FieldBattle b;
  const int maxHp = b.status().maxHp();
  const int adder = b.status().maxHpAdder();
  b.Place(0, TokenType::boss_ellie, 20, 1)->TakeOneTurn();
  EXPECT_EQ(b.status().maxHpAdder(), adder - 2);
  EXPECT_EQ(b.status().maxHp(), maxHp - 2);
  // Current HP may not stay above the lowered maximum.
  EXPECT_LE(b.status().hp(), b.status().maxHp());
  EXPECT_TRUE(b.Flying(b.hub().tokenAttackFragmentOp).empty());
}

TEST(Bosses, ActEveryTimeTheirCountRunsOut) {
  FieldBattle b;
  TokenScript* betty = b.Place(0, TokenType::boss_betty, 10, 1);
  // She acts now, then each time her catalogue count has run down again.
  const int baseTurn = b.tm().FindTokenRawDataFromDict(TokenType::boss_betty).baseTurn;
  int acted = 0;
  // With a base turn of n she acts on turns 0, n and 2n, which is three times in 3n turns.
  for (int turn = 0; turn < 3 * baseTurn; ++turn) {
    const int before = Data(betty).tokenPower;
    betty->TakeOneTurn();
    // Her heal includes herself, so a rise in her own power is the sign that she acted. Three
    // heals of 2 take her from 10 to 16.
    acted += Data(betty).tokenPower > before;
  }
  EXPECT_EQ(acted, 3);
  EXPECT_EQ(Data(betty).tokenPower, 16);
}

}  // namespace
}  // namespace mino
