#pragma once
#include <optional>
#include <vector>

#include "bot/BoardSnapshot.h"

namespace mino {

// Which skill the bot uses next, if any, and on what. Each usable skill is given a gain in the
// drop planner's points (a rotation or a power boost is worth what it adds to the best drop;
// armour the hp it saves from this turn's strikes; a push or a removal the strike it stops;
// shots the kills they are likely to make), and the best one is used when its gain pays for its
// mana. Mana and charges come back with every battle, so what pays now is spent.
class SkillAdvisor {
 public:
  struct Use {
    int skill = -1;  // index into the snapshot's skills
    int card = -1;   // hand card for a card skill
    int slot = -1;   // field slot for a token skill
    int gain = 0;
  };

  // The use worth most now, or none when nothing pays; skills listed in `refused` (turned down by
  // the game this turn) are left out.
  static std::optional<Use> Next(const BoardSnapshot& board, const std::vector<int>& refused = {});
  // Whether a gain pays for a skill of this mana cost.
  static bool Pays(int gain, int mana);

 private:
  static Use Best(const BoardSnapshot& board, int skill, int baseline);
  static Use BestRotation(const BoardSnapshot& board, int skill, int baseline);
  static Use BestPowerUp(const BoardSnapshot& board, int skill, int baseline);
  static Use BestPush(const BoardSnapshot& board, int skill, int turns);
  static Use BestRemoval(const BoardSnapshot& board, int skill);
  static int ShotsGain(const BoardSnapshot& board, int shots);
};

}  // namespace mino
