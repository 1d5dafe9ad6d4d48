#pragma once
#include "engine/Behaviour.h"

namespace mino {

class Node;

// Breathing: the rectangle's height swings around 950 − amount by ± amount; its width stays.
class CharPortraitIdleAnim : public Behaviour {
 public:
  static constexpr float baseHeight = 950;

  Node* rect = nullptr;  // its own element unless wired otherwise
  float amount = 0;
  float speed = 0;  // radians per second

  void Awake() override;
  void Update() override;
};

}  // namespace mino
