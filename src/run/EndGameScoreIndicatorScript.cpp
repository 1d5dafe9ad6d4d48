/*
 * Fills the end-of-run panel from the stage's score and the menu's floor, and works out the point
 * gain for display. It changes no stored points.
 */
#include "run/EndGameScoreIndicatorScript.h"

#include <cmath>
#include <string>

#include "battle/StageManager.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "run/MenuManager.h"

namespace mino {

namespace {
void SetText(Node* viewer, const std::string& text) {
  // Labels left unwired are skipped.
  if (viewer) viewer->label().setText(text);
}
}  // namespace

// The cast drops the fraction: a score of 150 has a root of about 12.25 and gives 12 points.
int EndGameScoreIndicatorScript::SpGainOf(int score) {
  return static_cast<int>(std::sqrt(static_cast<float>(score)));
}

void EndGameScoreIndicatorScript::LoadEndGameScore() {
  if (scoreViewingPanel) scoreViewingPanel->SetActive(true);
  const TotalManager* hub = TotalManager::instance;
  const int score = hub->stageManager->score();
  const int floor = hub->menuManager->currentRealFloor;
  SetText(thisScoreViewer, std::to_string(score));
  SetText(thisFloorViewer, "(" + std::to_string(floor) + "F)");
  const int gain = SpGainOf(score);
  // The points were banked with the run's record (SaveLoadManager::SaveHighScoreForInfinite).
  SetText(spGainViewer, "+" + std::to_string(gain));
}

}  // namespace mino
