#pragma once
#include "engine/Behaviour.h"

namespace mino {

class Node;
struct Image;

// One square of a cursor shape. Its `centerPoint` follows the shape's position and turn, so it
// gives the square's centre in the world for the fit test and for the tokens' cover test.
class CursorBlockSlotPoint : public Behaviour {
 public:
  bool isPointing = false;        // scene data: a square of the piece (others play no part)
  Node* centerPoint = nullptr;    // the child "center" at (0, 0), made at creation
  Image* overlay = nullptr;       // the square's own picture

  void Awake() override;
};

}  // namespace mino
