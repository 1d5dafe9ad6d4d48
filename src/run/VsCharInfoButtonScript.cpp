/*
 * Checks once a frame for a press on its own node, and acts on it only with a portrait set and the
 * stage interactable, highlighting the node before the panel is shown and filled.
 */
#include "run/VsCharInfoButtonScript.h"

#include "battle/ConcentrateHighlighter.h"
#include "battle/StageManager.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "run/TokenInfoPanelScript.h"

namespace mino {

void VsCharInfoButtonScript::Update() {
  TotalManager& hub = *TotalManager::instance;
  if (!portrait) return;
  if (hub.stageManager->interactiveState() != InteractiveState::interactable) return;
  if (!hub.CheckIsClicked(&node())) return;
  hub.concentrateHighlighter->MakeHighLight(&node());
  hub.tokenInfoPanel->node().SetActive(true);
  hub.tokenInfoPanel->GetVsCharInfo(portrait);
}

}  // namespace mino
