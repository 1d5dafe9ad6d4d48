/*
 * Connects the menu, the runs and the loading screen to the scene's game service. Awake signs in
 * and starts LoginDelay, which holds the loading screen, fades it and ends in FinishLoading, where
 * onLoadingDone is raised. The two flags keep the sequence and the event to one run each. With no
 * game service, reports and sign-ins are skipped while the loading screen still lifts.
 */
#include "services/PlayServiceManager.h"

#include <string>

#include "core/EnumNames.h"
#include "core/SFXManager.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Time.h"

namespace mino {

namespace {
constexpr float kLoadingHold = 1;  // the loading screen stays up at least this long
constexpr int kClickSfx = 0;

GameService* Service(const Scene& scene) { return scene.services.gameService; }
}  // namespace

PlayServiceManager* PlayServiceManager::instance = nullptr;

PlayServiceManager::~PlayServiceManager() {
  // A newer manager may have taken over the pointer; then it is left alone.
  if (instance == this) instance = nullptr;
}

void PlayServiceManager::Awake() {
  instance = this;
  if (loadingScreen) loadingScreen->SetActive(true);
  if (GameService* service = Service(scene())) service->Activate();
  // Started before the sign-in, so the loading screen lifts even if no answer comes. The answer
  // then finds the flag already set.
  StartLoginDelayOnce();
  OnConnectClick();
}

std::string PlayServiceManager::ScoreTag(std::string_view opponent, int floor) {
  return std::string(opponent) + ":" + std::to_string(floor);
}

void PlayServiceManager::UnlockAchievement(std::string_view _id) {
  if (GameService* service = Service(scene())) service->ReportAchievement(std::string(_id), 100.0);
}

void PlayServiceManager::UploadMyScore(int _score) {
  const RunScore run = runInPlay ? runInPlay() : RunScore{};
  UploadScore(_score, ScoreTag(NameOf(run.vs), run.floor));
}

void PlayServiceManager::UploadScore(int score, const std::string& tag) {
  if (GameService* service = Service(scene())) service->ReportScore(PlayServiceIds::leaderboard_highscore, score, tag);
}

void PlayServiceManager::OnConnectClick() {
  GameService* service = Service(scene());
  if (!service) return;
  service->SignIn([this](bool authenticated) { OnConnectionResponse(authenticated); });
}

void PlayServiceManager::OnConnectionResponse(bool) { StartLoginDelayOnce(); }

void PlayServiceManager::StartLoginDelayOnce() {
  if (loginDelayStarted) return;
  loginDelayStarted = true;
  StartSequence(LoginDelay());
}

Sequence PlayServiceManager::LoginDelay() {
  co_await Seconds(kLoadingHold);
  FadeGroup* fade = loadingScreen ? &loadingScreen->fadeGroup() : nullptr;
  // From alpha 1 the fade takes about a second, whatever the frame rate. It stops early if
  // FinishLoading was called from elsewhere meanwhile.
  while (fade && !loadingDoneInner) {
    fade->alpha -= time().deltaTime;
    if (fade->alpha <= 0) break;
    co_await Frame();
  }
  FinishLoading();
}

void PlayServiceManager::FinishLoading() {
  if (loadingDoneInner) return;
  if (loadingScreen) loadingScreen->SetActive(false);
  // Set before the event, so a listener that calls FinishLoading again returns at once.
  loadingDoneInner = true;
  onLoadingDone.Raise();
}

void PlayServiceManager::OnLeaderBoardClick() {
  TotalManager* hub = TotalManager::instance;
  hub->sfxManager->PlaySfx(kClickSfx);
  GameService* service = Service(scene());
  if (!service) return;
  if (!service->IsSignedIn()) return OnConnectClick();
  // No endless record yet uploads 0: the board then still opens.
  const RunScore best = endlessBest ? endlessBest() : RunScore{};
  // Uploaded first, because the panel reads the store as it opens. LocalGameService drops the
  // score unless it beats the kept record.
  UploadScore(best.score, ScoreTag(NameOf(VsCharacter::infi), best.floor));
  service->ShowLeaderboard();
}

void PlayServiceManager::OnAchievementClick() {
  TotalManager* hub = TotalManager::instance;
  hub->sfxManager->PlaySfx(kClickSfx);
  GameService* service = Service(scene());
  if (!service) return;
  if (service->IsSignedIn()) service->ShowAchievements();
  else OnConnectClick();
}

}  // namespace mino
