#pragma once
#include "core/GameEnums.h"

namespace mino {

// The run's numbers that the battle's rules read, as they stand when the rule applies: the run
// answers (MenuManager), so a floor climbed or a power-up bought is seen at once.
class RunQuery {
 public:
  // The base power-ups bought for this run.
  struct PowerUps {
    int initialMana = 0;    // mana at the start of each battle
    int initialHp = 0;      // added to the maximum hp
    int additionalExp = 0;  // per cent more experience
    int evasion = 0;        // per cent chance to evade a hit
  };

  virtual int floorInPlay() const = 0;  // the real floor, from 1
  virtual VsCharacter opponentInPlay() const = 0;
  virtual PowerUps powerUpsInPlay() const = 0;

 protected:
  ~RunQuery() = default;
};

}  // namespace mino
