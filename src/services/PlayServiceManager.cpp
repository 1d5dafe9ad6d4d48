#include "services/PlayServiceManager.h"

#include <string>

#include "engine/Scene.h"
#include "engine/Services.h"

namespace mino {

PlayServiceManager* PlayServiceManager::instance = nullptr;

PlayServiceManager::~PlayServiceManager() {
  if (instance == this) instance = nullptr;
}

void PlayServiceManager::Awake() { instance = this; }

void PlayServiceManager::UnlockAchievement(std::string_view _id) {
  if (GameService* service = scene().services.gameService) service->ReportAchievement(std::string(_id), 100.0);
}

void PlayServiceManager::UploadMyScore(int _score) {
  if (GameService* service = scene().services.gameService)
    service->ReportScore(PlayServiceIds::leaderboard_highscore, _score, {});
}

}  // namespace mino
