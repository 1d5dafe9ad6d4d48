// Drawing cost of a busy battle at 1080 x 1920 with SDL's software renderer, offscreen as the
// screenshots are drawn (no display needed), on one core. The software renderer keeps its picture
// and draws again only the tiles whose drawing changed, so the cases are: every pixel drawn (a
// screen's first frame, a shake), play going on, and a frame that did not change. Counters:
//   ms_per_frame   mean time to draw one frame into the pixels (the renderer flushed)
//   budget_ratio   ms_per_frame / 16.7 (the 60 Hz frame)
//   goal_ratio     ms_per_frame / 4 (the software renderer's share we aim for)
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <optional>

#include "battle/StageManager.h"
#include "core/ContentLoader.h"
#include "bot/BotPlayer.h"
#include "core/TotalManager.h"
#include "engine/Camera.h"
#include "engine/MemorySaveStore.h"
#include "engine/TestDoubles.h"
#include "engine/sdl/FontSet.h"
#include "engine/sdl/IconTable.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SdlLibrary.h"
#include "engine/sdl/SdlRenderer.h"
#include "scene/BattleLauncher.h"
#include "scene/GameScene.h"
#include "save/SaveLoadManager.h"
#include "services/PlayServiceManager.h"
#include "text/TutorialManager.h"

namespace mino {
namespace {

constexpr double kBudgetMs = 16.7;
constexpr double kGoalMs = 4;
constexpr uint32_t kSeed = 5;
constexpr int kBusyFloor = 6;     // more monsters on the field
constexpr int kCardsFirst = 3;    // turns played before measuring, so the field has filled
constexpr int kFlightFrames = 8;  // frames after a release: its attack fragments are in the air

// A returning player's save: the tutorial panels were all confirmed, so none waits for a press.
MemorySaveStore ReturningSave() {
  MemorySaveStore save;
  for (int i = 0; i < TutorialManager::panelCount; ++i) save.values.emplace(SaveLoadManager::TutoFlagKey(i), true);
  return save;
}

// A battle a few turns in, with a card just released, drawn by the software renderer.
class BusyBattle {
 public:
  BusyBattle()
      : sdl(false),
        fonts(FindFonts()),
        save(ReturningSave()),
        game(Options(), Services{&audio, &save, &gameService, &app}),
        player(game, kSeed),
        target(static_cast<int>(Camera::screenSize.x), static_cast<int>(Camera::screenSize.y)) {
    for (const auto& [name, emoji] : game.content().icons) icons.Set(name, emoji);
    renderer.emplace(target.renderer(), fonts, icons, target.surface());
    PlayServiceManager::instance->FinishLoading();
    BattleLauncher::StartBattle(game.hub(), kBusyFloor, VsCharacter::infi);
    for (int played = 0; played < kCardsFirst;) {
      if (Interactable()) played += player.PlayOneCard() ? 1 : 0;
      else player.StepChecked();
    }
    ReleaseACard();
  }

  void RedrawAll() { renderer->RedrawAll(); }
  void Draw() {
    renderer->BeginFrame(Letterbox::Fit(Camera::screenSize), target.width(), target.height());
    renderer->Clear(Color::Rgb(0x14121C));
    game.scene().Draw(*renderer);
    renderer->EndFrame();
    SDL_RenderFlush(target.renderer());
  }

  // One frame of play: the turn runs on; once it is over, the next card goes.
  void Step() {
    if (Interactable()) ReleaseACard();
    else game.Step();
  }

 private:
  static GameOptions Options() {
    GameOptions o;
    o.seed = kSeed;
    return o;
  }
  bool Interactable() {
    const StageManager& stage = *game.hub().stageManager;
    return stage.interactiveState() == InteractiveState::interactable && !stage.isBattleTransition();
  }
  void ReleaseACard() {
    player.PlayOneCard();
    player.StepChecked(kFlightFrames);
  }

  SdlLibrary sdl;
  FontSet fonts;
  MemorySaveStore save;
  RecordingAudioOut audio;
  RecordingGameService gameService;
  RecordingApp app;
  GameScene game;
  BotPlayer player;
  OffscreenTarget target;
  IconTable icons;
  std::optional<SdlRenderer> renderer;
};

void Report(benchmark::State& state, double seconds) {
  const double ms = seconds * 1000 / static_cast<double>(state.iterations());
  state.counters["ms_per_frame"] = ms;
  state.counters["budget_ratio"] = ms / kBudgetMs;
  state.counters["goal_ratio"] = ms / kGoalMs;
}

// The busy frame drawn whole again and again, every pixel: the label pictures are cached.
void BM_SoftwareBattleFrame(benchmark::State& state) {
  BusyBattle battle;
  battle.Draw();  // labels rasterised once
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    battle.RedrawAll();
    battle.Draw();
  }
  Report(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}
BENCHMARK(BM_SoftwareBattleFrame)->Unit(benchmark::kMillisecond);

// The busy frame unchanged: the kept picture stands, nothing is drawn again.
void BM_SoftwareBattleStill(benchmark::State& state) {
  BusyBattle battle;
  battle.Draw();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) battle.Draw();
  Report(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}
BENCHMARK(BM_SoftwareBattleStill)->Unit(benchmark::kMillisecond);

// The battle playing on, a frame stepped (untimed) before each frame drawn: fragments fly,
// numbers change and their labels are rasterised again, the field shakes on hits (every pixel
// drawn again), the focus veil fades.
void BM_SoftwareBattlePlaying(benchmark::State& state) {
  BusyBattle battle;
  double seconds = 0;
  for (auto _ : state) {
    battle.Step();
    const auto start = std::chrono::steady_clock::now();
    battle.Draw();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  Report(state, seconds);
}
BENCHMARK(BM_SoftwareBattlePlaying)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mino
