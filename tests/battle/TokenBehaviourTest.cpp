/*
 * Covers a token's life on the field: the values it starts with, changes to its power and count,
 * and how it leaves. Most tests place a token and then call ChangePower or ChangeTurnRemained, the
 * two calls that can make it die or act. The effects reach beyond the token, so the tests also
 * look at its slot, the kill counters, the cursor's listener list, the boss flag and the fragments
 * in flight. Rewards carried by a fragment arrive only after Settle, so flying fragments are
 * counted first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FieldTestKit.h"
#include "battle/CursorScript.h"
#include "engine/Widgets.h"

namespace mino {
namespace {

using namespace fieldtest;

// Stays usable after the token has left the field, which the ChangePower tests rely on.
const TokenDataStruct& Data(const TokenScript* t) { return t->currentTokenDataInner; }

TEST(TokenSetUp, PowerComesFromTheMultiplierAndTheLevel) {
  struct Case {
    TokenType kind;
    int level;
  };
  // Level 0 still gives power 1; the rest take the multiplier's product with its fraction dropped.
  const Case cases[] = {{TokenType::skeleton, 5}, {TokenType::golem, 1}, {TokenType::golem, 7},
                        {TokenType::beast, 3},    {TokenType::ghost, 7}, {TokenType::potion, 0},
                        {TokenType::boss_alice, 4}};
  FieldBattle b;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const float multiplier = b.tm().FindTokenRawDataFromDict(c.kind).powerMultiplier;
    // A multiplier of zero would make every expected power 1 and hide a bad catalogue row.
    ASSERT_GT(multiplier, 0.f);
    const int power = std::max(1, static_cast<int>(multiplier * static_cast<float>(c.level)));
    // The third argument is a level here and gets scaled. Tests that also pass a fourth argument,
    // the count, expect the third to be the exact power.
    TokenScript* t = b.Place(0, c.kind, c.level);
    EXPECT_EQ(Data(t).tokenPower, power);
    EXPECT_EQ(t->tokenPowerTextViewer->text(), std::to_string(power));
    EXPECT_EQ(Data(t).tokenBadStatus, BadState::empty);
    EXPECT_EQ(b.slot(0)->tokenBelonged, t);
    // Frees slot 0 for the next case.
    b.Clear();
  }
}

TEST(TokenSetUp, CountsStartFromTheBaseTurnAndOneLowerAgainstEllie) {
  struct Case {
    VsCharacter vs;
    TokenType kind;
    int turns;
  };
  // A skeleton starts at 3 against alice and at 2 against ellie. The lowered count may be 0 at the
  // start, as for boss_betty.
  const Case cases[] = {{VsCharacter::alice, TokenType::skeleton, 3}, {VsCharacter::ellie, TokenType::skeleton, 2},
                        {VsCharacter::alice, TokenType::beast, 5},    {VsCharacter::ellie, TokenType::boss_betty, 0},
                        {VsCharacter::ellie, TokenType::potion, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // The opponent is chosen when the battle is built, so each case needs its own.
    FieldBattle b(c.vs);
    EXPECT_EQ(Data(b.Place(3, c.kind)).remainedTurn, c.turns);
  }
}

TEST(TokenSetUp, AKindMissingFromTheCatalogueIsAPlainMonster) {
  FieldBattle b;
  TokenScript* t = b.Place(0, static_cast<TokenType>(99999), 8);
  EXPECT_EQ(t->currentClass, TokenClass::monster);
  // The level of 8 has no effect without a catalogue row: power falls back to the minimum of 1 and
  // the count to 0.
  EXPECT_EQ(Data(t).tokenPower, 1);
  EXPECT_EQ(Data(t).remainedTurn, 0);
}

TEST(TokenSetUp, GolemsAreShieldedAndBossesMarked) {
  FieldBattle b;
  for (TokenType kind : {TokenType::skeleton, TokenType::golem, TokenType::potion, TokenType::boss_dorothy}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TokenScript* t = b.Place(4, kind);
    EXPECT_EQ(t->isHavingShield(), kind == TokenType::golem);
    // The sprite has to agree with the flag, or the player would see a shield that is not there.
    EXPECT_EQ(t->shieldSprite->activeSelf(), kind == TokenType::golem);
    EXPECT_EQ(t->isBoss(), kind == TokenType::boss_dorothy);
    b.Clear();
  }
}

TEST(TokenSetUp, EachTokenListensToTheCardReleaseWhileOnTheField) {
  FieldBattle b;
  CursorScript& cursor = *b.hub().cursorScript;
  // Counts are compared with this baseline, so listeners that were there before the tokens do not
  // matter.
  const size_t before = cursor.OnCursorClickUp.size();
  TokenScript* a = b.Place(0, TokenType::skeleton);
  b.Place(1, TokenType::trap);
  EXPECT_EQ(cursor.OnCursorClickUp.size(), before + 2);
  a->DisableThis();
  // Leaving the field must remove the listener; one left behind would still be called for a token
  // no longer in play.
  EXPECT_EQ(cursor.OnCursorClickUp.size(), before + 1);
  b.Clear();
  EXPECT_EQ(cursor.OnCursorClickUp.size(), before);
}

// One change of power on a fresh skeleton of power 5.
struct PowerCase {
  const char* name;
  bool shield;
  bool absolute;
  int value;
  // Not clamped: a hit of 7 on power 5 returns -2.
  int result;      // what ChangePower returns
  bool shieldAfter;
  bool dies;
};

TEST(ChangePower, Cases) {
  // A shield swallows one whole hit, even -50, and is gone afterwards. A positive change goes past
  // it (5 + 4 = 9) and leaves it up. An absolute value is simply set, so 0 kills through a shield.
  const PowerCase cases[] = {
      {"hit", false, false, -3, 2, false, false},
      {"killingHit", false, false, -7, -2, false, true},
      {"shieldTakesTheWholeHit", true, false, -50, 5, false, false},
      {"healingPassesTheShield", true, false, 4, 9, true, false},
      {"absoluteIgnoresTheShield", true, true, 0, 0, true, true},
      {"absoluteSet", false, true, 12, 12, false, false},
  };
  for (const PowerCase& c : cases) {
    SCOPED_TRACE(c.name);
    FieldBattle b;
    TokenScript* t = b.Place(2, TokenType::skeleton, 5, 3);
    t->setIsHavingShield(c.shield);
    // Both counters are read first, because the test measures the change that one call makes.
    const int kills = b.stage().enemyKillCount;
    const int multi = b.hub().scoringManager->multiKillCount;
    EXPECT_EQ(t->ChangePower(c.absolute, c.value), c.result);
    EXPECT_EQ(t->isOnField(), !c.dies);
    EXPECT_EQ(b.slot(2)->isFree(), c.dies);
    EXPECT_EQ(b.stage().enemyKillCount, kills + (c.dies ? 1 : 0));
    EXPECT_EQ(b.hub().scoringManager->multiKillCount, multi + (c.dies ? 1 : 0));
    // Looked at before Settle, while the dead monster's mana fragment is still on its way.
    EXPECT_EQ(b.Flying(b.hub().manaFragmentOp).size(), c.dies ? 1u : 0u);
    // shieldAfter is compared for survivors only.
    if (!c.dies) {
      EXPECT_EQ(t->isHavingShield(), c.shieldAfter);
    }
    b.Settle();
    // Once every fragment has landed the stage's count of them must be back at zero.
    EXPECT_EQ(b.stage().allFragCounter, 0);
  }
}

TEST(ChangePower, OnATokenNoLongerOnTheFieldChangesNothing) {
  FieldBattle b;
  TokenScript* t = b.Place(2, TokenType::skeleton, 5, 3);
  t->DisableThis();
  // Read after the token has left, so only the later calls are measured.
  const int kills = b.stage().enemyKillCount;
  // Off the field the call returns -1 and leaves the stored power at 5, instead of computing 5 -
  // 10.
  EXPECT_EQ(t->ChangePower(false, -10), -1);
  EXPECT_EQ(Data(t).tokenPower, 5);
  EXPECT_EQ(b.stage().enemyKillCount, kills);
  t->DisableThis();  // leaving twice counts once
  EXPECT_EQ(b.stage().enemyKillCount, kills);
}

TEST(ChangePower, AKilledMonsterGivesOneManaWhenItsFragmentLands) {
  FieldBattle b;
  const int mp = b.status().mp();
  b.Place(2, TokenType::beast, 5, 3)->ChangePower(false, -5);
  // The mana is credited on landing, so mp is compared only after this.
  b.Settle();
  EXPECT_EQ(b.status().mp(), mp + 1);
  // A potion used up is not a kill.
  const int kills = b.stage().enemyKillCount;
  b.Place(3, TokenType::potion, 5, 3)->ChangePower(true, 0);
  EXPECT_EQ(b.stage().enemyKillCount, kills);
  EXPECT_TRUE(b.Flying(b.hub().manaFragmentOp).empty());
}

TEST(ChangePower, TheBossLeavingTheFieldIsItsDefeat) {
  FieldBattle b;
  // Spawned through the token manager because the test reaches the boss as currentBoss.
  b.tm().SpawnBossTokenFromFragment(&b.slot(5)->node(), 3);
  ASSERT_FALSE(b.tm().isBossDefeated);
  b.tm().currentBoss->ChangePower(false, -1000);
  EXPECT_TRUE(b.tm().isBossDefeated);
  // Removed without dying (an artifact or a skill): the battle must still be winnable.
  b.tm().SpawnBossTokenFromFragment(&b.slot(5)->node(), 3);
  // The second spawn has cleared the flag, so the check below cannot pass on the first boss's
  // defeat.
  ASSERT_FALSE(b.tm().isBossDefeated);
  b.tm().currentBoss->DisableThis();
  EXPECT_TRUE(b.tm().isBossDefeated);
}

TEST(ChangeTurnRemained, RunningOutMakesTheTokenActAtOnce) {
  FieldBattle b;
  TokenScript* skeleton = b.Place(0, TokenType::skeleton, 7, 4);
  // The call returns the restarted count, not the 0 that was set, because the token acts inside
  // it.
  EXPECT_EQ(skeleton->ChangeTurnRemained(true, 0), 3);  // restarted from the base turn
  const auto strikes = b.Flying(b.hub().tokenAttackFragmentOp);
  ASSERT_EQ(strikes.size(), 1u);
  EXPECT_EQ(strikes[0]->fragEffectAmount, 7);
  EXPECT_EQ(strikes[0]->endPos, b.status().hpTextViewer->position().xy());

  TokenScript* potion = b.Place(1, TokenType::potion, 7, 4);
  potion->ChangeTurnRemained(true, 0);
  // A potion whose count runs out just leaves the field.
  EXPECT_FALSE(potion->isOnField());
  EXPECT_TRUE(b.slot(1)->isFree());
  // Still the skeleton's strike alone; the potion added none.
  EXPECT_EQ(b.Flying(b.hub().tokenAttackFragmentOp).size(), 1u);

  // A relative change adds to the restarted count, 3 + 2 = 5, and may go above the base turn.
  EXPECT_EQ(skeleton->ChangeTurnRemained(false, 2), 5);
  EXPECT_EQ(skeleton->tokenTurnRemainedTextViewer->text(), "5");
  b.Armour();
  b.Settle();
}

TEST(TokenLooks, TheLastTurnShakesTheToken) {
  FieldBattle b;
  TokenScript* t = b.Place(0, TokenType::skeleton, 7, 1);
  // The offset is applied as frames run, so one step is needed before it can be seen.
  b.h.Step();
  const Vec3 p = t->VibrateObj->localPosition();
  // The shake varies, so only its limit on each axis is checked, with a little room for float
  // rounding.
  EXPECT_LE(std::abs(p.x), 2.4f + 1e-4f);
  EXPECT_LE(std::abs(p.y), 2.4f + 1e-4f);
  EXPECT_TRUE(p.x != 0 || p.y != 0);
  t->ChangeTurnRemained(true, 3);
  b.h.Step();
  // With more than one turn left the offset must return to exactly zero, or the token would stay
  // displaced.
  EXPECT_EQ(t->VibrateObj->localPosition(), Vec3{});
}

}  // namespace
}  // namespace mino
