#include "scene/RunWatch.h"

#include <algorithm>

#include "battle/TokenManager.h"
#include "core/ContentLoader.h"
#include "core/TotalManager.h"
#include "engine/Camera.h"
#include "engine/MemorySaveStore.h"
#include "engine/Node.h"
#include "engine/TestDoubles.h"
#include "run/BasePowerUpManager.h"
#include "run/DailyChallenge.h"
#include "run/MenuManager.h"
#include "scene/GameScene.h"
#include "save/RunTapeRecorder.h"
#include "save/SaveLoadManager.h"
#include "services/LocalGameService.h"
#include "services/PlayServiceManager.h"
#include "core/SFXManager.h"

namespace mino {

namespace {
// The hub and the play service are one per game: while the watched game runs (is made, steps or
// goes) they are its own, then the player's again.
class WatchedGameScope {
 public:
  WatchedGameScope(TotalManager* hub, PlayServiceManager* play)
      : hubBefore(TotalManager::instance), playBefore(PlayServiceManager::instance) {
    TotalManager::instance = hub;
    PlayServiceManager::instance = play;
  }
  ~WatchedGameScope() {
    TotalManager::instance = hubBefore;
    PlayServiceManager::instance = playBefore;
  }

 private:
  TotalManager* hubBefore;
  PlayServiceManager* playBefore;
};

constexpr const char* kSpeedNames[] = {"1×", "2×", "4×"};
constexpr int kMostStepsLeftInFrame = 15;  // a frame takes at most 16 steps

void SetText(Node* n, const std::string& text) {
  if (n && n->label().text() != text) n->label().setText(text);
}

// Where the watched game's own run ended, as its own recorder took it: at the moment of the frame
// the run's end was taken at (a run left by starting another ends before that frame's play, and
// the watch plays the frame on).
nlohmann::json EndOf(GameScene& game) {
  const SaveLoadManager* saves = game.hub().saveLoadManager;
  return saves && saves->recorder ? saves->recorder->lastEnd() : nlohmann::json();
}
}  // namespace

RunWatch::RunWatch() = default;

RunWatch::~RunWatch() { Close(); }

bool RunWatch::isOpen() const { return page && page->activeSelf(); }

bool RunWatch::Refuse(const std::string& line) {
  SetText(stateTextViewer, line);
  if (speedButton) speedButton->SetActive(false);
  over = true;
  return false;
}

void RunWatch::Watch(const RunHistoryEntry& entry, const std::string& packedTape) {
  Close();
  HoldTheRecorder(true);
  if (page) page->SetActive(true);
  if (screens) screens->SetActive(false);
  if (pointer) pointer->SetActive(false);
  if (speedButton) speedButton->SetActive(true);
  SetText(titleTextViewer, "다시 보기 · " + std::to_string(entry.floor) + "층 " + std::to_string(entry.score) + "점");
  over = false;
  // Rows kept before runs had tapes, and runs continued after a restart, have none.
  if (!entry.hasTape || packedTape.empty()) {
    Refuse(noTapeLine);
    return;
  }
  std::string error;
  std::optional<RunTape> tape = RunTape::Unpack(packedTape, error);
  if (!tape) {
    Refuse(damagedLine);
    return;
  }
  const std::string& ours = TotalManager::instance->content->version;
  if (tape->settings.value("contentVersion", std::string()) != ours || entry.contentVersion != ours) {
    Refuse(otherVersionLine);
    return;
  }
  tapeInner = std::move(*tape);
  StartTheRun(entry);
  SetText(stateTextViewer, playingLine);
}

// A fresh game on the values the run began on, its menu let in, then the run started as the
// player started it, in the random source's state of that moment.
void RunWatch::StartTheRun(const RunHistoryEntry& entry) {
  store = std::make_unique<MemorySaveStore>();
  for (const auto& [key, value] : tapeInner.store.items()) store->values[key] = value;
  audio = std::make_unique<RecordingAudioOut>();
  gameService = std::make_unique<LocalGameService>(store.get());
  app = std::make_unique<RecordingApp>();
  GameOptions options;
  options.date = entry.dailyDate;
  {
    WatchedGameScope during(nullptr, nullptr);
    game = std::make_unique<GameScene>(options, Services{audio.get(), store.get(), gameService.get(), app.get()});
  }
  WatchedGameScope scope(&game->hub(), game->hub().playService);
  if (PlayServiceManager::instance) PlayServiceManager::instance->FinishLoading();
  game->Step();
  TotalManager& watched = game->hub();
  game->scene().random.setState(tapeInner.settings.value("random", uint64_t{0}));
  TokenManager& tokens = *watched.tokenManager;
  tokens.trapCounter = tapeInner.settings.value("trapCounter", 0);
  const nlohmann::json itemDraw = tapeInner.settings.value("itemDraw", nlohmann::json::array());
  if (itemDraw.is_array() && itemDraw.size() == 2 && itemDraw[0].is_number() && itemDraw[1].is_number()) {
    tokens.potionBuffer = itemDraw[0];
    tokens.trapBuffer = itemDraw[1];
  }
  const nlohmann::json powerUps = tapeInner.settings.value("powerUps", nlohmann::json::array());
  if (BasePowerUpManager* p = watched.basePowerManager; powerUps.is_array() && powerUps.size() == 4) {
    p->initialMana = powerUps[0];
    p->initialHp = powerUps[1];
    p->additionalExp = powerUps[2];
    p->evasion = powerUps[3];
  }
  MenuManager& menu = *watched.menuManager;
  if (!entry.dailyDate.empty()) {
    DailyChallenge& daily = *watched.dailyChallenge;
    daily.startingDate = entry.dailyDate;
    menu.OnGameStartButtonClick(entry.opponent);
    daily.startingDate.clear();
  } else if (entry.mode == GameMode::normal) {
    menu.OnGameStartButtonClick(entry.opponent);
  } else {
    menu.OnGameStartButtonClickForInfiMode();
  }
  // The rest of the step the run started in, then of its frame (at a whole game speed a frame
  // takes several steps), with what the pointer had given by then.
  Scene& scene = game->scene();
  scene.StepOnce();
  base = scene.time.frameCount;
  next = 0;
  GiveInputsDue(0);
  const int left = std::clamp(tapeInner.settings.value("stepsLeftInFrame", 0), 0, kMostStepsLeftInFrame);
  for (int i = 0; i < left; ++i) scene.StepOnce();
}

void RunWatch::GiveInputsDue(int64_t frame) {
  for (; next < tapeInner.entries.size() && tapeInner.entries[next].frame <= frame; ++next)
    game->scene().input.Push(tapeInner.entries[next].event);
}

void RunWatch::StepWatched() {
  const int64_t frame = game->scene().time.frameCount - base;
  if (frame >= tapeInner.frames) {
    over = true;
    SetText(stateTextViewer, EndOf(*game) == tapeInner.settings.value("end", nlohmann::json()) ? sameEndLine : otherEndLine);
    return;
  }
  GiveInputsDue(frame);
  game->Step();
}

void RunWatch::ShowPointer() {
  if (!pointer) return;
  const Input& input = game->scene().input;
  const Vec2 at = input.mousePosition();
  const bool known = at.x >= 0 && at.y >= 0;
  if (pointer->activeSelf() != known) pointer->SetActive(known);
  if (!known) return;
  pointer->setLocalPosition({at.x - Camera::screenSize.x / 2, Camera::screenSize.y / 2 - at.y, 0});
  const float scale = input.GetMouseButton() ? 0.7f : 1.0f;
  pointer->setLocalScale({scale, scale});
}

void RunWatch::Update() {
  if (!game || over) return;
  WatchedGameScope scope(&game->hub(), game->hub().playService);
  for (int i = 0; i < speed() && !over; ++i) StepWatched();
  ShowPointer();
}

void RunWatch::ToggleSpeed() {
  speedIndex = (speedIndex + 1) % speeds.size();
  SetText(speedTextViewer, kSpeedNames[speedIndex]);
}

void RunWatch::Close() {
  if (game) {
    WatchedGameScope scope(&game->hub(), game->hub().playService);
    game.reset();
  }
  gameService.reset();
  store.reset();
  audio.reset();
  app.reset();
  tapeInner = RunTape{};
}

void RunWatch::HoldTheRecorder(bool held) {
  TotalManager::instance->saveLoadManager->recorder->setHeld(held);
}

void RunWatch::Back() {
  if (TotalManager::instance && TotalManager::instance->sfxManager) TotalManager::instance->sfxManager->PlaySfx(0);
  Close();
  HoldTheRecorder(false);
  if (page) page->SetActive(false);
  if (screens) screens->SetActive(true);
  if (onBack) onBack();
}

}  // namespace mino
