#pragma once

namespace mino {

// The accumulator between the wall clock and the fixed simulation step: real time goes in,
// whole steps come out. A long stall (a dragged window, a breakpoint) is capped so the game
// does not race through seconds of frames to catch up.
class FixedStepClock {
 public:
  explicit FixedStepClock(double step = 1.0 / 60.0, double maxBacklog = 0.25)
      : stepInner(step), maxBacklog(maxBacklog) {}

  // Adds `seconds` of real time and returns how many steps are now due.
  int Advance(double seconds);
  // Real seconds until the next step is due.
  double untilNextStep() const { return stepInner - accumulator; }
  double step() const { return stepInner; }

 private:
  double stepInner;
  double maxBacklog;
  double accumulator = 0;
};

}  // namespace mino
