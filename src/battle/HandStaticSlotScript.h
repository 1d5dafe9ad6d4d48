#pragma once
#include "engine/Behaviour.h"

namespace mino {

class HandSlotScript;

// One fixed hand position, left to right. Each frame it pulls the holder it owns a fifth of the
// way towards itself (per frame, not per second), so holders glide when the hand closes its gaps.
class HandStaticSlotScript : public Behaviour {
 public:
  static constexpr float glide = 0.2f;

  HandSlotScript* belongedSlot = nullptr;  // the holder this position owns, or none

  void Update() override;
};

}  // namespace mino
