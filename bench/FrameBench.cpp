// Frame cost and heap traffic of one simulation frame plus drawing, headless.
//
// One frame = Scene::Step() + drawing the tree into a RecordingRenderer. Counters:
//   allocs_per_frame  heap allocations per frame after warm-up (goal: 0; transient elements come
//                     from pools and sequences from a free list, so a warm frame allocates nothing)
//   budget_ratio      mean frame time / 16.7 ms (the 60 Hz frame budget; the simulation share)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <string_view>

#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "AllocationCounter.h"
#include "engine/MemorySaveStore.h"
#include "SilentAudio.h"
#include "app/CommandLine.h"
#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "engine/RecordingRenderer.h"
#include "engine/TestDoubles.h"
#include "scene/GameScene.h"
#include "bot/ScreenPreset.h"

namespace mino {
namespace {

constexpr double kFrameBudget = 0.0167;  // seconds
constexpr int kWarmUpFrames = 180;

// Moves its node on a small circle every frame, as sliders and fragments do.
struct Mover : Behaviour {
  Vec3 origin;
  float phase = 0;
  void Awake() override { origin = node().localPosition(); }
  void Update() override {
    const float t = static_cast<float>(time().time) * 2 + phase;
    node().setLocalPosition(origin + Vec3(std::cos(t) * 20, std::sin(t) * 20, 0));
  }
};

// Sets its label to the same text every frame, as managers' property setters refresh labels.
struct Refresher : Behaviour {
  std::string text;
  int value = 0;
  void Awake() override { text = std::to_string(value); }
  void Update() override { node().label().setText(text); }
};

// A sequence that waits, like a battle flow between its steps.
struct Waiter : Behaviour {
  int beats = 0;
  bool flag = false;
  Sequence Beat() {
    for (;;) {
      co_await Seconds(0.5);
      ++beats;
      co_await Until([this] { return flag; });
      co_await Frame();
    }
  }
  void Start() override { StartSequence(Beat()); }
  void Update() override { flag = !flag; }
};

// Starts a short sequence every few frames, as a fragment starts its flight.
struct Launcher : Behaviour {
  int flights = 0;
  Sequence Fly() {
    co_await Seconds(0.1);
    co_await Frame();
    ++flights;
  }
  void Update() override {
    if (time().frameCount % 4 == 0) StartSequence(Fly());
  }
};

// 1,000 nodes: 100 panels of 9 children each, every node with a picture, every third with a
// label, every eleventh a button; 200 movers, 100 label refreshers, 10 waiting sequences, and 5
// launchers starting short sequences.
void BuildThousandNodes(Scene& scene) {
  Node* ui = scene.root().AddChild("interface");
  ui->setLocalScale({1 / 192.f, 1 / 192.f});
  int made = 1, movers = 0, refreshers = 0, waiters = 0;
  for (int p = 0; p < 100; ++p) {
    Node* panel = ui->AddChild("panel" + std::to_string(p));
    panel->setLocalPosition({static_cast<float>(p % 10) * 100 - 450, static_cast<float>(p / 10) * 180 - 810, 0});
    panel->setSizeDelta({96, 170});
    panel->image().cornerRadius = 12;
    ++made;
    for (int c = 0; c < 9 && made < 1000; ++c, ++made) {
      Node* n = panel->AddChild("item" + std::to_string(c));
      n->setLocalPosition({0, static_cast<float>(c) * 18 - 72, 0});
      n->setSizeDelta({80, 16});
      n->image().color = Color::Rgb(0x406080);
      if (made % 11 == 0) n->button().onClick.Subscribe([] {});
      if (made % 3 == 0) {
        n->label().setText("항목 " + std::to_string(made));
        n->label().fontSize = 14;
      }
      if (movers < 200 && made % 5 == 0) {
        n->AddBehaviour<Mover>()->phase = static_cast<float>(made);
        ++movers;
      } else if (refreshers < 100 && made % 3 == 0) {
        n->AddBehaviour<Refresher>()->value = made;
        ++refreshers;
      } else if (waiters < 10 && made % 7 == 1) {
        n->AddBehaviour<Waiter>();
        ++waiters;
      }
    }
  }
  for (int i = 0; i < 5; ++i) ui->AddChild("launcher")->AddBehaviour<Launcher>();
  scene.FlushAwake();
}

// Runs frames, reporting time and allocations per frame after warm-up.
template <class StepFn>
void MeasureFrames(benchmark::State& state, StepFn&& frame) {
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  const long long allocsBefore = bench::AllocationCount();
  if (allocsBefore == 0) state.SkipWithError("the allocation hook counted nothing while building");
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) frame();
  const auto end = std::chrono::steady_clock::now();
  const double frames = static_cast<double>(state.iterations());
  const double seconds = std::chrono::duration<double>(end - start).count();
  // Read before touching the counters map, whose insertions allocate.
  const double allocs = static_cast<double>(bench::AllocationCount() - allocsBefore);
  state.counters["allocs_per_frame"] = allocs / frames;
  state.counters["budget_ratio"] = seconds / frames / kFrameBudget;
}

// Where a dragging finger is in a frame: it sweeps over the middle of the screen.
Vec2 PointerAt(int64_t frame) {
  return {540 + static_cast<float>(frame % 97) * 3, 960 + static_cast<float>(frame % 61) * 5};
}

// The pointer as a player drags: it moves every frame and goes down and up every second.
void FeedPointer(Scene& scene) {
  const int64_t f = scene.time.frameCount;
  const Vec2 at = PointerAt(f);
  if (f % 60 == 0) scene.input.PushDown(at);
  else if (f % 60 == 30) scene.input.PushUp(at);
  else scene.input.PushMove(at);
}

void BM_ThousandNodeFrame(benchmark::State& state) {
  Scene scene(1);
  BuildThousandNodes(scene);
  RecordingRenderer renderer;
  MeasureFrames(state, [&] {
    FeedPointer(scene);
    scene.Step();
    renderer.Clear({});
    scene.Draw(renderer);
    benchmark::DoNotOptimize(renderer.draws.data());
  });
}
BENCHMARK(BM_ThousandNodeFrame)->Unit(benchmark::kMicrosecond);

// The real game scene as it starts (the title screen), with recording services; one effect is
// taken from a pool every frame and returns by itself after its time, so the pool grows during
// warm-up and is only reused afterwards.
void BM_GameSceneFrame(benchmark::State& state) {
  MemorySaveStore save;
  RecordingAudioOut audio;
  RecordingGameService gameService;
  RecordingApp app;
  Services services{&audio, &save, &gameService, &app};
  GameScene game(GameOptions{}, services);
  RecordingRenderer renderer;
  // A pool of its own, so that the measure does not hang on the hub's templates: a flash that
  // shows for 1 s and returns by itself, as the game's effects do.
  auto* effects = game.hub().interfaceRoot->AddChild("benchEffects")->AddBehaviour<ObjectPooler>();
  effects->pooledObject = [](Node* parent) {
    Node* n = parent->AddChild("flash");
    n->setSizeDelta({120, 120});
    n->image().color = Color::Rgb(0xFFE080, 0.5f);
    auto* member = n->AddBehaviour<ObjectPooledScript>();
    member->autoDisable = true;
    member->autoDisableTime = 1;
    return member;
  };
  game.scene().FlushAwake();
  MeasureFrames(state, [&] {
    FeedPointer(game.scene());
    effects->MakeObjectFromPool();
    game.Step();
    renderer.Clear({});
    game.scene().Draw(renderer);
    benchmark::DoNotOptimize(renderer.draws.data());
  });
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

// Each screen --screen can show, set up as it sets it up and left alone with the pointer moving
// over it: nothing is pressed, so the screen stays what it is.
void BM_ScreenFrame(benchmark::State& state, std::string_view screen) {
  MemorySaveStore save;
  bench::SilentAudio audio;
  RecordingGameService gameService;
  RecordingApp app;
  GameScene game(GameOptions{}, Services{&audio, &save, &gameService, &app});
  ScreenPreset::Show(game, screen);
  RecordingRenderer renderer;
  MeasureFrames(state, [&] {
    game.scene().input.PushMove(PointerAt(game.scene().time.frameCount));
    game.Step();
    renderer.Clear({});
    game.scene().Draw(renderer);
    benchmark::DoNotOptimize(renderer.draws.data());
  });
}
[[maybe_unused]] const bool screensRegistered = [] {
  for (const char* screen : CommandLine::screens)
    benchmark::RegisterBenchmark((std::string("BM_ScreenFrame/") + screen).c_str(), BM_ScreenFrame,
                                 std::string_view(screen))
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(600);
  return true;
}();

}  // namespace
}  // namespace mino

BENCHMARK_MAIN();
