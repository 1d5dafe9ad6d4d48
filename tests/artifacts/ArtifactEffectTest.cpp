#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "skills/SkillTestKit.h"
#include "text/TranslateManager.h"

namespace mino {
namespace {

using skilltest::SkillBattle;
using A = ArtifactDataClass::ArtifactCode;
using Sp = TetrisCardData::SpecialType;
using skilltest::TokenType;
using skilltest::BadState;

int HandPower(SkillBattle& b) {
  int sum = 0;
  for (HandSlotScript* holder : b.cards().handSlots)
    if (holder->tetrisCardBelonged) sum += holder->tetrisCardBelonged->currentCardData().minoPower;
  return sum;
}

// Each hand card set to 10, so raises read plainly.
void TensInHand(SkillBattle& b) {
  for (size_t i = 0; i < b.cards().handStaticSlots.size(); ++i)
    if (b.HandCard(i)) b.SetCard(i, 10);
}

int CardsInHand(SkillBattle& b) {
  int n = 0;
  for (HandSlotScript* holder : b.cards().handSlots) n += holder->tetrisCardBelonged ? 1 : 0;
  return n;
}

struct EffectCase {
  A code;
  const char* moment;
  std::function<void(SkillBattle&)> arrange;
  std::function<void(ArtifactManager&)> fire;  // the trigger, called `times` times
  int times;
  std::function<void(SkillBattle&)> check;
};

void TurnEnd(ArtifactManager& m) { m.ActivateAllArtifactWhenTurnEnd(); }

std::vector<EffectCase> EffectCases() {
  auto monster = [](int power) { return [power](SkillBattle& b) { b.Place(5, TokenType::skeleton, power); }; };
  auto power = [](SkillBattle& b) { return b.field().fieldSlots[5]->tokenBelonged->currentTokenData().tokenPower; };
  return {
      {A::hoof, "third turn end", monster(20), TurnEnd, 3, [=](SkillBattle& b) { EXPECT_EQ(power(b), 18); }},
      {A::luckyShield, "battle start", {}, [](ArtifactManager& m) { m.ActivateAllArtifactWhenBattleStart(); }, 1,
       [](SkillBattle& b) { EXPECT_EQ(b.status().ap(), 1); }},
      {A::heart, "battle end", [](SkillBattle& b) { b.status().setHp(10); },
       [](ArtifactManager& m) { m.ActivateAllArtifactWhenBattleEnd(); }, 1,
       [](SkillBattle& b) {
         EXPECT_EQ(b.status().hp(), 12);  // 12 % of 10, rounded up
         EXPECT_TRUE(b.FloatingText("+2"));
       }},
      {A::basicAttackHorn, "normal card", monster(9), [](ArtifactManager& m) { m.ActivateAllArtifactWhenCardUse(Sp::normal); },
       1, [=](SkillBattle& b) { EXPECT_EQ(power(b), 8); }},
      {A::howlingTotem, "skill use", TensInHand, [](ArtifactManager& m) { m.ActivateAllArtifactWhenSkillUse(); }, 1,
       [](SkillBattle& b) { EXPECT_EQ(HandPower(b), 12 * CardsInHand(b)); }},
      {A::frostElemental, "asked", [](SkillBattle& b) { b.status().setMp(3); },
       [](ArtifactManager& m) { m.ReturnIsSpecificArtiExist(A::frostElemental); }, 1,
       [](SkillBattle& b) { EXPECT_EQ(b.status().mp(), 5); }},
      {A::counterShield, "damage taken", monster(9), [](ArtifactManager& m) { m.ActivateAllArtifactWhenTakeDamage(); }, 1,
       [=](SkillBattle& b) { EXPECT_EQ(power(b), 7); }},
      {A::thread, "turn end", monster(9), TurnEnd, 1,
       [](SkillBattle& b) {
         EXPECT_NE(b.field().fieldSlots[5]->tokenBelonged->currentTokenData().tokenBadStatus, BadState::empty);
       }},
      {A::burningSkull, "second turn end", monster(9), TurnEnd, 2,
       [=](SkillBattle& b) {
         EXPECT_EQ(b.field().fieldSlots[5]->tokenBelonged->currentTokenData().tokenBadStatus, BadState::fire);
         EXPECT_EQ(power(b), 8);
       }},
      {A::frozenScale, "second turn end", monster(9), TurnEnd, 2,
       [=](SkillBattle& b) {
         EXPECT_EQ(b.field().fieldSlots[5]->tokenBelonged->currentTokenData().tokenBadStatus, BadState::ice);
         EXPECT_EQ(power(b), 8);
       }},
      {A::thunderForge, "second turn end", monster(9), TurnEnd, 2,
       [=](SkillBattle& b) {
         EXPECT_EQ(b.field().fieldSlots[5]->tokenBelonged->currentTokenData().tokenBadStatus, BadState::elec);
         EXPECT_EQ(power(b), 8);
       }},
      {A::moonArrow, "third turn end",
       [](SkillBattle& b) {
         b.Place(5, TokenType::skeleton, 30);
         b.status().setMp(20);
       },
       TurnEnd, 3,
       [=](SkillBattle& b) {
         EXPECT_EQ(power(b), 10);
         EXPECT_EQ(b.status().mp(), 20);  // not spent
       }},
      {A::crystalEmblem, "battle start", [](SkillBattle& b) { b.status().setMp(0); },
       [](ArtifactManager& m) { m.ActivateAllArtifactWhenBattleStart(); }, 1,
       [](SkillBattle& b) { EXPECT_EQ(b.status().mp(), 4); }},
      {A::libra, "asked", [](SkillBattle& b) { b.status().setMp(0); },
       [](ArtifactManager& m) { m.ReturnIsSpecificArtiExist(A::libra); }, 1,
       [](SkillBattle& b) { EXPECT_EQ(b.status().mp(), 2); }},
      {A::wing, "asked", [](SkillBattle& b) { b.status().setMp(0); },
       [](ArtifactManager& m) { m.ReturnIsSpecificArtiExist(A::wing); }, 1,
       [](SkillBattle& b) { EXPECT_EQ(b.status().mp(), 4); }},
      {A::goldenCrown, "third turn end", {}, TurnEnd, 3,
       [](SkillBattle& b) { EXPECT_EQ(b.status().ap(), (b.status().maxHp() * 5 + 99) / 100); }},
      {A::goldShield, "second turn end",
       [](SkillBattle& b) {
         TensInHand(b);
         b.status().setAp(5);
       },
       TurnEnd, 2, [](SkillBattle& b) { EXPECT_EQ(HandPower(b), 10 * CardsInHand(b) + 5); }},
      {A::drunken, "turn end", [](SkillBattle& b) { b.status().setHp(5); }, TurnEnd, 1,
       [](SkillBattle& b) {
         EXPECT_EQ(b.status().hp(), 6);
         EXPECT_TRUE(b.FloatingText("+1"));
       }},
      {A::present, "second skill use", monster(9), [](ArtifactManager& m) { m.ActivateAllArtifactWhenSkillUse(); }, 2,
       [=](SkillBattle& b) { EXPECT_EQ(power(b), 8); }},
      {A::web, "asked", [](SkillBattle& b) { b.field().potionBuffer = 10; }, [](ArtifactManager& m) { m.ReturnIsSpecificArtiExist(A::web); }, 1,
       [](SkillBattle& b) { EXPECT_FLOAT_EQ(b.field().potionBuffer, 50); }},
      {A::bloodShield, "turn end at half hp",
       [](SkillBattle& b) {
         TensInHand(b);
         b.status().setHp(b.status().maxHp() / 2);
       },
       TurnEnd, 1, [](SkillBattle& b) { EXPECT_EQ(HandPower(b), 12 * CardsInHand(b)); }},
      {A::bloodAmulet, "turn end at half hp",
       [](SkillBattle& b) {
         b.status().setMp(0);
         b.status().setHp(b.status().maxHp() / 2);
       },
       TurnEnd, 1, [](SkillBattle& b) { EXPECT_EQ(b.status().mp(), 1); }},
      {A::roundshield, "fifth turn end", monster(9), TurnEnd, 5,
       [](SkillBattle& b) { EXPECT_TRUE(b.field().ReturnAllMonsterToken().empty()); }},
      {A::recycleCircle, "asked", [](SkillBattle& b) { b.status().setHp(5); },
       [](ArtifactManager& m) { m.ReturnIsSpecificArtiExist(A::recycleCircle); }, 1,
       [](SkillBattle& b) { EXPECT_EQ(b.status().hp(), 8); }},
      {A::brilliant, "turn end at 15 mana",
       [](SkillBattle& b) {
         TensInHand(b);
         b.status().setMp(15);
       },
       TurnEnd, 1, [](SkillBattle& b) { EXPECT_EQ(HandPower(b), 12 * CardsInHand(b)); }},
      {A::berserk, "damage taken", TensInHand, [](ArtifactManager& m) { m.ActivateAllArtifactWhenTakeDamage(); }, 1,
       [](SkillBattle& b) { EXPECT_EQ(HandPower(b), 12 * CardsInHand(b)); }},
      {A::monkeyFoot, "divine card", {}, [](ArtifactManager& m) { m.ActivateAllArtifactWhenCardUse(Sp::divine); }, 1,
       [](SkillBattle& b) { EXPECT_EQ(b.status().ap(), 1); }},
      {A::armory, "smash card", TensInHand, [](ArtifactManager& m) { m.ActivateAllArtifactWhenCardUse(Sp::smash); }, 1,
       [](SkillBattle& b) { EXPECT_EQ(HandPower(b), 10 * CardsInHand(b) + 4); }},
      {A::elementaler, "fire card", {}, [](ArtifactManager& m) { m.ActivateAllArtifactWhenCardUse(Sp::fireStrike); }, 1,
       [](SkillBattle& b) { EXPECT_GT(b.status().exp(), 0); }},
  };
}

class ArtifactEffect : public ::testing::TestWithParam<EffectCase> {};

// Each artifact fires at its moment with its effect; the strikes land as fragments.
TEST_P(ArtifactEffect, FiresAtItsMomentWithItsEffect) {
  const EffectCase& c = GetParam();
  SkillBattle b({});
  b.status().setAp(0);
  b.status().setExp(0);
  b.Own(c.code);
  if (c.arrange) c.arrange(b);
  for (int i = 0; i < c.times; ++i) c.fire(*b.hub().artiManager);
  b.Settle();
  c.check(b);
  EXPECT_EQ(b.stage().allFragCounter, 0);
  EXPECT_EQ(b.hub().artiManager->artifactOnFieldList.front()->currentArtiData().artiAmount, 0) << "period reset";
}

INSTANTIATE_TEST_SUITE_P(ByCode, ArtifactEffect, ::testing::ValuesIn(EffectCases()),
                         [](const ::testing::TestParamInfo<EffectCase>& info) {
                           return std::string(NameOf(info.param.code));
                         });

// One turn short of their period, the periodic artifacts have done nothing and show their count.
TEST(ArtifactCounter, PeriodicArtifactsWaitForTheirPeriodAndShowTheCount) {
  struct Case {
    A code;
    int period;
  };
  for (const Case c : {Case{A::hoof, 3}, Case{A::burningSkull, 2}, Case{A::roundshield, 5}, Case{A::goldenCrown, 3}}) {
    SkillBattle b({});
    b.status().setAp(0);
    TokenScript* m = b.Place(5, TokenType::skeleton, 20);
    b.Own(c.code);
    ArtifactSlotScript* slot = b.hub().artiManager->artifactOnFieldList.front();
    for (int i = 1; i < c.period; ++i) b.hub().artiManager->ActivateAllArtifactWhenTurnEnd();
    b.Settle();
    EXPECT_EQ(slot->currentArtiData().artiAmount, c.period - 1) << NameOf(c.code);
    EXPECT_EQ(slot->amountTextViewer->label().text(), std::to_string(c.period - 1));
    EXPECT_TRUE(slot->amountTextViewer->activeSelf());
    EXPECT_EQ(m->currentTokenData().tokenPower, 20) << NameOf(c.code);
    EXPECT_EQ(b.status().ap(), 0);
  }
}

// A period that fills with no monster on the field resets and does nothing.
TEST(ArtifactCounter, APeriodFilledWithNoMonsterResetsQuietly) {
  SkillBattle b({});
  b.Own(A::hoof);
  for (int i = 0; i < 3; ++i) b.hub().artiManager->ActivateAllArtifactWhenTurnEnd();
  EXPECT_EQ(b.stage().allFragCounter, 0);
  EXPECT_EQ(b.hub().artiManager->artifactOnFieldList.front()->currentArtiData().artiAmount, 0);
}

TEST(ArtifactEdges, MoonArrowWithNoManaResetsAndDoesNothing) {
  SkillBattle b({});
  TokenScript* m = b.Place(5, TokenType::skeleton, 9);
  b.status().setMp(0);
  b.Own(A::moonArrow);
  for (int i = 0; i < 3; ++i) b.hub().artiManager->ActivateAllArtifactWhenTurnEnd();
  b.Settle();
  EXPECT_EQ(m->currentTokenData().tokenPower, 9);
  EXPECT_EQ(b.hub().artiManager->artifactOnFieldList.front()->currentArtiData().artiAmount, 0);
}

TEST(ArtifactEdges, HalfHpThresholdsAndTheManaThreshold) {
  struct Case {
    A code;
    int maxHpOdd;  // hp set to maxHp / 2 + this
    int mp;
    bool fires;
  };
  const Case cases[] = {
      {A::bloodAmulet, 1, 0, false},  // one point above half
      {A::bloodShield, 1, 0, false},
      {A::brilliant, 0, 14, false},
      {A::brilliant, 0, 15, true},
  };
  for (const Case& c : cases) {
    SkillBattle b({});
    TensInHand(b);
    b.status().setHp((b.status().maxHp() + 1) / 2 + c.maxHpOdd);
    b.status().setMp(c.mp);
    b.Own(c.code);
    b.hub().artiManager->ActivateAllArtifactWhenTurnEnd();
    const bool fired = HandPower(b) != 10 * CardsInHand(b) || b.status().mp() != c.mp;
    EXPECT_EQ(fired, c.fires) << NameOf(c.code) << " mp " << c.mp;
  }
}

// The round shield never takes a boss off the field: a last boss stays to be defeated.
TEST(ArtifactEdges, RoundshieldPassesOverBosses) {
  SkillBattle b({});
  TokenScript* boss = b.Place(5, TokenType::boss_alice, 20);
  ASSERT_TRUE(boss->isBoss());
  b.Own(A::roundshield);
  for (int i = 0; i < 5; ++i) b.hub().artiManager->ActivateAllArtifactWhenTurnEnd();
  EXPECT_TRUE(boss->isOnField());
  TokenScript* skeleton = b.Place(6, TokenType::skeleton, 5);
  for (int i = 0; i < 5; ++i) b.hub().artiManager->ActivateAllArtifactWhenTurnEnd();
  EXPECT_TRUE(boss->isOnField());
  EXPECT_FALSE(skeleton->isOnField());
  EXPECT_TRUE(b.FloatingText(TranslateManager::GetMiscWord(TranslateManager::MiscWord::assassinate)));
}

// The card-use trigger reads the card's special: monkeyFoot for divine and dexternity only,
// basicAttackHorn for normal only.
TEST(ArtifactTriggers, CardUseFiresBySpecial) {
  struct Case {
    Sp special;
    int armour;
  };
  for (const Case c : {Case{Sp::divine, 1}, Case{Sp::dexternity, 1}, Case{Sp::normal, 0}, Case{Sp::smash, 0}}) {
    SkillBattle b({});
    b.status().setAp(0);
    b.Own(A::monkeyFoot);
    b.hub().artiManager->ActivateAllArtifactWhenCardUse(c.special);
    EXPECT_EQ(b.status().ap(), c.armour) << NameOf(c.special);
  }
}

// Asking fires only the first copy of the artifact.
TEST(ArtifactTriggers, AskingFiresTheFirstCopyOnly) {
  SkillBattle b({});
  b.status().setMp(0);
  b.Own(A::hoof);
  b.Own(A::libra);
  b.Own(A::libra);
  EXPECT_TRUE(b.hub().artiManager->ReturnIsSpecificArtiExist(A::libra));
  EXPECT_EQ(b.status().mp(), 2);
  EXPECT_EQ(b.hub().artiManager->artifactOnFieldList[0]->currentArtiData().artiAmount, 0);  // hoof untouched
}

// Artifacts of one moment stay quiet at every other moment.
TEST(ArtifactTriggers, ArtifactsAtOtherMomentsStayQuiet) {
  SkillBattle b({});
  b.status().setMp(0);
  b.status().setAp(0);
  b.Own(A::crystalEmblem);
  b.Own(A::luckyShield);
  ArtifactManager& m = *b.hub().artiManager;
  m.ActivateAllArtifactWhenTurnEnd();
  m.ActivateAllArtifactWhenSkillUse();
  m.ActivateAllArtifactWhenTakeDamage();
  m.ActivateAllArtifactWhenEnemyKill();
  m.ActivateAllArtifactWhenBattleEnd();
  EXPECT_EQ(b.status().mp(), 0);
  EXPECT_EQ(b.status().ap(), 0);
  m.ActivateAllArtifactWhenBattleStart();
  EXPECT_EQ(b.status().mp(), 4);
  EXPECT_EQ(b.status().ap(), 1);
}

}  // namespace
}  // namespace mino
