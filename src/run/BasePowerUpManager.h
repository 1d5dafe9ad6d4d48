#pragma once
#include "engine/Behaviour.h"

namespace mino {

// The permanent power-ups bought at the start of an endless run. Battles read the four boost
// values: starting mana, extra maximum hp, extra experience and evasion.
class BasePowerUpManager : public Behaviour {
 public:
  int initialMana = 0;    // mana at the start of every battle
  int initialHp = 0;      // added to the maximum hp
  int additionalExp = 0;  // percent added to the experience gain factor
  int evasion = 0;        // percent chance to evade a hit
};

}  // namespace mino
