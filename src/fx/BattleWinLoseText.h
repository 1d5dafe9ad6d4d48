#pragma once
#include "engine/Behaviour.h"

namespace mino {

struct Image;
class SpriteSlider;

// The "won"/"lost" caption: whenever shown, its caption slides in over a darkening background,
// stays 1 s, slides back out while the background clears, and then the element hides itself.
class BattleWinLoseText : public Behaviour {
 public:
  static constexpr float backgroundAlpha = 0.75f;

  Image* bgImage = nullptr;
  SpriteSlider* text = nullptr;  // carries the caption
  float wait1 = 1;               // seconds the caption stays

  void OnEnable() override;

 private:
  Sequence ShowCaption();
};

}  // namespace mino
