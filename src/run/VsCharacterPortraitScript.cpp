/*
 * Stores the opponent and passes it to the short dialogue before looking at the picture, so a
 * value without a sprite, or a missing viewer, still updates both.
 */
#include "run/VsCharacterPortraitScript.h"

#include "core/TotalManager.h"
#include "engine/Node.h"
#include "text/ShortDialogueScript.h"

namespace mino {

void VsCharacterPortraitScript::setCurrentChar(VsCharacter value) {
  currentCharInner = value;
  if (TotalManager::instance && TotalManager::instance->shortDialogue) TotalManager::instance->shortDialogue->speaker = value;
  const int index = static_cast<int>(value);
  if (index < 0 || index >= static_cast<int>(spriteList.size()) || !spriteViewer) return;
  spriteViewer->image().sprite = spriteList[index];
}

}  // namespace mino
