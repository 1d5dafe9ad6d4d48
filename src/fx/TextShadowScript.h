#pragma once
#include <cstdint>

#include "engine/Behaviour.h"

namespace mino {

class Node;

// Keeps a text's drop shadow (a dark copy drawn just before it) in step with the text: the
// shadow shows exactly while the text does and takes every new text. Sits on the front label.
class TextShadowScript : public Behaviour {
 public:
  Node* shadow = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void CopyText();

  uint32_t copiedVersion = 0;
};

}  // namespace mino
