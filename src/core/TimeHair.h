#pragma once

namespace mino {

// Frame times of 1/60 s add up with a rounding hair in float: three of them make 0.05000001.
// "Strictly exceeds t" is meant on the exact frame clock, so a timer only a hair above t is not
// over yet. Every timer of the effect elements compares through this.
inline constexpr float kTimeHair = 1e-6f;

inline bool TimerExceeds(float timer, float limit) { return timer > limit + kTimeHair; }

}  // namespace mino
