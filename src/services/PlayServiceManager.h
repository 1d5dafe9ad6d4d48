#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "core/GameEnums.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Sequence.h"
#include "services/PlayServiceIds.h"

namespace mino {

class Node;

// The game's side of the game service: signs the player in at start, fades the loading screen
// out and hands over to the tutorial, reports run scores and achievements, and opens the
// service's leaderboard and achievement displays from the menu's two buttons. Every report is
// fire-and-forget; the game never waits for the service.
class PlayServiceManager : public Behaviour {
 public:
  static PlayServiceManager* instance;  // set in Awake, cleared when it is destroyed

  Node* loadingScreen = nullptr;  // the full-screen loading picture; carries a FadeGroup
  // Raised once, when the loading screen is gone: the scene hands over to the tutorial.
  Event<> onLoadingDone;
  // What the reports say about the game, answered by the run and the save (wired with the
  // scene; unset, a report says the endless run on floor 0).
  struct RunScore {
    VsCharacter vs = VsCharacter::infi;
    int score = 0;  // unused for the run in play
    int floor = 0;
  };
  std::function<RunScore()> runInPlay;    // the opponent and floor of the run being played
  std::function<RunScore()> endlessBest;  // the endless run's best record

  ~PlayServiceManager() override;

  // Reports 100 % progress for the achievement `_id` (a PlayServiceIds constant). Repeating an
  // unlock is harmless.
  void UnlockAchievement(std::string_view _id);
  // Reports `_score` to the high-score leaderboard, tagged with the run in play (its opponent
  // and floor) so the board can say which run made it.
  void UploadMyScore(int _score);

  // Asks the service to sign the player in; the answer goes to OnConnectionResponse.
  void OnConnectClick();
  // The sign-in's answer. The loading fade runs once a launch: a later answer changes nothing
  // here (the service keeps whether the player is signed in).
  void OnConnectionResponse(bool authenticated);
  // The menu's leaderboard button: uploads the endless best and opens the board, or, signed
  // out, tries to sign in again.
  void OnLeaderBoardClick();
  // The menu's achievement button: opens the list, or, signed out, tries to sign in again.
  void OnAchievementClick();

  // Waits 1 s, fades the loading screen out over about 1 s, then starts the tutorial.
  Sequence LoginDelay();
  // Lifts the loading screen at once and hands over to the tutorial, as the fade's end does: for
  // screens shown straight away (screenshots, tests).
  void FinishLoading();
  // The loading screen is gone and the tutorial has been handed over to.
  bool loadingDone() const { return loadingDoneInner; }

  // "infi:12": the opponent's name and the floor, as the score's tag.
  static std::string ScoreTag(std::string_view opponent, int floor);

  void Awake() override;

 private:
  void StartLoginDelayOnce();
  void UploadScore(int score, const std::string& tag);

  bool loginDelayStarted = false;
  bool loadingDoneInner = false;
};

}  // namespace mino
