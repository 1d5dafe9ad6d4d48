#pragma once
#include "engine/Behaviour.h"

namespace mino {

// Pops its element: shown at scale 2, it halves its excess over 1 every frame.
class ScalePopUp : public Behaviour {
 public:
  void OnEnable() override;
  void Update() override;
};

}  // namespace mino
