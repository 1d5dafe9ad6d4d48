#pragma once
#include "engine/Behaviour.h"

namespace mino {

class Rotator;

// A piece falling behind the menu, turning as it falls; it starts again above the screen
// once it has dropped out of sight.
class MenuMinos : public Behaviour {
 public:
  Rotator* rotator = nullptr;
  float fallSpeed = 0;  // units per second, negative = downwards

  void Initialize();
  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace mino
