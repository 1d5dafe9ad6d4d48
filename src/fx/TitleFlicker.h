#pragma once
#include "engine/Behaviour.h"

namespace mino {

struct FadeGroup;

// A slow flicker: the group's alpha follows 0.9 + 0.1 cos(t), t being seconds since start.
class TitleFlicker : public Behaviour {
 public:
  FadeGroup* cg = nullptr;  // its own element's group unless wired otherwise

  void Awake() override;
  void Update() override;
};

}  // namespace mino
