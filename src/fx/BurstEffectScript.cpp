/*
 * Derives scale and alpha from one timer that OnEnable resets, so a reused node starts again at
 * progress 0.
 */
#include "fx/BurstEffectScript.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Time.h"

namespace mino {

void BurstEffectScript::Awake() { cg = &node().fadeGroup(); }

void BurstEffectScript::OnEnable() {
  timer = 0;
  Apply(0);
}

void BurstEffectScript::Update() {
  const float dt = time().deltaTime;
  timer += dt;
  Vec3 p = node().position();
  p.y += rise * dt;
  node().setPosition(p);
  // A lifeTime of 0 counts as already finished, which avoids the division.
  Apply(lifeTime > 0 ? std::min(1.f, timer / lifeTime) : 1.f);
}

void BurstEffectScript::Apply(float progress) {
  // Grows fast and settles (ease-out); fades slowly first, then quickly.
  const float eased = 1 - (1 - progress) * (1 - progress);
  // Halfway through, eased is 0.75: 0.6 to 1.4 gives scale 1.2, with alpha still 0.75.
  const float s = startScale + (endScale - startScale) * eased;
  node().setLocalScale({s, s});
  cg->alpha = 1 - progress * progress;
}

}  // namespace mino
