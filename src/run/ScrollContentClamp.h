#pragma once
#include "engine/Behaviour.h"

namespace mino {

// The content of a scrolling list: each frame its vertical place is brought back inside
// [minY, maxY], so a list moved far off (the opponent list when its page slides in) springs
// back to its nearest end.
class ScrollContentClamp : public Behaviour {
 public:
  float minY = 0;
  float maxY = 0;

  void Update() override;
};

}  // namespace mino
