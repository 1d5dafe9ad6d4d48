#pragma once
#include "engine/Behaviour.h"
#include "engine/Color.h"

namespace mino {

struct Image;

// Fades a picture in and out at a speed, and changes its colour linearly over 1 / speed seconds.
// The picture is switched off while fully faded, so a resting gradualer costs no drawing.
class ImageGradualer : public Behaviour {
 public:
  Image* image = nullptr;  // its own element's picture unless wired otherwise
  bool isOn = false;
  float maxAlpha = 1;
  float speed = 1;  // alpha per second
  Color targetColor{1, 1, 1, 1};
  Color targetColorVel{0, 0, 0, 0};  // target minus the colour at the start of the change
  float colorSpeed = 0;
  float colorTime = 0;  // seconds left of a colour change

  // Switches the picture on and raises its alpha to `maxAlpha` at `speed` per second.
  void GradualEnable(float maxAlpha, float speed);
  // Lowers the alpha at `speed` per second and switches the picture off at 0.
  void GradualDisable(float speed);
  // Turns the colour (opacity included) to `targetColor` over 1 / speed seconds. Ignored while
  // the element is hidden.
  void ColorGradualer(Color targetColor, float speed);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void UpdateFading(float dt);
  void UpdateColor(float dt);
};

}  // namespace mino
