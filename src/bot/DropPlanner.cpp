/*
 * Rates each place a card can take by brute force and keeps the highest score. BestDrop runs
 * BestDropFor for each card in the hand; that turns each pivot slot into four covered slots
 * through Cover and adds up their worth in ScoreDrop. Kills is the one test of a lethal hit,
 * shared by the scoring and by Survives, so IncomingAfter counts strikes by the rule the score was
 * made with. Nothing is kept between calls, and a drop's card index means something only with the
 * snapshot it came from.
 */
#include "bot/DropPlanner.h"

#include <algorithm>

#include "battle/MinoShape.h"

namespace mino {

namespace {

using Special = TetrisCardData::SpecialType;
using TokenClass = TokenDataClass::TokenClass;
using TokenType = TokenDataClass::TokenType;

// Twice Dorothy's stake, so killing a boss outweighs the bonus for dodging her strike.
constexpr int kBossKill = 1000;
constexpr int kHpWorth = 3;    // points per hp won or saved
// Dearer than an hp healed: a piece over a 3 hp potion and a 3 hp trap scores 9 - 12 = -3 when
// both hp amounts count in full.
constexpr int kTrapCost = 4;   // points per hp a trap takes
constexpr int kDorothyStake = 500;  // her 99 strike, dodged or not
constexpr float kDivineHeal = 1.35f;

// A cell of the piece at rotate0 turned counter-clockwise by the rotation's quarter turns.
Vec2 Turned(Vec2 cell, TetrisCardData::MinoRotation rotation) {
  // The mask keeps the turn in 0 to 3. A cell at (1, 0) goes to (0, 1), (-1, 0) and (0, -1) for
  // one, two and three turns.
  switch (static_cast<int>(rotation) & 3) {
    case 1: return {-cell.y, cell.x};
    case 2: return {-cell.x, -cell.y};
    case 3: return {cell.y, -cell.x};
    default: return cell;
  }
}

}  // namespace

bool DropPlanner::Cover(TetrisCardData::MinoType kind, TetrisCardData::MinoRotation rotation, int pivot, Covered& out) {
  constexpr int side = BoardSnapshot::side;
  // With a side of 4, pivot 5 is row 1, column 1, and a cell at (1, 1) lands on row 0, column 2,
  // which is slot 2.
  const int row = pivot / side;
  const int column = pivot % side;
  const MinoShape::Cells cells = MinoShape::CellsOf(kind);
  for (size_t i = 0; i < cells.size(); ++i) {
    const Vec2 d = Turned(cells[i], rotation);
    const int c = column + static_cast<int>(d.x);
    const int r = row - static_cast<int>(d.y);  // rows count downwards, cells upwards
    if (c < 0 || c >= side || r < 0 || r >= side) return false;
    // Filled while checking, so `out` may be half written when a later square fails; use it only
    // after a true result.
    out[i] = r * side + c;
  }
  return true;
}

bool DropPlanner::Kills(const BoardSnapshot::Token& monster, const TetrisCardDataStruct& card) {
  const bool shieldHolds = monster.shield && card.special != Special::guardCrash;
  return !shieldHolds && card.minoPower >= monster.power;
}

int DropPlanner::KillWorth(const BoardSnapshot::Token& monster) {
  if (monster.boss) return kBossKill;
  // A monster of power 5 is worth 30 + 5 * 3 * 3 = 75 with one turn left and 45 with three or
  // more.
  const int urgency = 4 - std::clamp(monster.turns, 1, 3);  // 3 when it strikes at the turn's end
  return 30 + monster.power * urgency * 3;
}

int DropPlanner::MonsterHitScore(const BoardSnapshot::Token& monster, const TetrisCardDataStruct& card) {
  if (Kills(monster, card)) return KillWorth(monster);
  const bool shieldHolds = monster.shield && card.special != Special::guardCrash;
  const int damage = shieldHolds ? 0 : card.minoPower;
  // A card of power 4 that does not kill scores 6 + 8 = 14; against a shield that holds, the score
  // is a flat 10.
  return 6 + 2 * damage + (shieldHolds ? 4 : 0);
}

bool DropPlanner::DorothyAwake(const BoardSnapshot& board) {
  return std::any_of(board.field.begin(), board.field.end(), [](const BoardSnapshot::Token& t) {
    return t.element && t.kind == TokenType::boss_dorothy && t.turns <= 1;
  });
}

bool DropPlanner::DorothyThreatens(const BoardSnapshot& board) { return board.hp >= board.maxHp && DorothyAwake(board); }

int DropPlanner::ScoreDrop(const BoardSnapshot& board, const TetrisCardDataStruct& card, const Covered& covered) {
  const int missingHp = std::max(0, board.maxHp - board.hp);
  // Dorothy looks at the hp this card leaves.
  const bool dorothyAwake = DorothyAwake(board);
  int hpChange = 0;
  int score = 0;
  bool dorothyKilled = false;
  for (int slot : covered) {
    const BoardSnapshot::Token& token = board.field[static_cast<size_t>(slot)];
    if (!token.element) continue;
    switch (token.cls) {
      case TokenClass::monster:
        score += MonsterHitScore(token, card);
        dorothyKilled = dorothyKilled || (token.kind == TokenType::boss_dorothy && Kills(token, card));
        break;
      case TokenClass::item: {
        const int heal = card.special == Special::divine ? static_cast<int>(token.power * kDivineHeal) : token.power;
        // Only missing hp earns points: at 17 of 20 hp a potion of 5 scores 9, not 15. The hp
        // change below takes the whole heal, since it only decides whether the player ends up
        // full.
        score += kHpWorth * std::min(heal, missingHp);
        hpChange += heal;
        break;
      }
      case TokenClass::obj:
        // Such a card takes no hp from a trap, so the trap neither costs points nor helps to get
        // below full hp before Dorothy acts.
        if (card.special == Special::dexternity) break;
        score -= kTrapCost * token.power;
        hpChange -= token.power;
        break;
    }
  }
  // Killing her with this card settles the matter. Otherwise, at 20 of 20 hp, a trap of 3 scores
  // -12 + 500 = 488, while staying full costs 500. A player already below full who stays there
  // gets neither, and a drop that leaves no hp earns no bonus.
  if (dorothyAwake && !dorothyKilled) {
    const bool fullAfter = board.hp + hpChange >= board.maxHp;
    const bool aliveAfter = board.hp + hpChange > 0;
    if (fullAfter) score -= kDorothyStake;
    else if (aliveAfter && board.hp >= board.maxHp) score += kDorothyStake;
  }
  return score;
}

DropPlanner::Drop DropPlanner::BestDropFor(const BoardSnapshot& board, const TetrisCardDataStruct& card) {
  Drop best;
  Covered covered{};
  for (int pivot = 0; pivot < BoardSnapshot::slots; ++pivot) {
    if (!Cover(card.minoType, card.minoRotation, pivot, covered)) continue;
    // The strict comparison keeps the lowest pivot on a tie. If no place fits, the pivot stays -1
    // and the score stays `noDrop`.
    if (const int score = ScoreDrop(board, card, covered); score > best.score) best = {-1, pivot, score};
  }
  return best;
}

DropPlanner::Drop DropPlanner::BestDrop(const BoardSnapshot& board) {
  Drop best;
  for (size_t i = 0; i < board.hand.size(); ++i) {
    Drop drop = BestDropFor(board, board.hand[i].data);
    if (drop.score > best.score) best = {static_cast<int>(i), drop.pivot, drop.score};
  }
  return best;
}

bool DropPlanner::Survives(const BoardSnapshot& board, const Drop& drop, int slot) {
  if (!board.IsMonster(slot)) return false;
  // An empty drop hits nothing, so this also answers for the board as it stands.
  if (drop.card < 0 || drop.pivot < 0) return true;
  const TetrisCardDataStruct& card = board.hand[static_cast<size_t>(drop.card)].data;
  Covered covered{};
  if (!Cover(card.minoType, card.minoRotation, drop.pivot, covered)) return true;
  const bool hit = std::find(covered.begin(), covered.end(), slot) != covered.end();
  return !hit || !Kills(board.field[static_cast<size_t>(slot)], card);
}

int DropPlanner::IncomingAfter(const BoardSnapshot& board, const Drop& drop) {
  int incoming = 0;
  for (int slot = 0; slot < BoardSnapshot::slots; ++slot) {
    const BoardSnapshot::Token& t = board.field[static_cast<size_t>(slot)];
    // Bosses are left out of the sum, and slots without a monster drop out through Survives.
    if (t.boss || t.turns > 1 || !Survives(board, drop, slot)) continue;
    incoming += t.power;
  }
  return incoming;
}

}  // namespace mino
