#pragma once
#include "engine/Behaviour.h"

namespace mino {

// Turns its element about the screen's normal at a steady speed.
class Rotator : public Behaviour {
 public:
  float speed = 0;  // degrees per second, counter-clockwise

  void Update() override;
};

}  // namespace mino
