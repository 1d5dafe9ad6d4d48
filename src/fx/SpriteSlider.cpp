/*
 * Both directions run vari from 0 to 1 through SmoothDamp and turn it into a sideways offset from
 * originalPos.
 */
#include "fx/SpriteSlider.h"

#include "engine/Node.h"
#include "engine/Smooth.h"
#include "engine/Time.h"

namespace mino {

void SpriteSlider::OnEnable() {
  // Recorded once, because on a later enable the node may still be displaced by an earlier slide.
  if (!init) {
    originalPos = node().localPosition();
    init = true;
  }
  isBackward = false;
  vari = 0;
  vel = 0;
  PlaceAtOffset(slideDistance);
}

void SpriteSlider::GoBackWard() {
  isBackward = true;
  vari = 0;
  vel = 0;
  PlaceAtOffset(0);
}

void SpriteSlider::Update() {
  vari = SmoothDamp(vari, 1, vel, smoothTime, time().deltaTime);
  // At vari 0.5 a slide-in has 375 units left, while a slide-out is already 750 away.
  PlaceAtOffset(isBackward ? vari * 2 * slideDistance : (1 - vari) * slideDistance);
}

void SpriteSlider::PlaceAtOffset(float offset) {
  Vec3 p = node().localPosition();
  p.x = originalPos.x + (isFromRight ? offset : -offset);
  node().setLocalPosition(p);
}

}  // namespace mino
