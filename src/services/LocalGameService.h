#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Services.h"

namespace mino {

// The game service of this machine, kept in the save database: the best score of each opponent
// (and of the endless run) with its floor and date, and the achievements with the date each was
// unlocked. Its two displays are panels of the game's own scene, opened through the two hooks.
// Reports are kept whether or not the player is signed in: the store is always at hand, and a
// launch without sign-in must not cost the player an achievement.
class LocalGameService : public GameService {
 public:
  static constexpr const char* achievementsKey = "playAchievements";  // id -> date unlocked
  static constexpr const char* boardKeyPrefix = "playBoard.";         // + board id: opponent -> best

  // How the sign-ins of a launch go: `online`, every one succeeds; `offline`, the first one (at
  // start) fails and a later one, from a button, succeeds, as when the network comes back.
  enum class SignInPlan { online, offline };

  // One opponent's best on a board.
  struct BestScore {
    long long score = 0;
    int floor = 0;
    std::string date;  // "2026-12-23"
  };

  // `today` gives the date stamped on records; the local date when none is given.
  explicit LocalGameService(SaveStore* store, SignInPlan plan = SignInPlan::online,
                            std::function<std::string()> today = {});
  ~LocalGameService() override;

  void Activate() override {}
  bool IsSignedIn() override { return signedIn; }
  // Answers at once, through `done`.
  void SignIn(std::function<void(bool)> done) override;
  // `tag` is "opponent:floor"; a score better than the opponent's best replaces it. A tag that does
  // not read is kept as the endless run's, floor 0.
  void ReportScore(const std::string& board, long long score, const std::string& tag) override;
  // 100 % unlocks `id` (once: a repeat keeps the first date); less is no unlock. An id the game
  // does not know is refused with one log line.
  void ReportAchievement(const std::string& id, double progress) override;
  void ShowLeaderboard() override;
  void ShowAchievements() override;

  std::function<void()> onShowLeaderboard;   // opens the leaderboard panel
  std::function<void()> onShowAchievements;  // opens the achievement panel

  // What the store holds, for the panels. Values that do not read count as none.
  static std::map<std::string, std::string> UnlockedAchievements(SaveStore& store);  // id -> date
  static std::map<std::string, BestScore> BestScores(SaveStore& store, const std::string& board);  // by opponent

  // The local date, "YYYY-MM-DD".
  static std::string LocalDate();

 private:
  struct Cache;
  nlohmann::json& Cached(const std::string& key);

  SaveStore* store;
  SignInPlan plan;
  std::function<std::string()> today;
  bool signedIn = false;
  int signIns = 0;
  std::unique_ptr<Cache> cache;  // what the store holds under our keys, read once
};

}  // namespace mino
