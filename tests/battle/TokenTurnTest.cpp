/*
 * Checks one pass of the field's turn countdown, started directly through ReduceOneTurnToTokens
 * without playing a card. Bosses count down inside the call; the other tokens follow 0.35 s later
 * when a boss is on the field, and at once when none is. Some tests use that gap to kill or place
 * tokens and see who still acts. A skeleton acts by sending an attack fragment, so the fragments
 * in flight tell who had a turn.
 */
#include <gtest/gtest.h>

#include "FieldTestKit.h"
#include "engine/Time.h"

namespace mino {
namespace {

using namespace fieldtest;

constexpr int kBossWaitFrames = 21;  // 0.35 s at 60 frames a second

int Turns(const TokenScript* t) { return t->currentTokenData().remainedTurn; }

TEST(TokenTurns, BossesActFirstAndTheOthersAFractionOfASecondLater) {
  FieldBattle b;
  TokenScript* skeleton = b.Place(0, TokenType::skeleton, 5, 4);
  TokenScript* boss = b.Place(5, TokenType::boss_carrol, 30, 4);
  TokenScript* potion = b.Place(9, TokenType::potion, 3, 4);
  b.tm().ReduceOneTurnToTokens();
  EXPECT_EQ(Turns(boss), 3);
  EXPECT_EQ(Turns(skeleton), 4);
  EXPECT_EQ(Turns(potion), 4);
  EXPECT_FLOAT_EQ(b.tm().fieldRedFlashCg->alpha, 0.5f);
  // After 20 of the 21 frames the others must still stand at 4; the next frame takes them to 3.
  b.h.Step(kBossWaitFrames - 1);
  EXPECT_EQ(Turns(skeleton), 4) << "the others waited less than 0.35 s";
  b.h.Step();
  EXPECT_EQ(Turns(skeleton), 3);
  EXPECT_EQ(Turns(potion), 3);
}

TEST(TokenTurns, WithoutABossEveryTokenActsAtOnceInSlotOrder) {
  FieldBattle b;
  b.Armour();
  const int order[] = {14, 2, 7, 0, 11};
  // The tokens are placed out of order and each has a power of 10 plus its slot, so a strike of 17
  // can only come from slot 7. One turn is left on each, so this pass makes all five act.
  for (int slot : order) b.Place(slot, TokenType::skeleton, 10 + slot, 1);
  b.tm().ReduceOneTurnToTokens();
  const auto strikes = b.Flying(b.hub().tokenAttackFragmentOp);
  ASSERT_EQ(strikes.size(), 5u);
  const int bySlot[] = {0, 2, 7, 11, 14};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(strikes[static_cast<size_t>(i)]->fragEffectAmount, 10 + bySlot[i]);
    EXPECT_EQ(strikes[static_cast<size_t>(i)]->startPos, b.slot(bySlot[i])->node().position().xy());
  }
  // Each restarted its count.
  for (int slot : order) EXPECT_EQ(Turns(b.slot(slot)->tokenBelonged), 3);
}

TEST(TokenTurns, ATokenThatLeftBeforeItsTurnDoesNotAct) {
  FieldBattle b;
  b.Armour();
  b.Place(1, TokenType::boss_carrol, 30, 5);
  TokenScript* doomed = b.Place(6, TokenType::skeleton, 9, 1);
  TokenScript* other = b.Place(8, TokenType::skeleton, 4, 1);
  b.tm().ReduceOneTurnToTokens();
  doomed->ChangePower(true, 0);  // killed while the bosses' turn plays out
  b.h.Step(kBossWaitFrames);
  const auto strikes = b.Flying(b.hub().tokenAttackFragmentOp);
  // The boss still has turns left and sends nothing, so the single strike belongs to the other
  // skeleton.
  ASSERT_EQ(strikes.size(), 1u);
  EXPECT_EQ(strikes[0]->fragEffectAmount, 4);
  EXPECT_EQ(Turns(other), 3);
}

TEST(TokenTurns, ATokenPlacedMeanwhileOnAReusedElementWaitsForTheNextTurn) {
  FieldBattle b;
  b.Armour();
  b.Place(1, TokenType::boss_carrol, 30, 5);
  TokenScript* doomed = b.Place(6, TokenType::skeleton, 9, 1);
  b.tm().ReduceOneTurnToTokens();
  doomed->ChangePower(true, 0);
  // Place until the pool hands the killed element out again.
  TokenScript* reused = nullptr;
  for (int slot = 2; slot < 16 && reused != doomed; ++slot)
    if (b.slot(slot)->isFree()) reused = b.Place(slot, TokenType::trap, 3, 1);
  ASSERT_EQ(reused, doomed) << "the pool did not reuse the element";
  b.h.Step(kBossWaitFrames);
  EXPECT_TRUE(reused->isOnField()) << "a trap at 1 turn that acted would have vanished";
  // The pointer is the one that was on the field when the pass began, but it now stands for a new
  // token, whose one turn must stay untouched.
  EXPECT_EQ(Turns(reused), 1);
  EXPECT_TRUE(b.Flying(b.hub().tokenAttackFragmentOp).empty());
}

TEST(TokenTurns, ARedFlashFadesOutInHalfASecond) {
  FieldBattle b;
  b.Place(0, TokenType::potion, 3, 5);
  b.tm().ReduceOneTurnToTokens();
  EXPECT_FLOAT_EQ(b.tm().fieldRedFlashCg->alpha, 0.5f);
  // Alpha falls by 1 a second: 15 frames are 0.25 s and leave 0.25. After 31 frames the 30 of the
  // fade have passed, so alpha is exactly 0.
  b.h.Step(15);
  EXPECT_NEAR(b.tm().fieldRedFlashCg->alpha, 0.25f, 1e-4f);
  b.h.Step(16);
  EXPECT_EQ(b.tm().fieldRedFlashCg->alpha, 0.f);
}

}  // namespace
}  // namespace mino
