#pragma once
#include "engine/Behaviour.h"

namespace mino {

class TetrisCardScript;

// One card holder of the hand. It glides to whichever hand position owns it (the position moves
// it), and the card it holds is its child.
class HandSlotScript : public Behaviour {
 public:
  // The card held here, or none: a holder is empty exactly when this is null.
  TetrisCardScript* tetrisCardBelonged = nullptr;

  bool isEmpty() const { return tetrisCardBelonged == nullptr; }
};

}  // namespace mino
