#pragma once
#include <cmath>

#include "engine/Scene.h"
#include "engine/Time.h"

namespace mino::test {

// Steps the scene through `seconds` of game time, rounded to whole frames.
inline void StepSeconds(Scene& scene, double seconds) {
  const int frames = static_cast<int>(std::lround(seconds / Time::fixedStep));
  for (int i = 0; i < frames; ++i) scene.Step();
}

}  // namespace mino::test
