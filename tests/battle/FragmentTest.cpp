/*
 * Launches single fragments in a running battle and follows them to their landing: the curve, the
 * timing, the counters and the effect on a monster, the player or the field. A launch raises the
 * stage's count of fragments in flight, and a landing or an early return to the pool lowers it.
 * Card hits have a second counter, which the tests raise by hand. Target and amount are filled in
 * after the launch, so this has to happen before the next frame. Settling waits for that first
 * count to reach 0, not for the hit look to finish.
 */
#include <gtest/gtest.h>

#include "FieldTestKit.h"
#include "battle/CursorScript.h"
#include "engine/Time.h"

namespace mino {
namespace {

using namespace fieldtest;

// The sign pattern of the control point depends on dx * dy. Below 1 it is (3, 5) or (-3, -5),
// otherwise (-3, 5) or (3, -5), and a random draw picks between the two. The last case gives -3 *
// 2 = -6, which falls in the first group.
TEST(FragmentFlight, TheCurveBendsByTheProductOfTheDistances) {
  struct Case {
    Vec2 start, end;
    Vec2 low, high;  // control point for a draw below 0.5, and otherwise
  };
  const Case cases[] = {
      {{0, 0}, {2, 2}, {-3, 5}, {3, -5}},     // dx * dy = 4
      {{0, 0}, {4, 0.2f}, {3, 5}, {-3, -5}},  // 0.8: below 1
      {{0, 0}, {1, 1}, {-3, 5}, {3, -5}},     // exactly 1 is not below 1
      {{1, 1}, {-2, 3}, {3, 5}, {-3, -5}},    // negative
  };
  FieldBattle b;
  for (const Case& c : cases) {
    for (int i = 0; i < 6; ++i) {
      // Peeking reads a copy of the random source, so the launch still gets the same value. Any
      // other draw between the two lines would spoil the prediction.
      const bool low = b.PeekValue() < 0.5f;
      auto* f = CircularFlyingScript::Launch(b.hub().manaFragmentOp, c.start, c.end);
      EXPECT_EQ(f->curvePos, low ? c.low : c.high);
      EXPECT_GE(f->speed, 4.25f);
      EXPECT_LE(f->speed, 6.25f);
      EXPECT_EQ(f->count, 0.f);
    }
  }
  b.Settle();
}

TEST(FragmentFlight, LandsAtItsEndOnceAndComesBackToThePoolLater) {
  FieldBattle b;
  StageManager& stage = b.stage();
  const int counted = stage.allFragCounter;
  auto* f = CircularFlyingScript::Launch(b.hub().manaFragmentOp, {0, 0}, {1.5f, -2});
  EXPECT_EQ(stage.allFragCounter, counted + 1);
  int landings = 0, frames = 0;
  // Keeps the lowest count seen, so a second lowering would show even if the counter recovered
  // afterwards.
  int lowest = stage.allFragCounter;
  while (f->isActiveAndEnabled() && frames < 600) {
    // Comparing the landed state before and after the step picks out the landing frame, where the
    // position, the shake and the switch from flight look to hit look are checked.
    const bool before = f->hasLanded();
    b.h.Step();
    ++frames;
    if (!before && f->hasLanded()) {
      ++landings;
      EXPECT_EQ(f->node().position().xy(), Vec2(1.5f, -2));
      EXPECT_FLOAT_EQ(b.hub().camShakeOffset, 0.15f);
      EXPECT_FALSE(f->efftects->activeSelf());
      EXPECT_TRUE(f->hitEffect->activeSelf());
    }
    lowest = std::min(lowest, stage.allFragCounter);
  }
  EXPECT_EQ(landings, 1);
  EXPECT_EQ(lowest, counted);
  EXPECT_EQ(stage.allFragCounter, counted);
  // The flight takes about half a second or more, the hit look two seconds more.
  EXPECT_GT(frames, 60 * 2);
  EXPECT_LT(frames, 60 * 3);
}

TEST(FragmentFlight, AProgressThatJumpsPastOneLandsInTheSameFrame) {
  FieldBattle b;
  const int mp = b.status().mp();
  auto* f = CircularFlyingScript::Launch(b.hub().manaFragmentOp, {0, 0}, {2, 3});
  f->count = 0.5f;
  // Progress runs from 0 to 1, and this speed carries it far beyond 1 in one frame. The fragment
  // must still stop exactly at its end and give its mana once.
  f->speed = 1000;
  b.h.Step();
  EXPECT_TRUE(f->hasLanded());
  EXPECT_EQ(f->node().position().xy(), Vec2(2, 3));
  EXPECT_EQ(b.status().mp(), mp + 1);
  EXPECT_EQ(b.stage().allFragCounter, 0);
}

TEST(FragmentFlight, SentBackBeforeLandingItStillLowersItsCounters) {
  FieldBattle b;
  TokenScript* monster = b.Place(3, TokenType::skeleton, 50, 5);
  b.stage().setInteractiveState(InteractiveState::cardEffectWaiting);  // a card hit flies only once a card is used
  auto* f = CircularFlyingScript::Launch(b.hub().cardAttackFragmentOp, {0, -3}, monster->node().position().xy());
  f->fragEffectTarget = &monster->node();
  f->fragEffectAmount = 4;
  // Stands in for the code that uses a card, which counts its own hits; the fragment lowers this
  // counter when it ends.
  b.stage().cardEffectFragCounter += 1;
  b.h.Step();
  // Returns the fragment after one frame, well before it arrives: both counters must drop, yet the
  // monster keeps its power of 50.
  f->op->DisableThisToPool();
  EXPECT_EQ(b.stage().allFragCounter, 0);
  EXPECT_EQ(b.stage().cardEffectFragCounter, 0);
  EXPECT_EQ(monster->currentTokenData().tokenPower, 50);
}

// Aims an artifact hit of `amount` at `target`.
CircularFlyingScript* ArtifactHit(FieldBattle& b, TokenScript* target, int amount) {
  // The end point is the target's position at launch, while the effect goes through the target
  // node set below.
  auto* f = CircularFlyingScript::Launch(b.hub().artiAttackFragmentOp, {0, 3}, target->node().position().xy());
  f->fragEffectTarget = &target->node();
  f->fragEffectAmount = amount;
  return f;
}

TEST(FragmentTarget, AHitOnAMonsterGoneMeanwhileLandsOnceAndChangesNothing) {
  FieldBattle b;
  b.stage().setStageLv(1);  // no stage-level bonus on the experience
  TokenScript* monster = b.Place(3, TokenType::skeleton, 3, 5);
  ArtifactHit(b, monster, 10);
  b.h.Step(2);
  // Removes the monster while the hit is on its way. The experience still comes from its last
  // power, min(3, 10) = 3.
  monster->DisableThis();
  // A second monster shows that the orphaned hit is not passed on to someone else.
  TokenScript* bystander = b.Place(8, TokenType::skeleton, 3, 5);
  const float stored = b.status().expStorage;
  b.Settle();
  EXPECT_EQ(b.stage().allFragCounter, 0);
  EXPECT_FLOAT_EQ(b.status().expStorage - stored, 3);  // min(its last power, 10)
  EXPECT_EQ(bystander->currentTokenData().tokenPower, 3);
  EXPECT_FALSE(monster->isOnField());
}

TEST(FragmentTarget, AHitWhoseTargetElementWasReusedSparesTheNewToken) {
  FieldBattle b;
  TokenScript* monster = b.Place(3, TokenType::skeleton, 3, 5);
  ArtifactHit(b, monster, 10);
  b.h.Step(2);
  // With true the power is set rather than changed, so 0 removes the monster and frees its element
  // for reuse.
  monster->ChangePower(true, 0);
  TokenScript* reused = nullptr;
  // Places golems until the pool hands out the very element the hit is aimed at, which may take
  // several slots.
  for (int slot = 0; slot < 16 && reused != monster; ++slot)
    if (b.slot(slot)->isFree()) reused = b.Place(slot, TokenType::golem, 20, 5);
  ASSERT_EQ(reused, monster);
  b.Settle();
  EXPECT_EQ(b.stage().allFragCounter, 0);
  EXPECT_TRUE(reused->isOnField());
  // The golem's unbroken shield matters as much as its power, since a hit that did arrive would
  // break the shield first and leave the power at 20.
  EXPECT_TRUE(reused->isHavingShield());
  EXPECT_EQ(reused->currentTokenData().tokenPower, 20);
}

TEST(FragmentTarget, ACardHitOnAMonsterKilledMidFlightStillCountsDown) {
  FieldBattle b;
  TokenScript* monster = b.Place(3, TokenType::skeleton, 3, 5);
  b.stage().setInteractiveState(InteractiveState::cardEffectWaiting);  // a card hit flies only once a card is used
  auto* f = CircularFlyingScript::Launch(b.hub().cardAttackFragmentOp, {0, -3}, monster->node().position().xy());
  f->fragEffectTarget = &monster->node();
  f->fragEffectAmount = 6;
  f->cardData.minoPower = 6;
  b.stage().cardEffectFragCounter += 1;
  b.h.Step(3);
  // With false the amount is added: 3 - 5 is below 0, so the monster is gone before the card hit
  // arrives.
  monster->ChangePower(false, -5);  // killed by something faster
  b.Settle();
  // Settling does not watch this counter, so it needs its own check.
  EXPECT_EQ(b.stage().cardEffectFragCounter, 0);
  EXPECT_EQ(b.stage().allFragCounter, 0);
}

// The first hit of 4 breaks the shield and leaves the power at 2, yet already gives min(2, 4) = 2
// experience. The second hit meets no shield and removes the golem.
TEST(FragmentArrival, ArtifactHitOnAShieldedMonsterBreaksTheShieldAndGivesExperience) {
  FieldBattle b;
  b.stage().setStageLv(1);
  TokenScript* golem = b.Place(3, TokenType::golem, 2, 5);
  const float stored = b.status().expStorage;
  ArtifactHit(b, golem, 4);
  b.Settle();
  EXPECT_TRUE(golem->isOnField());
  EXPECT_FALSE(golem->isHavingShield());
  EXPECT_EQ(golem->currentTokenData().tokenPower, 2);
  EXPECT_FLOAT_EQ(b.status().expStorage - stored, 2);
  ArtifactHit(b, golem, 4);
  b.Settle();
  EXPECT_FALSE(golem->isOnField());
}

TEST(FragmentArrival, EachKindActsOnThePlayerWhenItLands) {
  struct Case {
    const char* name;
    // A pointer to member names the pool without tying it to one hub, since each case starts its
    // own battle.
    ObjectPooler* TotalManager::*pool;
    int amount;
  };
  const Case cases[] = {{"mana", &TotalManager::manaFragmentOp, 0},
                        {"tokenAttack", &TotalManager::tokenAttackFragmentOp, 4},
                        {"tokenAttackThroughArmour", &TotalManager::tokenAttackFragmentOp, 7},
                        {"heal", &TotalManager::healFragOp, 3},
                        {"emptyMana", &TotalManager::emptyManaFragmentOp, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FieldBattle b;
    StatusManager& s = b.status();
    b.stage().setStageLv(1);
    // Five HP below the maximum leaves room for the whole heal of 3. Five armour absorbs the
    // attack of 4, while the attack of 7 uses it up and takes the other 2 from HP.
    s.setHp(s.maxHp() - 5);
    s.setAp(5);
    const int hp = s.hp(), mp = s.mp(), ap = s.ap();
    const float stored = s.expStorage, expMax = s.expMax;
    // Every kind flies to the HP label here; the pool it comes from decides what it does on
    // landing.
    auto* f = CircularFlyingScript::Launch(b.hub().*c.pool, {0, 0}, s.hpTextViewer->position().xy());
    f->fragEffectAmount = c.amount;
    b.Settle();
    const std::string kind = c.name;
    if (kind == "mana") {
      EXPECT_EQ(s.mp(), mp + 1);
    }
    if (kind == "tokenAttack") {
      EXPECT_EQ(s.ap(), ap - 4);
      EXPECT_EQ(s.hp(), hp);
    }
    if (kind == "tokenAttackThroughArmour") {
      EXPECT_EQ(s.ap(), 0);
      EXPECT_EQ(s.hp(), hp - 2);
    }
    if (kind == "heal") {
      EXPECT_EQ(s.hp(), hp + 3);
    }
    if (kind == "emptyMana") {
      // Each unit is worth 2% of the experience maximum as read before the landing, so an amount
      // of 5 gives 10%.
      EXPECT_NEAR(s.expStorage - stored, expMax * 0.02f * 5, 1e-4f);
    }
    EXPECT_EQ(b.stage().allFragCounter, 0);
  }
}

// Covers the whole way from launch to token: the fragment hands its slot and level 6 to the
// landing step, which spends one of the three enemies.
TEST(FragmentArrival, ASpawnFragmentPlacesItsMonsterOnItsSlot) {
  FieldBattle b;
  b.stage().setRemainedEnemies(3);
  auto* f = CircularFlyingScript::Launch(b.hub().spawnTokenFragmentOp, {0, 4}, b.slot(10)->node().position().xy());
  f->fragEffectTarget = &b.slot(10)->node();
  f->fragEffectAmount = 6;
  b.Settle();
  ASSERT_NE(b.slot(10)->tokenBelonged, nullptr);
  EXPECT_EQ(b.slot(10)->tokenBelonged->currentTokenData().tokenPower, b.PowerAt(TokenType::skeleton, 6));
  EXPECT_EQ(b.stage().remainedEnemies(), 2);
}

}  // namespace
}  // namespace mino
