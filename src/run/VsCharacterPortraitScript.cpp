/*
 * Stores the opponent first and only then looks for its picture, so a value without one leaves the
 * old sprite showing.
 */
#include "run/VsCharacterPortraitScript.h"

#include "engine/Node.h"

namespace mino {

void VsCharacterPortraitScript::setCurrentChar(VsCharacter value) {
  currentCharInner = value;
  const int index = static_cast<int>(value);
  if (index < 0 || index >= static_cast<int>(spriteList.size()) || !spriteViewer) return;
  spriteViewer->image().sprite = spriteList[index];
}

}  // namespace mino
