#pragma once
#include "engine/Behaviour.h"

namespace mino {

struct FadeGroup;

// The full-screen cover. Fading in reveals the screen over 1 s, fading out covers it over 1 s.
// It starts fading in. A cover at alpha 0 is skipped by the renderer, so it costs nothing at rest.
class FadeInOutScript : public Behaviour {
 public:
  FadeGroup* cg = nullptr;  // the cover's group; its own element's unless wired otherwise
  bool isFadeIn = true;

  // Reveals the screen; with SetInitialBlack the cover first becomes fully opaque.
  void MakeFadeIn(bool SetInitialBlack);
  // Covers the screen; with SetInitialWhite the cover first becomes fully transparent.
  void MakeFadeOut(bool SetInitialWhite);

  void Awake() override;
  void Update() override;
};

}  // namespace mino
