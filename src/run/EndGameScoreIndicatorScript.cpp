#include "run/EndGameScoreIndicatorScript.h"

#include <cmath>
#include <string>

#include "battle/StageManager.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/Services.h"
#include "run/MenuManager.h"
#include "save/SaveLoadManager.h"

namespace mino {

namespace {
void SetText(Node* viewer, const std::string& text) {
  if (viewer) viewer->label().setText(text);
}
}  // namespace

int EndGameScoreIndicatorScript::SpGainOf(int score) {
  return static_cast<int>(std::sqrt(static_cast<float>(score)));
}

void EndGameScoreIndicatorScript::LoadEndGameScore() {
  if (scoreViewingPanel) scoreViewingPanel->SetActive(true);
  const TotalManager* hub = TotalManager::instance;
  const int score = hub && hub->stageManager ? hub->stageManager->score() : 0;
  const int floor = hub && hub->menuManager ? hub->menuManager->currentRealFloor : 0;
  SetText(thisScoreViewer, std::to_string(score));
  SetText(thisFloorViewer, "(" + std::to_string(floor) + "F)");
  const int gain = SpGainOf(score);
  SetText(spGainViewer, "+" + std::to_string(gain));

  SaveStore* store = scene().services.save;
  if (!store) return;
  int saved = 0;
  if (auto value = store->Load(SaveLoadManager::savedSpKey); value && value->is_number_integer())
    saved = value->get<int>();
  store->Save(SaveLoadManager::savedSpKey, saved + gain);
}

}  // namespace mino
