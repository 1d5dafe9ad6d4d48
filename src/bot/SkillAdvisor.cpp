/*
 * Chooses which skill, if any, is worth its mana on the current board. Next scores the hand's best
 * drop once as a baseline, has Best estimate a gain for each usable skill, and keeps the highest
 * gain that Pays accepts. Gains share the point scale of DropPlanner's drop scores, so a better
 * drop, hp saved and a monster removed can be weighed against each other. Everything works on a
 * BoardSnapshot passed by const reference, and what-if changes are made on copies, so asking for
 * advice leaves the board as it was.
 */
#include "bot/SkillAdvisor.h"

#include <algorithm>
#include <cmath>

#include "bot/DropPlanner.h"

namespace mino {

namespace {

using Code = SkillDataClass::SkillCode;
using Rotation = TetrisCardData::MinoRotation;
using TokenClass = TokenDataClass::TokenClass;
using TokenType = TokenDataClass::TokenType;

constexpr int kManaWorth = 3;   // points a mana must earn
constexpr int kLeastGain = 4;   // and a use at least this much more
constexpr int kHpWorth = 3;     // points per hp saved, as the planner counts potions
constexpr int kLethal = 200;    // a strike that would end the run
constexpr int kDorothyStake = 500;
constexpr int kBossDelay = 10;  // a boss's ability put off by a turn
constexpr int kChaosGain = 15;  // a random status: a burn, armour each turn or a shock
constexpr int kRefreshGain = 20;
constexpr int kPoorHand = 12;   // a best drop below this is a hand worth changing
constexpr int kTrapGain = 8;

// Wraps within the four rotations; quarters must not be negative. Three quarters stand for one
// turn back: from 1, (1 + 3) % 4 gives 0.
Rotation TurnedBy(Rotation r, int quarters) { return static_cast<Rotation>((static_cast<int>(r) + quarters) % 4); }

// Rounds the increase up, so a positive power gains at least one point until the cap of 99. Power
// 3 at rate 0.5 becomes 3 + 2 = 5, and at 0.15 becomes 4.
int Raised(int power, float rate) {
  return std::min(99, power + static_cast<int>(std::ceil(rate * static_cast<float>(power))));
}

int Lv(const BoardSnapshot& board) { return std::max(1, board.lv); }

}  // namespace

// The comparison is strict: a skill costing 2 mana has to gain more than 3 * 2 + 4 = 10 points, so
// 11 is the least that passes.
bool SkillAdvisor::Pays(int gain, int mana) { return gain > kManaWorth * mana + kLeastGain; }

// `refused` holds indices into board.skills, not skill codes; those skills are passed over. The
// result is empty when no skill pays.
std::optional<SkillAdvisor::Use> SkillAdvisor::Next(const BoardSnapshot& board, const std::vector<int>& refused) {
  const int baseline = board.hand.empty() ? 0 : DropPlanner::BestDrop(board).score;
  std::optional<Use> best;
  for (int i = 0; i < static_cast<int>(board.skills.size()); ++i) {
    const BoardSnapshot::Skill& skill = board.skills[static_cast<size_t>(i)];
    if (!board.CanUse(skill) || std::find(refused.begin(), refused.end(), i) != refused.end()) continue;
    const Use use = Best(board, i, baseline);
    // Skills compete on gain before mana is deducted; the cost only decides whether they qualify.
    // On equal gains the earlier skill stays.
    if (use.skill >= 0 && Pays(use.gain, skill.data.manaNeeded) && (!best || use.gain > best->gain)) best = use;
  }
  return best;
}

// `baseline` must be the best drop's score on this same board, or 0 for an empty hand, because
// rotations and power-ups are measured as the improvement over it. The remaining skills get
// estimates of their own.
SkillAdvisor::Use SkillAdvisor::Best(const BoardSnapshot& board, int skill, int baseline) {
  const Code code = board.skills[static_cast<size_t>(skill)].data.skillCode;
  const DropPlanner::Drop drop = board.hand.empty() ? DropPlanner::Drop{} : DropPlanner::BestDrop(board);
  switch (code) {
    case Code::rotate:
    case Code::antiRotate: return BestRotation(board, skill, baseline);
    case Code::powerUp: return BestPowerUp(board, skill, baseline);
    case Code::allPowerUp: {
      // The whole hand is raised on a copy and planned again, since the best card to drop may
      // change with the new powers.
      BoardSnapshot raised = board;
      for (BoardSnapshot::Card& card : raised.hand) card.data.minoPower = Raised(card.data.minoPower, 0.15f);
      return {skill, -1, -1, raised.hand.empty() ? 0 : DropPlanner::BestDrop(raised).score - baseline};
    }
    case Code::shooting1: return {skill, -1, -1, ShotsGain(board, 1)};
    case Code::shooting2: return {skill, -1, -1, ShotsGain(board, 2)};
    case Code::shooting3: return {skill, -1, -1, ShotsGain(board, 4)};
    case Code::smallArmour:
    case Code::bigArmour: {
      const int amount = code == Code::smallArmour ? 7 : 12;
      // Only damage that gets past the present armour counts, and only up to the amount added: 15
      // incoming against 5 armour leaves 10, so smallArmour earns 3 * 7 = 21.
      const int unguarded = std::max(0, DropPlanner::IncomingAfter(board, drop) - board.ap);
      const int gain = kHpWorth * std::min(amount, unguarded) + (unguarded >= board.hp ? kLethal : 0);
      return {skill, -1, -1, gain};
    }
    case Code::smallPush: return BestPush(board, skill, 1);
    case Code::doublePush: return BestPush(board, skill, 3);
    case Code::assassinate: return BestRemoval(board, skill);
    case Code::chaos: {
      const bool target = std::any_of(board.field.begin(), board.field.end(), [](const BoardSnapshot::Token& t) {
        return t.element && t.cls == TokenClass::monster && t.kind != TokenType::ghost;
      });
      return {skill, -1, -1, target ? kChaosGain : 0};
    }
    case Code::trapBreak: {
      int strongest = 0;
      for (const BoardSnapshot::Token& t : board.field)
        if (t.element && t.cls == TokenClass::obj) strongest = std::max(strongest, t.power);
      // A strongest power of 5 gives 4 * 5 + 8 = 28; without such an object the gain is 0 and the
      // skill cannot pay.
      return {skill, -1, -1, strongest > 0 ? 4 * strongest + kTrapGain : 0};
    }
    case Code::refresh: {
      const bool monsters = std::any_of(board.field.begin(), board.field.end(),
                                        [](const BoardSnapshot::Token& t) { return t.element && t.cls == TokenClass::monster; });
      // All three must hold: a full hand, a best drop scoring under 12, and a monster on the
      // field.
      const bool poor = board.hand.size() == board.handCapacity && baseline < kPoorHand && monsters;
      return {skill, -1, -1, poor ? kRefreshGain : 0};
    }
    case Code::superPowerUp: break;
  }
  return {};
}

// One quarter turn, or two when the skill can be paid twice; a card skill turns a single card.
SkillAdvisor::Use SkillAdvisor::BestRotation(const BoardSnapshot& board, int skill, int baseline) {
  const BoardSnapshot::Skill& s = board.skills[static_cast<size_t>(skill)];
  const int quarter = s.data.skillCode == Code::rotate ? 3 : 1;  // rotate turns a quarter back
  const bool twice = s.data.AmmoRemained >= 2 && board.mp >= 2 * s.data.manaNeeded;
  Use best{skill, -1, -1, 0};
  for (int i = 0; i < static_cast<int>(board.hand.size()); ++i) {
    // The copy outlives the inner loop, so the second pass turns the card already turned once.
    TetrisCardDataStruct card = board.hand[static_cast<size_t>(i)].data;
    for (int uses = 1; uses <= (twice ? 2 : 1); ++uses) {
      card.minoRotation = TurnedBy(card.minoRotation, quarter);
      // A second turn is charged its own mana and margin here, because Pays charges for one use
      // only. At 2 mana that is 10 points, so two turns must beat one by more than 10 to be
      // chosen.
      const int second = uses == 2 ? kManaWorth * s.data.manaNeeded + kLeastGain : 0;
      const int gain = DropPlanner::BestDropFor(board, card).score - baseline - second;
      if (gain > best.gain) best = {skill, i, -1, gain};
    }
  }
  return best;
}

SkillAdvisor::Use SkillAdvisor::BestPowerUp(const BoardSnapshot& board, int skill, int baseline) {
  Use best{skill, -1, -1, 0};
  for (int i = 0; i < static_cast<int>(board.hand.size()); ++i) {
    TetrisCardDataStruct card = board.hand[static_cast<size_t>(i)].data;
    card.minoPower = Raised(card.minoPower, 0.5f);
    const int gain = DropPlanner::BestDropFor(board, card).score - baseline;
    if (gain > best.gain) best = {skill, i, -1, gain};
  }
  return best;
}

// The monster whose strike at this turn's end hurts most, if the best drop leaves it standing.
SkillAdvisor::Use SkillAdvisor::BestPush(const BoardSnapshot& board, int skill, int turns) {
  const DropPlanner::Drop drop = board.hand.empty() ? DropPlanner::Drop{} : DropPlanner::BestDrop(board);
  const int incoming = DropPlanner::IncomingAfter(board, drop);
  // Worked out for the whole board after the best drop; when true, the bonus goes to any ordinary
  // monster that passes the filter below.
  const bool lethal = incoming - board.ap >= board.hp;
  Use best{skill, -1, -1, 0};
  for (int slot = 0; slot < BoardSnapshot::slots; ++slot) {
    const BoardSnapshot::Token& t = board.field[static_cast<size_t>(slot)];
    if (!board.IsMonster(slot) || t.turns > 1 || !DropPlanner::Survives(board, drop, slot)) continue;
    int gain = 0;
    // Tested ahead of the general boss case, so this boss is valued by its threat and not by the
    // flat delay.
    if (t.kind == TokenType::boss_dorothy) gain = DropPlanner::DorothyThreatens(board) ? kDorothyStake : 0;
    else if (t.boss) gain = kBossDelay;
    else gain = kHpWorth * t.power * (4 + turns) / 5 + (lethal ? kLethal : 0);
    if (gain > best.gain) best = {skill, -1, slot, gain};
  }
  return best;
}

// A monster the best drop leaves standing, gone without a fight. Bosses cannot be removed.
SkillAdvisor::Use SkillAdvisor::BestRemoval(const BoardSnapshot& board, int skill) {
  const DropPlanner::Drop drop = board.hand.empty() ? DropPlanner::Drop{} : DropPlanner::BestDrop(board);
  Use best{skill, -1, -1, 0};
  for (int slot = 0; slot < BoardSnapshot::slots; ++slot) {
    const BoardSnapshot::Token& t = board.field[static_cast<size_t>(slot)];
    if (!board.IsMonster(slot) || t.boss || !DropPlanner::Survives(board, drop, slot)) continue;
    if (const int gain = DropPlanner::KillWorth(t); gain > best.gain) best = {skill, -1, slot, gain};
  }
  return best;
}

// Each shot strikes a monster drawn at random for the player's level: the gain is what the shots
// are likely to kill or wear down.
int SkillAdvisor::ShotsGain(const BoardSnapshot& board, int shots) {
  const int lv = Lv(board);
  int monsters = 0, total = 0;
  // Ends up on the last monster found, so it identifies the target only when the count is exactly
  // one.
  const BoardSnapshot::Token* only = nullptr;
  for (const BoardSnapshot::Token& t : board.field) {
    if (!t.element || t.cls != TokenClass::monster) continue;
    ++monsters;
    only = &t;
    if (t.shield) total += 4;
    else if (t.power <= lv) total += DropPlanner::KillWorth(t);
    else total += 2 * lv;
  }
  // Also keeps the average below from dividing by zero.
  if (monsters == 0) return 0;
  // A lone monster takes every shot, so the damage adds up, less one shot if it has a shield. Two
  // shots at level 3 deal 6, enough for power 6, but only 3 against a shield.
  if (monsters == 1 && shots * lv - (only->shield ? lv : 0) >= only->power) return DropPlanner::KillWorth(*only);
  // Average worth of one hit times the number of shots: monsters worth 10 and 6 give 2 * 16 / 2 =
  // 16 for two shots.
  return shots * total / monsters;
}

}  // namespace mino
