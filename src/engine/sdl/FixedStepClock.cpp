/*
 * Banks real seconds and pays out whole steps, carrying the remainder over; negative time counts
 * as zero.
 */
#include "engine/sdl/FixedStepClock.h"

#include <algorithm>

namespace mino {

int FixedStepClock::Advance(double seconds) {
  accumulator = std::min(accumulator + std::max(seconds, 0.0), maxBacklog);
  int steps = 0;
  while (accumulator >= stepInner) {
    accumulator -= stepInner;
    ++steps;
  }
  return steps;
}

}  // namespace mino
