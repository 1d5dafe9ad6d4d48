/*
 * Puts artifacts into a SkillBattle and checks what they change, when they act and when they stay
 * quiet. The centre is a table, EffectCases, whose rows hold a state to arrange, a moment to fire
 * and a check. The parameterised test takes a Snapshot after arranging, fires the other trigger
 * walks, demands an equal Snapshot, then fires the row's own moment and runs its check. The tests
 * after it cover what the table can't: counts short of a period, thresholds, bosses, duplicates,
 * texts and the detail panel. Random outcomes are pinned with NextDrawIn shortly before the draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <numeric>
#include <string>
#include <vector>

#include "battle/CircularFlyingScript.h"
#include "battle/ConcentrateHighlighter.h"
#include "battle/CursorScript.h"
#include "core/EnumNames.h"
#include "run/BasePowerUpManager.h"
#include "skills/SkillTestKit.h"
#include "text/TranslateManager.h"

namespace mino {
namespace {

using skilltest::SkillBattle;
using A = ArtifactDataClass::ArtifactCode;
using Sp = TetrisCardData::SpecialType;
using skilltest::TokenType;
using skilltest::BadState;
using skilltest::Code;

// Empty holders add nothing, so an empty hand gives 0. Rows compare this sum with a multiple of
// CardsInHand, which keeps them independent of how many cards were dealt: with five cards of 10
// and a raise of 2, both sides are 60.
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

// When an artifact acts. The trigger walks are the moments the battle announces; `asked` is a
// rule asking whether the artifact is owned (the asking fires it and that is its effect); `rule`
// is a rule whose own numbers change while the artifact is owned; `never` has no effect anywhere
// and is never offered.
enum class Moment { battleStart, battleEnd, turnEnd, cardUse, skillUse, takeDamage, enemyKill, asked, rule, never };

// One row of the table. arrange may be empty and is then skipped; check may be empty just for
// Moment::never, where the test compares snapshots instead of calling it. fire has to be set,
// since calling an empty std::function throws.
struct EffectCase {
  A code;
  Moment moment;
  const char* what;  // the moment and the effect, in words
  std::function<void(SkillBattle&)> arrange;
  std::function<void(SkillBattle&)> fire;  // the moment, `times` times
  int times;
  std::function<void(SkillBattle&)> check;
};

void PrintTo(const EffectCase& c, std::ostream* os) { *os << NameOf(c.code) << ": " << c.what; }

// Everything an artifact could touch, to show that it stayed quiet.
struct Snapshot {
  int hp, maxHp, mp, ap, lv;
  float exp, potionBuffer, trapBuffer;
  std::vector<int> hand;
  std::vector<std::array<int, 3>> field;  // power, turns, status per slot (-1: empty)
  int counter, frags;
  size_t flashes, texts;
  uint64_t randomState;  // a chance drawn (even one that came out as nothing) is an artifact acting
  // Member-wise, floats included and without tolerance: an artifact that did nothing leaves these
  // values untouched, so exact equality is what the quiet checks need.
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(SkillBattle& b) {
  // Needs at least one owned artifact, because front() of an empty list is undefined; callers
  // therefore call Own first. It copies values, so a later change of the battle doesn't alter an
  // earlier snapshot.
  Snapshot s{b.status().hp(), b.status().maxHp(), b.status().mp(), b.status().ap(), b.status().lv(), b.status().exp(),
             b.tm().potionBuffer, b.tm().trapBuffer, {}, {},
             b.hub().artiManager->artifactOnFieldList.front()->currentArtiData().artiAmount, b.stage().allFragCounter,
             b.Flashes(), b.hub().textAlarmOp->enabledList.size(), b.h.scene().random.state()};
  for (HandSlotScript* holder : b.cards().handSlots)
    s.hand.push_back(holder->tetrisCardBelonged ? holder->tetrisCardBelonged->currentCardData().minoPower : -1);
  for (FieldSlotScript* slot : b.tm().fieldSlots) {
    const TokenScript* t = slot->tokenBelonged;
    const TokenDataStruct d = t ? t->currentTokenData() : TokenDataStruct{};
    s.field.push_back(t ? std::array<int, 3>{d.tokenPower, d.remainedTurn, static_cast<int>(d.tokenBadStatus)}
                        : std::array<int, 3>{-1, -1, -1});
  }
  return s;
}

constexpr Sp kEverySpecial[] = {Sp::normal, Sp::doubleMana, Sp::fireStrike, Sp::iceStrike, Sp::elecStrike, Sp::knockBack,
                                Sp::dexternity, Sp::smash, Sp::guardCrash, Sp::divine, Sp::protect, Sp::heal};

// Every trigger walk but the artifact's own moment (a card-use artifact's specials are a table
// of their own below).
void FireEveryOtherMoment(ArtifactManager& m, Moment own) {
  // With asked, rule or never as own, none of the comparisons match and all seven walks run. With
  // cardUse the whole loop over specials is left out, not just the special that fires.
  if (own != Moment::battleStart) m.ActivateAllArtifactWhenBattleStart();
  if (own != Moment::battleEnd) m.ActivateAllArtifactWhenBattleEnd();
  if (own != Moment::turnEnd) m.ActivateAllArtifactWhenTurnEnd();
  if (own != Moment::cardUse)
    for (Sp special : kEverySpecial) m.ActivateAllArtifactWhenCardUse(special);
  if (own != Moment::skillUse) m.ActivateAllArtifactWhenSkillUse();
  if (own != Moment::takeDamage) m.ActivateAllArtifactWhenTakeDamage();
  if (own != Moment::enemyKill) m.ActivateAllArtifactWhenEnemyKill();
}

// Wraps a walk in a closure that a row's fire can hold. It fits walks without an argument; the
// card-use walk needs its special and so has CardUse.
auto Trigger(void (ArtifactManager::*walk)()) {
  return [walk](SkillBattle& b) { (b.hub().artiManager->*walk)(); };
}
auto CardUse(Sp special) {
  return [special](SkillBattle& b) { b.hub().artiManager->ActivateAllArtifactWhenCardUse(special); };
}
// Expects true even for artifacts without an effect: the answer says the artifact is owned, not
// that it did something.
auto Ask(A code) {
  return [code](SkillBattle& b) { EXPECT_TRUE(b.hub().artiManager->ReturnIsSpecificArtiExist(code)); };
}
const auto TurnEnd = Trigger(&ArtifactManager::ActivateAllArtifactWhenTurnEnd);
const auto SkillUse = Trigger(&ArtifactManager::ActivateAllArtifactWhenSkillUse);
const auto TakeDamage = Trigger(&ArtifactManager::ActivateAllArtifactWhenTakeDamage);

TokenScript* Slot5(SkillBattle& b) { return b.tm().fieldSlots[5]->tokenBelonged; }
// Dereferences Slot5 unchecked, so it fits rows whose monster outlives the strike. The roundshield
// row, which removes its monster, reads the list of monsters instead.
int Power5(SkillBattle& b) { return Slot5(b)->currentTokenData().tokenPower; }

// Returns a closure, so a row can name it directly as its arrange; a row that sets up more calls
// it at once, as in Monster(1, BadState::ice)(b). The status is applied after placing, and empty
// skips that call.
auto Monster(int power, BadState status = BadState::empty) {
  return [power, status](SkillBattle& b) {
    TokenScript* t = b.Place(5, TokenType::skeleton, power);
    if (status != BadState::empty) t->ChangeBadStatus(status);
  };
}

// A plain maximum: no run bonus, no power-up, so the artifact's part reads alone.
void PlainMaximum(SkillBattle& b) {
  // Without these zeros the expected 20 + 3 and 20 + 17 at level 2 would also contain the run's
  // and the power-up's share.
  b.status().setMaxHpAdder(0);
  b.hub().basePowerManager->initialHp = 0;
}

// A card-attack hit of `special` for `amount` landing on the monster on slot 5 in the next frame,
// with the hit's own draw in [drawLo, drawHi).
void CardHitOnSlot5(SkillBattle& b, Sp special, int amount, float drawLo, float drawHi) {
  // Builds the flying fragment by hand instead of playing a card, so the amount and special are
  // exact. With count at 0.99 and a speed of 1000, a single Step finishes the flight.
  auto* f = CircularFlyingScript::Launch(b.hub().cardAttackFragmentOp, {0, -3}, Slot5(b)->node().position().xy());
  f->fragEffectTarget = &Slot5(b)->node();
  f->fragEffectAmount = amount;
  f->cardData.special = special;
  f->count = 0.99f;
  f->speed = 1000;
  // The counter is raised here because the launch bypasses the play of a card; ArtifactEffect
  // later expects it back at 0, so the landing has to lower it.
  b.stage().cardEffectFragCounter += 1;
  b.NextDrawIn(drawLo, drawHi);
  b.h.Step();
  // A failed ASSERT leaves this helper, not the calling test, so the row's check still runs
  // afterwards.
  ASSERT_TRUE(f->hasLanded());
}

std::vector<EffectCase> EffectCases() {
  // The expected numbers follow from starting level 1. A strike of 66 % is rounded up to 1 (9 to
  // 8), one of 150 % to 2 (9 to 7), and twice the level takes 20 to 18. A row that depends on
  // another level sets it itself. goldenCrown's (maxHp * 5 + 99) / 100 is 5 % rounded up in whole
  // numbers: 20 gives 1, 21 gives 2.
  return {
      {A::hoof, Moment::turnEnd, "every third turn end, a strike of twice the level", Monster(20), TurnEnd, 3,
       [](SkillBattle& b) { EXPECT_EQ(Power5(b), 18); }},
      {A::luckyShield, Moment::battleStart, "armour of the level", {},
       Trigger(&ArtifactManager::ActivateAllArtifactWhenBattleStart), 1, [](SkillBattle& b) { EXPECT_EQ(b.status().ap(), 1); }},
      {A::heart, Moment::battleEnd, "heals 12 % of hp, rounded up", [](SkillBattle& b) { b.status().setHp(10); },
       Trigger(&ArtifactManager::ActivateAllArtifactWhenBattleEnd), 1,
       [](SkillBattle& b) {
         // 12 % of 10 is 1.2; rounded up, the heal is 2 and hp ends at 12, where rounding down
         // would give 11.
         EXPECT_EQ(b.status().hp(), 12);
         EXPECT_TRUE(b.FloatingText("+2"));
       }},
      {A::basicAttackHorn, Moment::cardUse, "a normal card: a strike of 66 % of the level", Monster(9),
       CardUse(Sp::normal), 1, [](SkillBattle& b) { EXPECT_EQ(Power5(b), 8); }},
      {A::howlingTotem, Moment::skillUse, "every hand card +2", TensInHand, SkillUse, 1,
       [](SkillBattle& b) { EXPECT_EQ(HandPower(b), 12 * CardsInHand(b)); }},
      {A::clover, Moment::rule, "the maximum hp, +15 % of the running value", PlainMaximum,
       [](SkillBattle& b) { b.status().setLv(2); }, 1, [](SkillBattle& b) { EXPECT_EQ(b.status().maxHp(), 20 + 3); }},
      {A::frostElemental, Moment::asked, "a frozen monster dies: 2 mana besides the kill's",
       [](SkillBattle& b) {
         // Power 1 less 5 is below zero, so the monster dies. From 3 mana, the artifact adds 2 and
         // the kill 1, which makes 6.
         Monster(1, BadState::ice)(b);
         b.status().setMp(3);
       },
       [](SkillBattle& b) { Slot5(b)->ChangePower(false, -5); }, 1,
       [](SkillBattle& b) { EXPECT_EQ(b.status().mp(), 3 + 2 + 1); }},
      {A::amberElemental, Moment::rule, "a burn tick takes 3 instead of 1", Monster(10, BadState::fire),
       [](SkillBattle& b) { Slot5(b)->TakeOneTurn(); }, 1,
       [](SkillBattle& b) {
         EXPECT_EQ(Power5(b), 7);
         EXPECT_TRUE(b.FloatingText("3"));
       }},
      {A::sparkElemental, Moment::rule, "an elec tick holds the count at a draw in [0.5, 0.75)",
       Monster(10, BadState::elec),
       [](SkillBattle& b) {
         // The status text promises a 50 % chance to stop. The band starts right at 0.5, so a
         // count that still reads 5 comes from the artifact's wider chance.
         b.NextDrawIn(0.5f, 0.75f);
         Slot5(b)->TakeOneTurn();
       },
       1, [](SkillBattle& b) { EXPECT_EQ(Slot5(b)->currentTokenData().remainedTurn, 5); }},
      {A::counterShield, Moment::takeDamage, "a strike of 150 % of the level", Monster(9), TakeDamage, 1,
       [](SkillBattle& b) { EXPECT_EQ(Power5(b), 7); }},
      {A::thread, Moment::turnEnd, "a random status on a random monster", Monster(9), TurnEnd, 1,
       [](SkillBattle& b) { EXPECT_NE(Slot5(b)->currentTokenData().tokenBadStatus, BadState::empty); }},
      {A::burningSkull, Moment::turnEnd, "every second turn end, fire and a strike of the level", Monster(9), TurnEnd, 2,
       [](SkillBattle& b) {
         // 9 less the level's 1 is 8. The walk is fired on its own, without the tokens' turn, so
         // no burn tick of the new fire is in the number.
         EXPECT_EQ(Slot5(b)->currentTokenData().tokenBadStatus, BadState::fire);
         EXPECT_EQ(Power5(b), 8);
       }},
      {A::frozenScale, Moment::turnEnd, "every second turn end, ice and a strike of the level", Monster(9), TurnEnd, 2,
       [](SkillBattle& b) {
         EXPECT_EQ(Slot5(b)->currentTokenData().tokenBadStatus, BadState::ice);
         EXPECT_EQ(Power5(b), 8);
       }},
      {A::thunderForge, Moment::turnEnd, "every second turn end, elec and a strike of the level", Monster(9), TurnEnd, 2,
       [](SkillBattle& b) {
         EXPECT_EQ(Slot5(b)->currentTokenData().tokenBadStatus, BadState::elec);
         EXPECT_EQ(Power5(b), 8);
       }},
      {A::potionBelt, Moment::rule, "an item draw that gives a trap raises the potion weight by a further 1.4",
       [](SkillBattle& b) {
         // Weights 10 and 20 make the potion's share of the draw 10 / 30, about 0.333, so a draw
         // from 0.34 up gives a trap.
         b.tm().potionBuffer = 10;
         b.tm().trapBuffer = 20;
       },
       [](SkillBattle& b) {
         b.NextDrawIn(0.34f, 1.f);  // above 10 / 30: a trap
         b.tm().MakeEnemiesByStageLv();
       },
       1,
       [](SkillBattle& b) {
         // The rule's own raise of 1.25 on a trap takes 10 to 12.5, and the artifact's 1.4 takes
         // that on to 17.5.
         EXPECT_FLOAT_EQ(b.tm().potionBuffer, 10 * 1.25f * 1.4f);
         EXPECT_EQ(b.tm().ReturnAllTrapToken().size(), 1u);
       }},
      {A::moonArrow, Moment::turnEnd, "every third turn end, a strike of the mana, which is kept",
       [](SkillBattle& b) {
         // More power than the strike of 20, so the monster survives and the 10 left can be read.
         b.Place(5, TokenType::skeleton, 30);
         b.status().setMp(20);
       },
       TurnEnd, 3,
       [](SkillBattle& b) {
         EXPECT_EQ(Power5(b), 10);
         EXPECT_EQ(b.status().mp(), 20);
       }},
      {A::chain, Moment::enemyKill, "one mana at a draw under 0.5", [](SkillBattle& b) { b.status().setMp(0); },
       [](SkillBattle& b) {
         // The draw is pinned inside fire, not in arrange, because the walks of the other moments
         // run in between and could use it up.
         b.NextDrawIn(0, 0.5f);
         b.hub().artiManager->ActivateAllArtifactWhenEnemyKill();
       },
       1, [](SkillBattle& b) { EXPECT_EQ(b.status().mp(), 1); }},
      {A::crystalEmblem, Moment::battleStart, "4 mana", [](SkillBattle& b) { b.status().setMp(0); },
       Trigger(&ArtifactManager::ActivateAllArtifactWhenBattleStart), 1,
       [](SkillBattle& b) { EXPECT_EQ(b.status().mp(), 4); }},
      {A::libra, Moment::asked, "a potion used by a card: 2 mana",
       [](SkillBattle& b) {
         b.Place(5, TokenType::potion, 3);
         b.status().setMp(0);
       },
       [](SkillBattle& b) { b.PlayCardOver(5, Sp::normal); }, 1, [](SkillBattle& b) { EXPECT_EQ(b.status().mp(), 2); }},
      {A::wing, Moment::asked, "a skill's last charge spent: 4 mana, there before the cost is paid",
       [](SkillBattle& b) { b.status().setMp(b.skills().FindSkillRawDataFromDict(Code::smallArmour).skillMana); },
       [](SkillBattle& b) {
         // One charge, so this use spends the last. Mana started at exactly the skill's cost,
         // which the use takes away, so the 4 left over are the artifact's.
         SkillSlotScript* skill = b.AddSkill(Code::smallArmour, 1);
         b.skills().ActivateSkillEffect(skill, &skill->node());
       },
       1, [](SkillBattle& b) { EXPECT_EQ(b.status().mp(), 4); }},
      {A::goldenCrown, Moment::turnEnd, "every third turn end, armour of 5 % of the maximum", {}, TurnEnd, 3,
       [](SkillBattle& b) { EXPECT_EQ(b.status().ap(), (b.status().maxHp() * 5 + 99) / 100); }},
      {A::goldShield, Moment::turnEnd, "every second turn end, a random hand card + the armour",
       [](SkillBattle& b) {
         TensInHand(b);
         b.status().setAp(5);
       },
       TurnEnd, 2, [](SkillBattle& b) { EXPECT_EQ(HandPower(b), 10 * CardsInHand(b) + 5); }},
      {A::goldArmour, Moment::rule, "the maximum hp, +17", PlainMaximum, [](SkillBattle& b) { b.status().setLv(2); }, 1,
       [](SkillBattle& b) { EXPECT_EQ(b.status().maxHp(), 20 + 17); }},
      {A::drunken, Moment::turnEnd, "heals 1 at a draw of 0.01 or more", [](SkillBattle& b) { b.status().setHp(5); },
       [](SkillBattle& b) {
         b.NextDrawIn(0.01f, 1.f);
         TurnEnd(b);
       },
       1,
       [](SkillBattle& b) {
         EXPECT_EQ(b.status().hp(), 6);
         EXPECT_TRUE(b.FloatingText("+1"));
       }},
      {A::present, Moment::skillUse, "every second skill use, a strike of the level", Monster(9), SkillUse, 2,
       [](SkillBattle& b) { EXPECT_EQ(Power5(b), 8); }},
      {A::web, Moment::asked, "a trap stepped on: the potion weight x 5",
       [](SkillBattle& b) {
         b.Place(5, TokenType::trap, 1);
         b.tm().potionBuffer = 10;
       },
       [](SkillBattle& b) { b.PlayCardOver(5, Sp::normal); }, 1,
       [](SkillBattle& b) { EXPECT_FLOAT_EQ(b.tm().potionBuffer, 50); }},
      {A::bloodShield, Moment::turnEnd, "at half hp or less, every hand card + 20 % rounded up",
       [](SkillBattle& b) {
         // Whole division puts hp at or below half, 7 of 15 for instance, which is the side on
         // which the artifact acts. 20 % of 10 is 2, so a card ends at 12.
         TensInHand(b);
         b.status().setHp(b.status().maxHp() / 2);
       },
       TurnEnd, 1, [](SkillBattle& b) { EXPECT_EQ(HandPower(b), 12 * CardsInHand(b)); }},
      {A::chaosOrb, Moment::never, "no effect", {}, Ask(A::chaosOrb), 1, {}},
      {A::stella, Moment::never, "no effect", {}, Ask(A::stella), 1, {}},
      {A::bloodAmulet, Moment::turnEnd, "at half hp or less, one mana",
       [](SkillBattle& b) {
         b.status().setMp(0);
         b.status().setHp(b.status().maxHp() / 2);
       },
       TurnEnd, 1, [](SkillBattle& b) { EXPECT_EQ(b.status().mp(), 1); }},
      {A::roundshield, Moment::turnEnd, "every fifth turn end, a monster that is no boss is removed", Monster(9), TurnEnd, 5,
       [](SkillBattle& b) { EXPECT_TRUE(b.tm().ReturnAllMonsterToken().empty()); }},
      {A::shieldCharge, Moment::rule, "a knock-back hit pushes the count one turn more", Monster(50),
       [](SkillBattle& b) { CardHitOnSlot5(b, Sp::knockBack, 1, 0, 1); }, 1,
       [](SkillBattle& b) { EXPECT_EQ(Slot5(b)->currentTokenData().remainedTurn, 5 + 2); }},
      {A::recycleCircle, Moment::asked, "a skill costing 4 or more used: heals 3",
       [](SkillBattle& b) { b.status().setHp(5); },
       [](SkillBattle& b) {
         SkillSlotScript* skill = b.AddSkill(Code::bigArmour, 2);
         b.skills().ActivateSkillEffect(skill, &skill->node());
       },
       1, [](SkillBattle& b) { EXPECT_EQ(b.status().hp(), 8); }},
      {A::rainbowStone, Moment::never, "no effect", {}, Ask(A::rainbowStone), 1, {}},
      {A::machete, Moment::rule, "a potion used by a divine card heals its power twice over",
       [](SkillBattle& b) {
         b.Place(5, TokenType::potion, 4);
         b.status().setHp(5);
       },
       [](SkillBattle& b) { b.PlayCardOver(5, Sp::divine); }, 1,
       [](SkillBattle& b) { EXPECT_EQ(b.status().hp(), 5 + 4 + 4); }},
      {A::jumpMaster, Moment::never, "no effect", {}, Ask(A::jumpMaster), 1, {}},
      {A::bruteRage, Moment::rule, "a smash hit doubles at a draw in [0.33, 0.66)", Monster(50),
       [](SkillBattle& b) { CardHitOnSlot5(b, Sp::smash, 5, 0.33f, 0.66f); }, 1,
       [](SkillBattle& b) { EXPECT_EQ(Power5(b), 40); }},
      {A::brilliant, Moment::turnEnd, "with 15 mana or more, every hand card +2",
       [](SkillBattle& b) {
         TensInHand(b);
         b.status().setMp(15);
       },
       TurnEnd, 1, [](SkillBattle& b) { EXPECT_EQ(HandPower(b), 12 * CardsInHand(b)); }},
      {A::rare_alice, Moment::rule, "a level-up heals 15, then the raised maximum adds its own",
       [](SkillBattle& b) {
         // hp is set after the level, because a level-up itself changes hp. From 5, the artifact's
         // 15 and the 5 that come with the raised maximum make 25.
         b.status().setLv(4);
         b.status().setHp(5);
       },
       [](SkillBattle& b) { b.status().setLv(5); }, 1, [](SkillBattle& b) { EXPECT_EQ(b.status().hp(), 5 + 15 + 5); }},
      {A::rare_betty, Moment::never, "no effect", {}, Ask(A::rare_betty), 1, {}},
      {A::rare_carol, Moment::never, "no effect", {}, Ask(A::rare_carol), 1, {}},
      {A::rare_dorothy, Moment::never, "no effect", {}, Ask(A::rare_dorothy), 1, {}},
      {A::rare_ellie, Moment::never, "no effect", {}, Ask(A::rare_ellie), 1, {}},
      {A::rare_fionna, Moment::never, "no effect", {}, Ask(A::rare_fionna), 1, {}},
      {A::berserk, Moment::takeDamage, "every hand card +2", TensInHand, TakeDamage, 1,
       [](SkillBattle& b) { EXPECT_EQ(HandPower(b), 12 * CardsInHand(b)); }},
      {A::evasionWing, Moment::rule, "damage is evaded at a draw under 0.07",
       [](SkillBattle& b) { b.hub().basePowerManager->evasion = 0; },
       [](SkillBattle& b) {
         // The power-up's evasion is set to 0 in arrange, so the range under 0.07 belongs to the
         // artifact. hp still at the maximum shows that none of the 3 damage came through.
         b.NextDrawIn(0, 0.07f);
         b.status().TakeDamage(3);
       },
       1,
       [](SkillBattle& b) {
         EXPECT_EQ(b.status().hp(), b.status().maxHp());
         EXPECT_TRUE(b.FloatingText("회피!"));
       }},
      {A::expPlus, Moment::rule, "experience gained x 1.07",
       [](SkillBattle& b) {
         b.hub().basePowerManager->additionalExp = 0;
         b.stage().setStageLv(0);
       },
       [](SkillBattle& b) { b.status().HarvestExp(5); }, 1,
       [](SkillBattle& b) { EXPECT_FLOAT_EQ(b.status().exp(), 5 * (1 + 0.07f)); }},
      {A::monkeyFoot, Moment::cardUse, "a divine card: one armour", {}, CardUse(Sp::divine), 1,
       [](SkillBattle& b) { EXPECT_EQ(b.status().ap(), 1); }},
      {A::armory, Moment::cardUse, "a smash card: a random hand card +4", TensInHand, CardUse(Sp::smash), 1,
       [](SkillBattle& b) { EXPECT_EQ(HandPower(b), 10 * CardsInHand(b) + 4); }},
      {A::elementaler, Moment::cardUse, "a fire card: experience of the level", {}, CardUse(Sp::fireStrike), 1,
       [](SkillBattle& b) { EXPECT_GT(b.status().exp(), 0); }},
  };
}

const EffectCase* CaseOf(A code) {
  // Built on the first call and kept for the whole run, so the returned pointers stay valid and
  // the rows aren't rebuilt for each code. The search is linear; a code listed twice would yield
  // its first row.
  static const std::vector<EffectCase> cases = EffectCases();
  for (const EffectCase& c : cases)
    if (c.code == code) return &c;
  return nullptr;
}

class ArtifactEffect : public ::testing::TestWithParam<A> {};

// Every code, by the table above: quiet at every moment but its own, then at its moment its
// effect, with its counter back at 0 and every strike landed. An artifact with no effect stays
// quiet even when asked.
TEST_P(ArtifactEffect, FiresAtItsMomentWithItsEffect) {
  const EffectCase* c = CaseOf(GetParam());
  ASSERT_NE(c, nullptr) << NameOf(GetParam()) << " has no row in the table";
  SCOPED_TRACE(c->what);
  SkillBattle b({});
  // Zeroed before arrange, so a row may still choose its own value, as goldShield does with 5
  // armour.
  b.status().setAp(0);
  b.status().setExp(0);
  // Arranging comes before Own. A rule artifact already owned could act on the set-up itself:
  // rare_alice's setLv(4), for one, is a level-up. The snapshot comes last, so the set-up isn't
  // taken for an effect.
  if (c->arrange) c->arrange(b);
  b.Own(c->code);
  const Snapshot before = Take(b);
  // Periodic artifacts are covered here too: their count is part of the snapshot, so even one step
  // at a wrong moment is caught.
  FireEveryOtherMoment(*b.hub().artiManager, c->moment);
  EXPECT_TRUE(Take(b) == before) << "it acted at another moment";

  for (int i = 0; i < c->times; ++i) c->fire(b);
  b.Settle();
  if (c->moment == Moment::never) {
    EXPECT_TRUE(Take(b) == before) << "an artifact with no effect acted";
  } else {
    c->check(b);
  }
  // Zero holds for both kinds: an artifact without a period doesn't count, and one with a period
  // has just filled it.
  EXPECT_EQ(b.hub().artiManager->artifactOnFieldList.front()->currentArtiData().artiAmount, 0) << "period reset";
  // The counters have to be back at 0 once the next turn is reached; one left above would mean a
  // fragment was counted and not taken off.
  b.WaitForNextTurn();
  EXPECT_EQ(b.stage().allFragCounter, 0);
  EXPECT_EQ(b.stage().cardEffectFragCounter, 0);
  EXPECT_EQ(b.stage().cardDrawFragCounter, 0);
}

// Taken from the enumeration, not from the table, so a code added without a row becomes a failing
// test instead of going unnoticed.
std::vector<A> EveryCode() {
  std::vector<A> codes;
  for (const auto& e : Enumerators<A>()) codes.push_back(e.value);
  return codes;
}

INSTANTIATE_TEST_SUITE_P(ByCode, ArtifactEffect, ::testing::ValuesIn(EveryCode()),
                         [](const ::testing::TestParamInfo<A>& info) { return std::string(NameOf(info.param)); });

// The never-offered artifacts are exactly those without an effect: no reward can hand one out.
TEST(ArtifactCatalogue, OnlyTheArtifactsWithoutAnEffectAreNeverOffered) {
  SkillBattle b({});
  for (A code : EveryCode()) {
    const EffectCase* c = CaseOf(code);
    ASSERT_NE(c, nullptr) << NameOf(code);
    const ArtifactDictStruct row = b.hub().artiManager->FindArtifactDictFromCode(code);
    // Both lines compare two booleans for equality, so they hold in both directions: rank 0 on an
    // artifact with an effect fails as much as an offered one without.
    EXPECT_EQ(row.artiRank == 0, c->moment == Moment::never) << NameOf(code);
    EXPECT_EQ(row.artiDetail.empty(), c->moment == Moment::never) << NameOf(code);
  }
}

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
    // Starts at 1, so the walk runs period - 1 times: four for roundshield, whose count then reads
    // 4.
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
  // Three turn ends fill the period. With no mana the strike would be for 0, and the monster keeps
  // its 9; the count still starts over instead of waiting for mana.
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
    // Half the maximum rounded up, plus the case's offset: 10 + 1 = 11 for a maximum of 20, 8 + 1
    // = 9 for 15. Both are above half, where the two blood artifacts have to stay quiet.
    b.status().setHp((b.status().maxHp() + 1) / 2 + c.maxHpOdd);
    b.status().setMp(c.mp);
    b.Own(c.code);
    b.hub().artiManager->ActivateAllArtifactWhenTurnEnd();
    // The effects land in different places: bloodShield and brilliant raise the hand, bloodAmulet
    // the mana. Testing both lets one expression serve all rows.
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
  // The period fills with just a boss to choose from: nothing is removed and the count still goes
  // back to 0, so five further turn ends are needed once the skeleton stands on slot 6.
  EXPECT_TRUE(boss->isOnField());
  EXPECT_EQ(b.hub().artiManager->artifactOnFieldList.front()->currentArtiData().artiAmount, 0) << "the period is spent";
  TokenScript* skeleton = b.Place(6, TokenType::skeleton, 5);
  for (int i = 0; i < 5; ++i) b.hub().artiManager->ActivateAllArtifactWhenTurnEnd();
  EXPECT_TRUE(boss->isOnField());
  EXPECT_FALSE(skeleton->isOnField());
  EXPECT_TRUE(b.FloatingText(TranslateManager::GetMiscWord(TranslateManager::MiscWord::assassinate)));
}

// The card-use trigger reads the card's special: basicAttackHorn for normal, monkeyFoot for
// dexternity and divine, armory for smash and knockBack, elementaler for the three strikes.
TEST(ArtifactTriggers, CardUseFiresBySpecial) {
  struct Case {
    A code;
    std::vector<Sp> fires;
  };
  const Case cases[] = {{A::basicAttackHorn, {Sp::normal}},
                        {A::monkeyFoot, {Sp::dexternity, Sp::divine}},
                        {A::armory, {Sp::smash, Sp::knockBack}},
                        {A::elementaler, {Sp::fireStrike, Sp::iceStrike, Sp::elecStrike}}};
  for (const Case& c : cases)
    for (Sp special : kEverySpecial) {
      // A fresh battle for each of the 4 * 12 pairs, so no count or effect carries over from one
      // special to the next.
      SkillBattle b({});
      b.Place(5, TokenType::skeleton, 20);
      TensInHand(b);
      b.status().setAp(0);
      b.status().setExp(0);
      b.Own(c.code);
      const Snapshot before = Take(b);
      b.hub().artiManager->ActivateAllArtifactWhenCardUse(special);
      b.Settle();
      const bool expected = std::find(c.fires.begin(), c.fires.end(), special) != c.fires.end();
      EXPECT_EQ(!(Take(b) == before), expected) << NameOf(c.code) << " with " << NameOf(special);
    }
}

// Asking fires only the first copy of the artifact, and the answer comes after it fired.
TEST(ArtifactTriggers, AskingFiresTheFirstCopyOnly) {
  SkillBattle b({});
  b.status().setMp(0);
  // The order of owning is the order in the list: hoof at 0 and 3, libra at 1 and 2.
  b.Own(A::hoof);
  b.Own(A::libra);
  b.Own(A::libra);
  b.Own(A::hoof);
  ArtifactManager& m = *b.hub().artiManager;
  EXPECT_TRUE(m.ReturnIsSpecificArtiExist(A::libra));
  // 2, not 4: the second libra stays quiet. Read straight after the call, with no frame in
  // between, it also shows that the mana is there before the answer is used.
  EXPECT_EQ(b.status().mp(), 2);
  // A counting artifact shows which copy fired: the first one steps, the later one does not.
  EXPECT_TRUE(m.ReturnIsSpecificArtiExist(A::hoof));
  EXPECT_EQ(m.artifactOnFieldList[0]->currentArtiData().artiAmount, 1);
  EXPECT_EQ(m.artifactOnFieldList[3]->currentArtiData().artiAmount, 0);
  EXPECT_FALSE(m.ReturnIsSpecificArtiExist(A::wing));
  EXPECT_EQ(b.status().mp(), 2);
}

// The text of moonArrow says what it does: every third turn.
TEST(ArtifactTexts, MoonArrowSaysEveryThirdTurn) {
  SkillBattle b({});
  b.Own(A::moonArrow);
  const ArtifactSlotScript& owned = *b.hub().artiManager->artifactOnFieldList.front();
  // Compared with the full catalogue text, line break included, so rewording it in the content
  // means changing it here. The lookup gives an empty text unless the language is Korean.
  EXPECT_EQ(TranslateManager::GetDetailStringForArtifact(owned.currentArtiData()),
            "달빛머금 화살촉\n매 3턴마다 무작위 적 하나에게 내가 가진 마나만큼 피해를 줍니다.");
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
  // Fired last, as the positive half: it proves that the zeros above came from the wrong moment
  // and not from artifacts that don't work.
  m.ActivateAllArtifactWhenBattleStart();
  EXPECT_EQ(b.status().mp(), 4);
  EXPECT_EQ(b.status().ap(), 1);
}

}  // namespace
}  // namespace mino

namespace mino {
namespace {

// Holding an artifact shows its details beside it and lifts it; in battle only while the player
// may act, in the inventory view and on reward pages at any time. Releasing closes the panel.
TEST(ArtifactDetails, PressingAnArtifactShowsItsTextWhileThePlayerMayAct) {
  struct Case {
    const char* what;
    ArtifactSlotScript::ArtifactState state;
    InteractiveState battle;
    bool opens;
  };
  const Case cases[] = {
      {"in battle, the player may act", ArtifactSlotScript::ArtifactState::onGame, InteractiveState::interactable, true},
      {"in battle, card attacks in flight", ArtifactSlotScript::ArtifactState::onGame, InteractiveState::cardEffectWaiting,
       false},
      {"in the inventory, on the map", ArtifactSlotScript::ArtifactState::onInventory, InteractiveState::mapping, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SkillBattle b({});
    b.Own(A::goldShield);
    b.h.Step();
    ArtifactSlotScript* slot = b.hub().artiManager->artifactOnFieldList.front();
    // Set directly, without opening the inventory or the map, because this state and the battle's
    // are what the cases vary to decide whether a press opens the panel.
    slot->artifactState = c.state;
    b.stage().setInteractiveState(c.battle);
    TokenInfoPanelScript& panel = *b.hub().tokenInfoPanel;
    b.h.Press(Harness::WorldOf(&slot->node()));
    EXPECT_EQ(panel.node().activeSelf(), c.opens);
    if (c.opens) {
      EXPECT_EQ(panel.shownText(), b.hub().artiManager->FindArtifactDictFromCode(A::goldShield).artiDetail);
      ASSERT_FALSE(b.hub().concentrateHighlighter->highLightList.empty());
      EXPECT_EQ(b.hub().concentrateHighlighter->highLightList.front().moveThing, &slot->node());
    }
    b.h.Release();
    EXPECT_FALSE(panel.node().activeSelf());
    EXPECT_TRUE(b.hub().concentrateHighlighter->highLightList.empty());
  }
}

}  // namespace
}  // namespace mino
