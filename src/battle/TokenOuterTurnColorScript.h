#pragma once
#include "engine/Behaviour.h"

namespace mino {

struct Image;

// The ring around a token, coloured by its remaining turns (TokenManager's turn colours).
class TokenOuterTurnColorScript : public Behaviour {
 public:
  Image* image = nullptr;  // the ring picture

  int turnRemained() const { return turnRemainedInner; }
  // Stores the value; the ring takes colour min(value, colours) - 1, and keeps its colour for
  // a value of 0 or less.
  void setTurnRemained(int value);

  int turnRemainedInner = 0;
};

}  // namespace mino
