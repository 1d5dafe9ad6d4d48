#pragma once
#include "engine/Behaviour.h"

namespace mino {

// A pointing arrow that keeps hopping: from its first frame on, an endless jump of 50 units
// towards its local origin, one jump a second, restarting each time.
class ArrowHighlightMopping : public Behaviour {
 public:
  static constexpr float jumpPower = 50;  // interface units
  static constexpr float jumpDuration = 1;

  void Start() override;
};

}  // namespace mino
