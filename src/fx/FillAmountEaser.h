#pragma once
#include "engine/Behaviour.h"

namespace mino {

struct Image;

// Eases a bar's fill amount towards `target`, so a hit or a heal reads as a movement rather than
// a jump. At rest (on target) it touches nothing.
class FillAmountEaser : public Behaviour {
 public:
  static constexpr float smoothTime = 0.18f;

  Image* image = nullptr;  // its own element's picture unless wired otherwise
  float target = 1;
  float velocity = 0;

  // Jumps to `value` at once (a new run, a loaded run): nothing to ease from.
  void SnapTo(float value);

  void Awake() override;
  void Update() override;

 private:
  Image& bar();
};

}  // namespace mino
