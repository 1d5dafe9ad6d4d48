#include "fx/FillAmountEaser.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/Smooth.h"
#include "engine/Time.h"

namespace mino {

namespace {
constexpr float kSettled = 0.001f;  // well under a pixel of the widest bar
}  // namespace

// Builders may snap the bar before the scene has woken this behaviour.
Image& FillAmountEaser::bar() {
  if (!image) image = &node().image();
  return *image;
}

void FillAmountEaser::Awake() { bar(); }

void FillAmountEaser::SnapTo(float value) {
  target = value;
  velocity = 0;
  bar().fillAmount = value;
}

void FillAmountEaser::Update() {
  float& fill = bar().fillAmount;
  if (fill == target) return;
  fill = SmoothDamp(fill, target, velocity, smoothTime, time().deltaTime);
  if (std::fabs(fill - target) < kSettled) SnapTo(target);
}

}  // namespace mino
