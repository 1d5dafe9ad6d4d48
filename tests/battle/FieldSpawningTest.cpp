/*
 * Builds battles through the shared fixture and checks how items, monsters and bosses get onto the
 * 4 by 4 field and off it again. A spawn step puts items on their slots at once, but sends
 * monsters and the full-field strike as fragments, so tests look at those before a frame runs and
 * then let them land. Other tests skip the flight and call the landing step directly. The number
 * of enemies still to come links the two halves: it limits what a step sends, and a landing
 * normally spends one of it, so tests set it before acting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "FieldTestKit.h"
#include "run/MenuManager.h"
#include "scene/FieldBuilder.h"
#include "support/CaseName.h"

namespace mino {
namespace {

using namespace fieldtest;

constexpr float kUnit = 192;  // interface units per world unit

// Slot i sits in column i % 4 and row i / 4, with y falling from row to row. Slot 6, for example,
// is column 2 of row 1: two pitches right of slot 0 and one below it.
TEST(FieldGeometry, SlotsRunRowByRowFromTheTopLeftAndTheRectangleCoversThem) {
  FieldBattle b;
  TokenManager& tm = b.tm();
  ASSERT_EQ(tm.fieldSlots.size(), 16u);
  const float pitch = FieldBuilder::slotPitch / kUnit;
  EXPECT_NEAR(tm.fieldSize, pitch, 1e-5f);
  const Vec2 first = b.slot(0)->node().position().xy();
  for (int i = 0; i < 16; ++i) {
    const Vec2 p = b.slot(i)->node().position().xy();
    EXPECT_NEAR(p.x, first.x + static_cast<float>(i % 4) * pitch, 1e-4f) << "slot " << i;
    EXPECT_NEAR(p.y, first.y - static_cast<float>(i / 4) * pitch, 1e-4f) << "slot " << i;
  }
  // The field is four pitches wide and high, so each edge lies two pitches from the centre.
  const Vec2 centre = tm.fullField->position().xy();
  EXPECT_NEAR(centre.y, FieldBuilder::fieldCentreY / kUnit, 1e-4f);
  EXPECT_NEAR(tm.FullfieldMin.x, centre.x - 2 * pitch, 1e-4f);
  EXPECT_NEAR(tm.FullfieldMin.y, centre.y - 2 * pitch, 1e-4f);
  EXPECT_NEAR(tm.FullfieldMax.x, centre.x + 2 * pitch, 1e-4f);
  EXPECT_NEAR(tm.FullfieldMax.y, centre.y + 2 * pitch, 1e-4f);
}

// One spawn step on a prepared field.
struct SpawnCase {
  const char* name;
  VsCharacter vs;
  int freeSlots;   // the rest of the field holds long-lived skeletons
  int remained;    // enemies still to come
  int items;       // potions and traps placed
  bool strike;     // the player is struck for a full field
  // Inclusive bounds, because the number of spawns is partly drawn. Equal bounds pin it where the
  // state of the field leaves no choice.
  int minSpawns, maxSpawns;
};

class SpawnStep : public ::testing::TestWithParam<SpawnCase> {};

// Makes one spawn step and inspects its fragments while they are still in the air, then lands them
// and counts the tokens.
TEST_P(SpawnStep, PlacesItemsThenStrikesOrSpawns) {
  const SpawnCase& c = GetParam();
  FieldBattle b(c.vs);
  TokenManager& tm = b.tm();
  // Fills from slot 15 downwards, so the free slots are the lowest ones: with 2 free, slots 15 to
  // 2 are taken. Skeletons are used so that the later count of potions and traps sees just what
  // the step placed.
  for (int i = 0; i < 16 - c.freeSlots; ++i) b.Place(15 - i, TokenType::skeleton, 5, 9);
  b.stage().setRemainedEnemies(c.remained);
  const float potionBefore = tm.potionBuffer, trapBefore = tm.trapBuffer;
  const float lv = b.stage().stageLv();

  tm.MakeEnemiesByStageLv();

  EXPECT_EQ(b.TokensOfKind(TokenType::potion) + b.TokensOfKind(TokenType::trap), c.items);
  const auto strikes = b.Flying(b.hub().tokenAttackFragmentOp);
  ASSERT_EQ(strikes.size(), c.strike ? 1u : 0u);
  if (c.strike) {
    // The strike carries the stage level with its fraction cut off.
    EXPECT_EQ(strikes[0]->fragEffectAmount, static_cast<int>(lv));
  }
  const auto spawns = b.Flying(b.hub().spawnTokenFragmentOp);
  EXPECT_GE(static_cast<int>(spawns.size()), c.minSpawns);
  EXPECT_LE(static_cast<int>(spawns.size()), c.maxSpawns);
  std::set<Node*> targets;
  for (CircularFlyingScript* f : spawns) {
    ASSERT_NE(f->fragEffectTarget, nullptr);
    // No frame has run since the step, so a slot that has just received an item already counts as
    // taken here.
    EXPECT_TRUE(f->fragEffectTarget->GetBehaviour<FieldSlotScript>()->isFree()) << "aims at a taken slot";
    targets.insert(f->fragEffectTarget);
    // Both bounds are truncated like the drawn amount. At stage level 6.5 they would be 4 (from
    // 4.8) and 12 (from 12.1); at low levels the minimum of 3 takes over.
    EXPECT_GE(f->fragEffectAmount, static_cast<int>(std::max(3.f, 1.2f * lv - 3)));
    EXPECT_LE(f->fragEffectAmount, static_cast<int>(3 + 1.4f * lv));
  }
  // The set merges equal targets, so a slot chosen twice makes it smaller than the list of spawns.
  EXPECT_EQ(targets.size(), spawns.size()) << "two spawns of one step aim at the same slot";
  if (c.remained < 1) {
    EXPECT_EQ(tm.potionBuffer, potionBefore);
    EXPECT_EQ(tm.trapBuffer, trapBefore);
  }

  // Whatever happened, every fragment lands and the counter is back at 0.
  b.Armour();
  // The armour given just before absorbs a strike that lands here, so the player's HP is not
  // touched.
  b.Settle();
  EXPECT_EQ(b.stage().allFragCounter, 0);
  // A strike adds no token. With two free slots the sum is 14 standing, 1 item and 1 spawn, which
  // fills all 16.
  EXPECT_EQ(b.TokensOnField(), std::min(16, 16 - c.freeSlots + c.items + static_cast<int>(spawns.size())));
}

// The first two cases show that nothing happens without enemies to come or on a field already
// full. With one free slot, alice's item fills the field and brings the strike, while carrol's
// does not; on an open field carrol places two items instead of one. A single remaining enemy
// holds the spawns to one.
INSTANTIATE_TEST_SUITE_P(
    FieldStates, SpawnStep,
    ::testing::Values(SpawnCase{"noEnemyLeft", VsCharacter::alice, 16, 0, 0, false, 0, 0},
                      SpawnCase{"fullBeforeTheItem", VsCharacter::alice, 0, 5, 0, false, 0, 0},
                      SpawnCase{"itemTakesTheLastSlot", VsCharacter::alice, 1, 5, 1, true, 0, 0},
                      SpawnCase{"carrolWithOneFreeSlot", VsCharacter::carrol, 1, 5, 1, false, 0, 0},
                      SpawnCase{"carrolOnAnOpenField", VsCharacter::carrol, 16, 5, 2, false, 1, 3},
                      SpawnCase{"oneSlotLeftAfterTheItem", VsCharacter::alice, 2, 5, 1, false, 1, 1},
                      SpawnCase{"lastEnemyToCome", VsCharacter::alice, 16, 1, 1, false, 1, 1},
                      SpawnCase{"openField", VsCharacter::alice, 16, 10, 1, false, 1, 3}),
    CaseName());

// Comparing the whole set fails in both directions: when a step sends 0 or 4 monsters, and when 1,
// 2 or 3 never comes up in 40 rounds.
TEST(SpawnStep, NeverSendsMoreThanThreeMonstersAndUsesTheWholeRange) {
  FieldBattle b;
  std::set<int> counts;
  for (int round = 0; round < 40; ++round) {
    // Landed spawns use up enemies, and a low remainder would cap the next count, so each round
    // starts again from 20.
    b.stage().setRemainedEnemies(20);
    b.tm().MakeEnemiesByStageLv();
    counts.insert(static_cast<int>(b.Flying(b.hub().spawnTokenFragmentOp).size()));
    b.Armour();
    b.Settle();
    b.Clear();
  }
  EXPECT_EQ(counts, (std::set<int>{1, 2, 3}));
}

// The item weights after one draw, forced either way by the weights themselves.
struct WeightCase {
  const char* name;
  // A weight of a million against 1 makes the draw all but certain without touching the random
  // source.
  float potion, trap;
  bool belt;
  TokenType item;
  float potionAfter, trapAfter;
};

// The drawn kind's weight drops, to 10 for a potion or 20 for a trap, while the other kind's rises
// from 1. After a trap the potion weight goes to 1.25, or to 1.75 with the belt.
TEST(ItemDraw, WeightsMoveAfterEachItem) {
  const WeightCase cases[] = {
      {"potion", 1e6f, 1, false, TokenType::potion, 10, 1.2f},
      {"trap", 1, 1e6f, false, TokenType::trap, 1.25f, 20},
      {"trapWithPotionBelt", 1, 1e6f, true, TokenType::trap, 1.75f, 20},
  };
  for (const WeightCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new battle for each case keeps the belt and the moved weights out of the next one.
    FieldBattle b;
    if (c.belt) b.Own(ArtifactCode::potionBelt);
    b.tm().potionBuffer = c.potion;
    b.tm().trapBuffer = c.trap;
    // With no enemy to come the step would leave both weights as they are.
    b.stage().setRemainedEnemies(5);
    b.tm().MakeEnemiesByStageLv();
    EXPECT_EQ(b.TokensOfKind(c.item), 1);
    EXPECT_NEAR(b.tm().potionBuffer, c.potionAfter, 1e-4f);
    EXPECT_NEAR(b.tm().trapBuffer, c.trapAfter, 1e-4f);
  }
}

TEST(ItemDraw, ItemLevelsFollowTheStageLevel) {
  FieldBattle b;
  b.stage().setStageLv(6.5f);
  for (int round = 0; round < 30; ++round) {
    b.stage().setRemainedEnemies(5);
    b.tm().MakeEnemiesByStageLv();
    for (FieldSlotScript* s : b.tm().fieldSlots) {
      TokenScript* t = s->tokenBelonged;
      if (!t || t->currentClass == TokenClass::monster) continue;
      // The level is drawn in [5.5, 8.5] and truncated: 5 to 8, times the kind's multiplier.
      const TokenType kind = t->currentTokenData().tokenType;
      // Power depends on kind as well as level, so the bounds are worked out for the kind found on
      // the slot.
      EXPECT_GE(t->currentTokenData().tokenPower, b.PowerAt(kind, 5));
      EXPECT_LE(t->currentTokenData().tokenPower, b.PowerAt(kind, 8));
    }
    // The first clearing removes the items, the second the monsters that land while settling. The
    // next round then checks fresh items on an empty field.
    b.Clear();
    b.Armour();
    b.Settle();
    b.Clear();
  }
}

TEST(SpawnLanding, AMonsterAppearsAndOneEnemyIsSpent) {
  FieldBattle b;
  b.stage().setRemainedEnemies(4);
  // Lands a level 7 spawn directly, with no fragment in flight.
  b.tm().SpawnTokenFromFragment(&b.slot(6)->node(), 7);
  TokenScript* t = b.slot(6)->tokenBelonged;
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->currentClass, TokenClass::monster);
  // Slot and token refer to each other, and both links have to agree after a landing.
  EXPECT_EQ(t->currentTokenData().positionSlot, b.slot(6));
  EXPECT_EQ(t->currentTokenData().tokenType, TokenType::skeleton);  // floor 1: skeletons only
  EXPECT_EQ(t->currentTokenData().tokenPower, b.PowerAt(TokenType::skeleton, 7));
  EXPECT_EQ(b.stage().remainedEnemies(), 3);
}

// A slot that was free at launch may be taken on arrival. The monster is then placed elsewhere,
// giving two tokens with the trap, and still costs one enemy.
TEST(SpawnLanding, ASlotTakenWhileTheSpawnFlewSendsItToAnotherFreeSlot) {
  FieldBattle b;
  b.stage().setRemainedEnemies(4);
  TokenScript* first = b.Place(6, TokenType::trap);
  b.tm().SpawnTokenFromFragment(&b.slot(6)->node(), 5);
  EXPECT_EQ(b.slot(6)->tokenBelonged, first) << "the standing token was pushed off its slot";
  EXPECT_EQ(b.TokensOnField(), 2);
  EXPECT_EQ(b.stage().remainedEnemies(), 3);
}

TEST(SpawnLanding, AFullFieldKeepsTheEnemyForLater) {
  FieldBattle b;
  // Traps fill the field because floor 1 spawns skeletons: a skeleton count of 0 then proves that
  // nothing was placed.
  for (int i = 0; i < 16; ++i) b.Place(i, TokenType::trap);
  b.stage().setRemainedEnemies(4);
  b.tm().SpawnTokenFromFragment(&b.slot(3)->node(), 5);
  EXPECT_EQ(b.stage().remainedEnemies(), 4);
  EXPECT_EQ(b.TokensOfKind(TokenType::skeleton), 0);
}

TEST(SpawnLanding, TheLastBossBattleNeverRunsOutOfSpawns) {
  const int top = BattleLauncher::TopFloor(VsCharacter::alice);
  FieldBattle b(VsCharacter::alice, top);
  // In an ordinary battle the landing would lower the count, so the checks below mean something
  // only on the last boss's floor.
  ASSERT_EQ(b.stage().currentMapType(), MapButtonDataClass::MapButtonType::lastBoss);
  const int before = b.stage().remainedEnemies();
  b.tm().SpawnTokenFromFragment(&b.slot(0)->node(), 5);
  EXPECT_EQ(b.stage().remainedEnemies(), before);
  EXPECT_NE(b.slot(0)->tokenBelonged, nullptr);
}

// The floors tested sit on both sides of each change of band: up to 3, 4 to 7, 8 to 11, and from
// 12. Repeated draws are needed because the kinds in the upper bands are random.
TEST(AbleTokens, TheFloorDecidesTheMonsterKinds) {
  FieldBattle b;
  MenuManager& menu = *b.hub().menuManager;
  const std::set<TokenType> six = {TokenType::skeleton, TokenType::beast, TokenType::golem,
                                   TokenType::necromancer, TokenType::slime, TokenType::ghost};
  bool skeletonLeftOut = false;
  for (int floor : {1, 3, 4, 7, 8, 11, 12, 20}) {
    for (int draw = 0; draw < 12; ++draw) {
      SCOPED_TRACE(floor);
      menu.currentRealFloor = floor;
      b.tm().SetAbleTokenList();
      const auto& list = b.tm().ableTokenList;
      for (TokenType t : list) EXPECT_TRUE(six.contains(t));
      if (floor <= 3) {
        EXPECT_EQ(list, std::vector<TokenType>{TokenType::skeleton});
      } else if (floor <= 7) {
        // Just the first entry is drawn here, and it may be a skeleton too.
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[1], TokenType::skeleton);
        EXPECT_EQ(list[2], TokenType::skeleton);
      } else if (floor <= 11) {
        ASSERT_EQ(list.size(), 3u);
        EXPECT_NE(list[0], list[1]);
        EXPECT_EQ(list[2], TokenType::skeleton);
      } else {
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(std::set<TokenType>(list.begin(), list.end()).size(), 3u);
        // One list with a skeleton proves nothing, so the flag gathers over all draws on floors 12
        // and 20.
        skeletonLeftOut |= std::find(list.begin(), list.end(), TokenType::skeleton) == list.end();
      }
    }
  }
  EXPECT_TRUE(skeletonLeftOut) << "from floor 12 on the skeleton comes only when the draw keeps it";
}

TEST(BossSpawn, EachOpponentSendsItsOwnBoss) {
  const std::pair<VsCharacter, TokenType> cases[] = {
      {VsCharacter::alice, TokenType::boss_alice},     {VsCharacter::betty, TokenType::boss_betty},
      {VsCharacter::carrol, TokenType::boss_carrol},   {VsCharacter::dorothy, TokenType::boss_dorothy},
      {VsCharacter::ellie, TokenType::boss_ellie},
  };
  for (auto [vs, boss] : cases) {
    SCOPED_TRACE(static_cast<int>(vs));
    FieldBattle b(vs);
    // Starts from true so that the last check shows the spawn itself resetting the flag.
    b.tm().isBossDefeated = true;
    b.tm().SpawnBossTokenFromFragment(&b.slot(9)->node(), 4);
    TokenScript* t = b.tm().currentBoss;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t, b.slot(9)->tokenBelonged);
    EXPECT_EQ(t->currentTokenData().tokenType, boss);
    EXPECT_TRUE(t->isBoss());
    EXPECT_FALSE(b.tm().isBossDefeated);
  }
}

TEST(BossSpawn, TheEndlessRunDrawsAmongAllFiveUniformly) {
  FieldBattle b(VsCharacter::infi);
  std::map<TokenType, int> seen;
  constexpr int draws = 250;
  for (int i = 0; i < draws; ++i) {
    b.tm().SpawnBossTokenFromFragment(&b.slot(0)->node(), 3);
    ++seen[b.tm().currentBoss->currentTokenData().tokenType];
    // Frees slot 0 for the next boss, after the current one's kind has been counted.
    b.Clear();
  }
  ASSERT_EQ(seen.size(), 5u);
  for (auto [type, n] : seen) {
    // 250 draws over five kinds average 50 each, with a standard deviation of about 6.3, so these
    // limits lie nearly four deviations away.
    EXPECT_GT(n, 25) << static_cast<int>(type);
    EXPECT_LT(n, 75) << static_cast<int>(type);
  }
}

TEST(Finders, ResultsAreTheCallersOwn) {
  FieldBattle b;
  TokenScript* a = b.Place(2, TokenType::skeleton);
  TokenScript* boss = b.Place(5, TokenType::boss_betty);
  b.Place(7, TokenType::potion);
  TokenScript* trap = b.Place(9, TokenType::trap);
  const TokenList monsters = b.tm().ReturnAllMonsterToken();
  // A boss counts as a monster; the potion and the trap are left out.
  ASSERT_EQ(monsters.size(), 2);
  EXPECT_EQ(monsters[0], a);
  EXPECT_EQ(monsters[1], boss);
  // A later finder call and a change of the field leave the first result as it was.
  b.Place(12, TokenType::ghost);
  EXPECT_EQ(b.tm().ReturnAllMonsterToken().size(), 3);
  // With a single trap on the field the random pick has one possible result.
  EXPECT_EQ(b.tm().FindRandomTrapToken(), trap);
  EXPECT_EQ(monsters.size(), 2);
  EXPECT_EQ(monsters[1], boss);
}

TEST(Finders, NoMonsterOrTrapGivesNone) {
  FieldBattle b;
  b.Place(1, TokenType::potion);
  EXPECT_EQ(b.tm().FindRandomMonsterToken(), nullptr);
  EXPECT_EQ(b.tm().FindRandomTrapToken(), nullptr);
  EXPECT_TRUE(b.tm().ReturnAllMonsterToken().empty());
}

TEST(FieldClear, EveryTokenLeavesAndEachMonsterCounts) {
  FieldBattle b;
  b.Place(0, TokenType::skeleton);
  b.Place(1, TokenType::golem);
  b.Place(2, TokenType::potion);
  b.Place(3, TokenType::trap);
  const int kills = b.stage().enemyKillCount;
  // Called on the manager directly, because the fixture's Clear puts the kill count back. The
  // skeleton and the golem count, the potion and the trap do not.
  b.tm().FieldClear();
  EXPECT_EQ(b.TokensOnField(), 0);
  EXPECT_EQ(b.stage().enemyKillCount, kills + 2);
  EXPECT_EQ(b.tm().tokenOp->enabledList.size(), 0u);
}

TEST(FullFieldStrike, FliesFromTheFieldAndLandsOnTheHpLabel) {
  FieldBattle b;
  // Leaves slot 0 as the one free slot; the step's item takes it, and the full field brings the
  // strike.
  for (int i = 1; i < 16; ++i) b.Place(i, TokenType::trap, 1, 9);
  b.stage().setRemainedEnemies(5);
  b.stage().setStageLv(3.8f);
  const int hp = b.status().hp();
  b.tm().MakeEnemiesByStageLv();
  const auto strikes = b.Flying(b.hub().tokenAttackFragmentOp);
  ASSERT_EQ(strikes.size(), 1u);
  EXPECT_EQ(strikes[0]->startPos, b.tm().node().position().xy());
  EXPECT_EQ(strikes[0]->endPos, b.status().hpTextViewer->position().xy());
  b.Settle();
  EXPECT_EQ(b.stage().allFragCounter, 0);
  // No armour was given, so the strike reaches HP: level 3.8 is cut to 3.
  EXPECT_EQ(b.status().hp(), hp - 3);
}

}  // namespace
}  // namespace mino
