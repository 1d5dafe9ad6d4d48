#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace mino {

struct Image;

// Loops its element's picture through `spriteList`, one picture every `timePerFrame` seconds.
class ImageAnimator : public Behaviour {
 public:
  Image* image = nullptr;  // taken from its own element at creation
  std::vector<std::string> spriteList;
  float timePerFrame = 0.1f;
  float timer = 0;
  int _index = 0;

  void Awake() override;
  void Update() override;
};

}  // namespace mino
