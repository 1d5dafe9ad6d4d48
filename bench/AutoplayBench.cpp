// Headless speed and start-up, headless:
// BM_HeadlessRun plays whole seeded runs against alice with the autoplay bot (through the
// pointer, every invariant checked each frame) and reports
//   sim_per_wall  simulated seconds per wall second (goal: at least 2,000)
// BM_StartUpToFirstFrame builds the game scene (content loaded, every screen laid out), steps
// its first frame and draws it into a RecordingRenderer (goal: under 0.5 s).
// BM_StartUpWithSoundToFirstFrame does the same with the game's sounds made as the program makes
// them: the effects before the scene, the three tracks on the loader's worker meanwhile. Its time
// is to the first frame (goal: under 0.5 s); it also reports
//   all_audio_s   seconds from the start until the last track is made and handed over
#include <benchmark/benchmark.h>

#include <chrono>

#include "bot/BotPlayer.h"
#include "bot/RunPlayer.h"
#include "engine/MemorySaveStore.h"
#include "engine/RecordingRenderer.h"
#include "engine/TestDoubles.h"
#include "engine/Time.h"
#include "scene/GameScene.h"
#include "services/SoundLoader.h"

namespace mino {
namespace {

void BM_HeadlessRun(benchmark::State& state) {
  uint64_t seed = 1;
  double simulated = 0;
  for (auto _ : state) {
    MemorySaveStore save;
    RecordingAudioOut audio;
    RecordingGameService gameService;
    RecordingApp app;
    GameOptions options;
    options.seed = seed++;
    GameScene game(options, Services{&audio, &save, &gameService, &app});
    BotPlayer bot(game, static_cast<uint32_t>(options.seed));
    RunPlayer run(game, bot, VsCharacter::alice);
    run.PlayRun(60 * 60 * 60, BotPlayer::defaultStallFrames);
    simulated += bot.framesPlayed * static_cast<double>(Time::fixedStep);
  }
  state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessRun)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_StartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    MemorySaveStore save;
    RecordingAudioOut audio;
    RecordingGameService gameService;
    RecordingApp app;
    GameScene game(GameOptions{}, Services{&audio, &save, &gameService, &app});
    game.Step();
    RecordingRenderer renderer;
    game.scene().Draw(renderer);
    benchmark::DoNotOptimize(renderer.draws.size());
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartUpWithSoundToFirstFrame(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  double allAudio = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    MemorySaveStore save;
    RecordingAudioOut audio;
    RecordingGameService gameService;
    RecordingApp app;
    SoundLoader sounds(audio, 0);
    GameScene game(GameOptions{}, Services{&audio, &save, &gameService, &app});
    game.Step();
    sounds.Deliver();
    RecordingRenderer renderer;
    game.scene().Draw(renderer);
    benchmark::DoNotOptimize(renderer.draws.size());
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    sounds.DeliverAll();
    allAudio += std::chrono::duration<double>(Clock::now() - start).count();
  }
  state.counters["all_audio_s"] = benchmark::Counter(allAudio, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartUpWithSoundToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace mino
