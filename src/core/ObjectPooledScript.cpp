#include "core/ObjectPooledScript.h"

#include <cassert>

#include "core/ObjectPooler.h"
#include "engine/Time.h"

namespace mino {

namespace {
// Frame times of 1/60 s add up with a rounding hair in float: sixty of them make 0.9999997.
// "Strictly exceeds" is meant on the exact frame clock, so a hair above the limit is not over.
constexpr float kTimeHair = 1e-6f;
}  // namespace

void ObjectPooledScript::DisableThisToPool() {
  const bool taken = poolMaster && poolMaster->TakeBack(this);
  assert(taken && "DisableThisToPool on a member that is not in use: returned twice, or not from a pool");
  (void)taken;
}

void ObjectPooledScript::OnEnable() { autoDisableTimer = 0; }

void ObjectPooledScript::Update() {
  if (!autoDisable) return;
  autoDisableTimer += time().deltaTime;
  if (autoDisableTimer > autoDisableTime + kTimeHair) DisableThisToPool();
}

}  // namespace mino
