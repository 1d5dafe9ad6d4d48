#pragma once
#include "engine/Behaviour.h"
#include "engine/Vec.h"

namespace mino {

// Slides its element in from 750 units to the side whenever it is shown, and out again to the
// same side on GoBackWard. Only the horizontal coordinate moves.
class SpriteSlider : public Behaviour {
 public:
  static constexpr float slideDistance = 750;  // interface units
  // Critically damped; this smoothing time settles the slide to within 2% in about 0.35 s.
  static constexpr float smoothTime = 0.12f;

  bool isFromRight = false;
  bool init = false;
  Vec3 originalPos;  // the local position when first shown; every slide-in ends here
  bool isBackward = false;
  float vari = 0;  // 0..1 progress of the current slide
  float vel = 0;   // smoothing velocity of vari

  // Starts sliding out from the rest position, 1500 units to the side it came from.
  void GoBackWard();

  void OnEnable() override;
  void Update() override;

 private:
  void PlaceAtOffset(float offset);
};

}  // namespace mino
