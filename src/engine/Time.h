#pragma once
#include <cstdint>

namespace mino {

// The frame clock. The simulation advances in fixed steps of `fixedStep` real seconds; every
// rule reads time from here, never from the wall clock, so speed settings and replays just work.
struct Time {
  static constexpr float fixedStep = 1.f / 60.f;
  float deltaTime = 0;          // scaled seconds of this frame
  float unscaledDeltaTime = 0;  // real seconds of this frame
  double time = 0;              // scaled seconds since start
  double unscaledTime = 0;      // real seconds since start
  float timeScale = 1;
  int64_t frameCount = 0;       // frames stepped so far, the current one included
};

}  // namespace mino
