/*
 * Calls StageEffector once against each listed opponent and checks what it does to the player, two
 * monsters and a potion. Each case gets its own harness, lets the opening fragments land and
 * clears the field before placing its tokens, so the measured changes come from the call alone.
 */
#include <gtest/gtest.h>

#include "FlowTestKit.h"

namespace mino {
namespace {

using namespace flowtest;

struct EffectorCase {
  VsCharacter opponent;
  int armour;
  int hpBelowMax;
  int armourAfter;
  int hpChange;
  int weakPowerAfter;  // 0: killed
  int strongPowerAfter;
};

TEST(StageEffector, EachOpponentsEveryTurnRuleHitsEveryMonsterAndThePlayer) {
  const EffectorCase cases[] = {
      // betty: 1 damage through the armour, every monster -1 (one at 1 dies).
      {VsCharacter::betty, 3, 0, 2, 0, 0, 4},
      {VsCharacter::betty, 0, 0, 0, -1, 0, 4},
      // dorothy: the player heals 2, every monster +2.
      {VsCharacter::dorothy, 3, 5, 3, 2, 3, 7},
      {VsCharacter::alice, 3, 5, 3, 0, 1, 5},
      {VsCharacter::infi, 0, 5, 0, 0, 1, 5},
  };
  for (const EffectorCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.opponent));
    Harness h;
    StartBattleAndWait(h, 1, c.opponent);
    WaitForFragments(h);
    ClearField(h);
    TokenScript* weak = PlaceToken(h, 0, TokenType::skeleton, 1);
    TokenScript* strong = PlaceToken(h, 6, TokenType::skeleton, 5);
    TokenScript* potion = PlaceToken(h, 9, TokenType::potion, 3);
    StatusManager& status = Status(h);
    // Betty's 1 damage takes armour from 3 to 2, or 1 hp when there is no armour. Being 5 below
    // the maximum leaves room for dorothy's heal of 2.
    status.setAp(c.armour);
    status.setHp(status.maxHp() - c.hpBelowMax);
    const int hp = status.hp();
    const int kills = Stage(h).enemyKillCount;

    Stage(h).StageEffector();

    EXPECT_EQ(status.ap(), c.armourAfter);
    EXPECT_EQ(status.hp() - hp, c.hpChange);
    if (c.weakPowerAfter == 0) {
      EXPECT_FALSE(weak->isOnField());
      EXPECT_EQ(Stage(h).enemyKillCount, kills + 1);
    } else {
      EXPECT_EQ(weak->currentTokenData().tokenPower, c.weakPowerAfter);
    }
    EXPECT_EQ(strong->currentTokenData().tokenPower, c.strongPowerAfter);
    EXPECT_EQ(potion->currentTokenData().tokenPower, 3);  // not a monster
    // Fragments sent out by the call have to land before the counter can be expected to read zero.
    WaitForFragments(h);
    EXPECT_EQ(Stage(h).allFragCounter, 0);
  }
}

}  // namespace
}  // namespace mino
