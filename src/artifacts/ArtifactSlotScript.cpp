#include "artifacts/ArtifactSlotScript.h"

#include <string>

#include "artifacts/ArtifactManager.h"
#include "core/ObjectPooledScript.h"
#include "core/TotalManager.h"
#include "engine/Node.h"

namespace mino {

void ArtifactSlotScript::Awake() { op = node().GetBehaviour<ObjectPooledScript>(); }

void ArtifactSlotScript::setCurrentArtiData(const ArtifactDataStruct& value) {
  currentArtiDataInner = value;
  InitializeThis();
}

void ArtifactSlotScript::InitializeThis() {
  const ArtifactManager* manager = TotalManager::instance ? TotalManager::instance->artiManager : nullptr;
  const ArtifactDictStruct* row = manager ? manager->artifactDict.FindPtr(currentArtiDataInner.artiCode) : nullptr;
  if (spriteViewer) spriteViewer->image().sprite = row ? row->artiSprite : std::string();
  if (amountTextViewer) {
    const bool shown = artifactState == ArtifactState::onGame && row && row->isUsingAmount;
    amountTextViewer->SetActive(shown);
    if (shown) amountTextViewer->label().setText(std::to_string(currentArtiDataInner.artiAmount));
  }
}

int ArtifactSlotScript::ChangeArtiAmount(bool isAbs, int amount) {
  currentArtiDataInner.artiAmount = isAbs ? amount : currentArtiDataInner.artiAmount + amount;
  InitializeThis();
  return currentArtiDataInner.artiAmount;
}

void ArtifactSlotScript::ActivateThisArtifact() {}

void ArtifactSlotScript::DisableThis() {
  if (TotalManager::instance && TotalManager::instance->artiManager)
    node().SetParent(&TotalManager::instance->artiManager->node(), false);
  if (op) op->DisableThisToPool();
}

}  // namespace mino
