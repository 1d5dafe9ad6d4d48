/*
 * Steps a value along a damped spring, with all motion between calls held in the caller's
 * velocity.
 */
#include "engine/Smooth.h"

#include <algorithm>

namespace mino {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) without calling it: at x = 1 this gives 1 / 2.715, about 0.368.
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  const float originalTarget = target;
  const float change = std::clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((originalTarget - current > 0) == (result > originalTarget)) {
    result = originalTarget;
    // Result already equals the target here, so velocity becomes zero either way; the test only
    // avoids dividing by zero.
    velocity = deltaTime > 0 ? (result - originalTarget) / deltaTime : 0;
  }
  return result;
}

}  // namespace mino
