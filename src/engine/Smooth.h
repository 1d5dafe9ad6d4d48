#pragma once

namespace mino {

// Critically damped approach of current towards target over roughly smoothTime seconds;
// velocity carries the motion between calls. Same contract as the well-known SmoothDamp.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);

}  // namespace mino
