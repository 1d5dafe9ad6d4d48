#pragma once
#include "engine/Behaviour.h"

namespace mino {

class TokenScript;

// One slot of the battle field. Its node is the slot's scene object: spawn fragments fly to it
// and the token standing on it is its child.
class FieldSlotScript : public Behaviour {
 public:
  // The token standing here, or none: a slot is free exactly when this is null.
  TokenScript* tokenBelonged = nullptr;

  bool isFree() const { return tokenBelonged == nullptr; }
};

}  // namespace mino
