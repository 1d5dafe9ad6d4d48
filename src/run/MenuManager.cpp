#include "run/MenuManager.h"

#include "core/TotalManager.h"
#include "engine/Node.h"
#include "run/VsCharacterPortraitScript.h"
#include "services/AudioManager.h"

namespace mino {

void MenuManager::setCurrentVsChar(VsCharacter value) {
  currentVsCharInner = value;
  if (TotalManager::instance && TotalManager::instance->vsCharManager)
    TotalManager::instance->vsCharManager->setCurrentChar(value);
}

void MenuManager::SeeFirstPageFromLeft() {
  if (TotalManager::instance && TotalManager::instance->audioManager)
    TotalManager::instance->audioManager->targetMusic = 0;
  if (menuObj) menuObj->SetActive(true);
  if (firstPage) firstPage->SetActive(true);
}

}  // namespace mino
