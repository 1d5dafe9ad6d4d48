#pragma once
#include <array>

#include "bot/BoardSnapshot.h"
#include "core/TetrisCardData.h"

namespace mino {

// Where a card does most good, worked out on a BoardSnapshot without touching the scene. The
// pointer over a slot's centre puts the piece's pivot square on that slot, so every place a piece
// can take is one pivot slot; the piece fits when all four squares land on the field.
// A place is weighed in rough hp terms: a kill is worth most, more the sooner the monster would
// strike and the harder; a hit that does not kill still counts its damage; a potion is worth the
// hp it gives back; a trap costs its power. Facing Dorothy about to strike a player at full hp,
// a trap's bite is welcome and a potion that fills the hp is not.
class DropPlanner {
 public:
  using Covered = std::array<int, 4>;  // slot indices under the four squares
  struct Drop {
    int card = -1;   // index into the snapshot's hand
    int pivot = -1;  // the slot the pointer goes to
    int score = noDrop;
  };
  static constexpr int noDrop = -100000;

  // The slots the piece covers with its pivot on `pivot`; false when a square would be off the field.
  static bool Cover(TetrisCardData::MinoType kind, TetrisCardData::MinoRotation rotation, int pivot, Covered& out);
  static int ScoreDrop(const BoardSnapshot& board, const TetrisCardDataStruct& card, const Covered& covered);
  // The best place for `card` (the drop's card index is left at -1).
  static Drop BestDropFor(const BoardSnapshot& board, const TetrisCardDataStruct& card);
  // The best card of the hand at its best place; on a tie the leftmost, the one the turn's end
  // would throw away anyway.
  static Drop BestDrop(const BoardSnapshot& board);

  // The card's hit kills the monster (a shield that holds saves it).
  static bool Kills(const BoardSnapshot::Token& monster, const TetrisCardDataStruct& card);
  // Whether the monster on `slot` is still standing after `drop`.
  static bool Survives(const BoardSnapshot& board, const Drop& drop, int slot);
  // The damage the monsters still standing after `drop` will strike for when this turn ends.
  static int IncomingAfter(const BoardSnapshot& board, const Drop& drop);
  // Dorothy stands on the field and acts when this turn ends.
  static bool DorothyAwake(const BoardSnapshot& board);
  // And the player's hp is full: her 99 would land.
  static bool DorothyThreatens(const BoardSnapshot& board);
  // What killing the monster is worth: more the sooner and the harder it would strike.
  static int KillWorth(const BoardSnapshot::Token& monster);

 private:
  static int MonsterHitScore(const BoardSnapshot::Token& monster, const TetrisCardDataStruct& card);
};

}  // namespace mino
