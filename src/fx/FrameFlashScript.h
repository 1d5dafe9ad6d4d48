#pragma once
#include "engine/Behaviour.h"

namespace mino {

struct FadeGroup;

// A coloured frame that flashes: SetFlash shows it fully, then it fades out in two thirds of a
// second. At rest its group is at alpha 0, which the renderer skips entirely.
class FrameFlashScript : public Behaviour {
 public:
  static constexpr float fadeSpeed = 1.5f;  // alpha per second

  FadeGroup* cg = nullptr;  // its own element's group unless wired otherwise

  void SetFlash();

  void Awake() override;
  void Update() override;
};

}  // namespace mino
