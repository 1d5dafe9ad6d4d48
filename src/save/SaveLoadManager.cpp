#include "save/SaveLoadManager.h"

#include <nlohmann/json.hpp>
#include <string>

#include "battle/StageManager.h"
#include "core/EnumNames.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/Services.h"
#include "run/EndGameScoreIndicatorScript.h"
#include "run/MenuManager.h"
#include "services/PlayServiceManager.h"

namespace mino {

namespace {
std::optional<HighScoreData> LoadRecord(SaveStore& store, const std::string& key) {
  auto value = store.Load(key);
  if (!value || !value->is_object()) return std::nullopt;
  return value->get<HighScoreData>();
}
}  // namespace

std::string SaveLoadManager::HighScoreKey(VsCharacter vs) {
  return std::string(highScoreKeyPrefix) + std::string(NameOf(vs));
}

SaveStore* SaveLoadManager::store() const { return scene().services.save; }

HighScoreData SaveLoadManager::LoadSpecificHighScoreData(VsCharacter vs) const {
  SaveStore* s = store();
  if (!s) return {};
  return LoadRecord(*s, HighScoreKey(vs)).value_or(HighScoreData{});
}

bool SaveLoadManager::SaveHighScoreForInfinite(bool isForGameClear) {
  TotalManager* hub = TotalManager::instance;
  const int score = hub && hub->stageManager ? hub->stageManager->score() : 0;
  const int floor = hub && hub->menuManager ? hub->menuManager->currentRealFloor : 0;
  const VsCharacter vs = hub && hub->menuManager ? hub->menuManager->currentVsChar() : VsCharacter::infi;

  if (PlayServiceManager::instance) PlayServiceManager::instance->UploadMyScore(score);

  SaveStore* s = store();
  if (!s) return false;
  const std::string key = HighScoreKey(vs);
  const std::optional<HighScoreData> stored = LoadRecord(*s, key);
  const int bestScore = stored ? stored->_score : 0;
  const int bestFloor = stored ? stored->_floor : 0;

  if (hub && hub->endGameScoreViewer) {
    EndGameScoreIndicatorScript& view = *hub->endGameScoreViewer;
    if (view.hiScoreViewer) view.hiScoreViewer->label().setText(std::to_string(bestScore));
    if (view.hiFloorViewer) view.hiFloorViewer->label().setText("(" + std::to_string(bestFloor) + "F)");
  }

  if (score >= bestScore) {
    HighScoreData better{score, floor, std::string(), stored ? stored->isClear : false};
    s->Save(key, better);
  }

  // Read back what is kept now (this run's record or the older, better one).
  HighScoreData kept = LoadRecord(*s, key).value_or(HighScoreData{});
  const bool wasClear = kept.isClear;
  if (isForGameClear) kept.isClear = true;
  s->Save(key, kept);
  return isForGameClear && !wasClear;
}

}  // namespace mino
