#pragma once
#include <cstdint>

#include "engine/Behaviour.h"

namespace mino {

class Node;

// One of the four buttons of the power-up panel. Each purchase of the same boost costs about
// five times the one before.
class BasePowerUpButtonScript : public Behaviour {
 public:
  enum class BasePowerUpType : int32_t { mana = 0, hp = 1, exp = 2, evasion = 3 };

  BasePowerUpType basePowerUpType = BasePowerUpType::mana;
  Node* textViewer = nullptr;
  Node* thisButton = nullptr;
  int currentCost = 0;  // points the next purchase needs

  // Purchases so far of this button's boost.
  float Level() const;
  // Draws the cost of the next purchase at the current level.
  void InitializeThis();
  void UpdateText();
  void OnClickThis();
};

}  // namespace mino
