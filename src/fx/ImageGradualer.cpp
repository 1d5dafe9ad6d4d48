/*
 * Runs two processes on one picture's colour: UpdateFading moves the alpha according to isOn, then
 * UpdateColor adds its linear change to all four channels, alpha included. The public calls only
 * set state; Update does the work.
 */
#include "fx/ImageGradualer.h"

#include "engine/Node.h"
#include "engine/Time.h"

namespace mino {

void ImageGradualer::Awake() {
  if (!image) image = &node().image();
  image->enabled = false;
}

void ImageGradualer::OnEnable() { image->color.a = 0; }

void ImageGradualer::GradualEnable(float maxAlpha_, float speed_) {
  isOn = true;
  maxAlpha = maxAlpha_;
  speed = speed_;
}

void ImageGradualer::GradualDisable(float speed_) {
  speed = speed_;
  isOn = false;
}

void ImageGradualer::ColorGradualer(Color target, float speed_) {
  // A speed of 0 would divide by zero in the duration below.
  if (!node().activeInHierarchy() || speed_ <= 0) return;
  // Makes UpdateFading enable the picture, which may be switched off after a fade-out.
  isOn = true;
  targetColor = target;
  const Color c = image->color;
  targetColorVel = {target.r - c.r, target.g - c.g, target.b - c.b, target.a - c.a};
  colorSpeed = speed_;
  colorTime = 1 / speed_;
}

void ImageGradualer::Update() {
  const float dt = time().deltaTime;
  UpdateFading(dt);
  UpdateColor(dt);
}

void ImageGradualer::UpdateFading(float dt) {
  if (isOn) {
    image->enabled = true;
    if (image->color.a < maxAlpha) image->color.a += speed * dt;
  } else if (image->color.a > 0) {
    image->color.a -= speed * dt;
    if (image->color.a <= 0) image->enabled = false;
  }
}

void ImageGradualer::UpdateColor(float dt) {
  if (colorTime <= 0) return;
  colorTime -= dt;
  Color& c = image->color;
  const float k = dt * colorSpeed;
  c = {c.r + targetColorVel.r * k, c.g + targetColorVel.g * k, c.b + targetColorVel.b * k,
       c.a + targetColorVel.a * k};
  // At speed 2 the change lasts 0.5 s and a 0.1 s frame adds a fifth of the difference. The last
  // step rarely fits exactly, so it lands on the target.
  if (colorTime <= 0) c = targetColor;
}

}  // namespace mino
