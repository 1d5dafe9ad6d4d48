#pragma once
#include <string_view>

#include "engine/Behaviour.h"
#include "services/PlayServiceIds.h"

namespace mino {

// The game's side of the online game service: achievements and the leaderboard. Every report
// is fire-and-forget; the game never waits for the service.
class PlayServiceManager : public Behaviour {
 public:
  static PlayServiceManager* instance;  // set in Awake, cleared when it is destroyed

  ~PlayServiceManager() override;

  // Reports 100 % progress for the achievement `_id` (a PlayServiceIds constant). Repeating an
  // unlock is harmless.
  void UnlockAchievement(std::string_view _id);
  // Reports `_score` to the high-score leaderboard.
  void UploadMyScore(int _score);

  void Awake() override;
};

}  // namespace mino
