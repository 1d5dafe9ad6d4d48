#pragma once
#include "engine/Behaviour.h"

namespace mino {

struct FadeGroup;

// A pooled one-shot effect (a hit, a burn, a card vanishing): each time it is shown it grows
// from `startScale` to `endScale`, drifts up and fades out over `lifeTime`. Its pool member
// returns it by auto-disable after the same time.
class BurstEffectScript : public Behaviour {
 public:
  float lifeTime = 0.5f;  // seconds
  float startScale = 0.6f;
  float endScale = 1.4f;
  float rise = 0;  // world units per second
  float timer = 0;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Apply(float progress);
  FadeGroup* cg = nullptr;
};

}  // namespace mino
