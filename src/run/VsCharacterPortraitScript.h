#pragma once
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/Behaviour.h"

namespace mino {

class Node;

// The portrait of the current opponent, shown during battles. Its `currentChar` is the run's
// opponent as the battle reads it (every-turn rule, boss, defeat picture).
class VsCharacterPortraitScript : public Behaviour {
 public:
  std::vector<std::string> spriteList;  // six icon names, by VsCharacter value (infi ... ellie)
  Node* spriteViewer = nullptr;         // the picture drawn into (an Image)

  // Writing shows spriteList[value] for the six opponents (any other value is only stored) and
  // tells the short dialogue who speaks.
  VsCharacter currentChar() const { return currentCharInner; }
  void setCurrentChar(VsCharacter value);

 private:
  VsCharacter currentCharInner = VsCharacter::infi;
};

}  // namespace mino
