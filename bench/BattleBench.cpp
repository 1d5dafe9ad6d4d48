// Frame cost and heap traffic of a busy battle, headless: the real battle of floor 6 against
// alice, a full field of sixteen tokens (statuses, a shield, a boss), a card aimed over them
// (every token tests the piece's squares each frame) and sixty fragments in use at every moment,
// about fifteen flying and the rest showing their hit, landing and being relaunched.
// BM_BusyBattleFrame is Scene::Step() plus drawing the tree into a RecordingRenderer;
// BM_BusyBattleStep is the step alone. Counters:
//   allocs_per_frame  heap allocations per frame after warm-up (goal: 0)
//   budget_ratio      mean frame time / 16.7 ms (goal: well under 0.01)
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "engine/MemorySaveStore.h"
#include "SilentAudio.h"
#include "battle/CircularFlyingScript.h"
#include "battle/FieldSlotScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/HandSlotScript.h"
#include "battle/HandStaticSlotScript.h"
#include "battle/TetrisCardScript.h"
#include "battle/TokenManager.h"
#include "battle/TokenScript.h"
#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/RecordingRenderer.h"
#include "engine/TestDoubles.h"
#include "scene/BattleLauncher.h"
#include "scene/GameScene.h"

namespace mino {
namespace {

using TokenType = TokenDataClass::TokenType;
using BadState = TokenDataClass::BadState;

constexpr double kFrameBudget = 0.0167;  // seconds
constexpr int kWarmUpFrames = 3600;  // a minute of play: the pools have grown to their peak
// Fragments in use at once (flying or showing their hit): a fixed number, so that the pools stop
// growing once warm and every later allocation is the frame's own.
constexpr int kFragmentsInUse = 60;

class BusyBattle {
 public:
  BusyBattle() : game(GameOptions{}, Services{&audio, &save, &gameService, &app}) {}

  void SetUp() {
    TotalManager& hub = game.hub();
    BattleLauncher::StartBattle(hub, 6, VsCharacter::alice);
    for (int i = 0; i < 60 * 30 && hub.stageManager->interactiveState() != InteractiveState::interactable; ++i)
      game.Step();
    for (int i = 0; i < 600 && hub.stageManager->allFragCounter != 0; ++i) game.Step();
    FillField();
    hub.statusManager->setAp(1 << 20);  // the player outlives any number of strikes
    AimFirstCard();
  }

  // One frame: keep the fragments coming, step, and draw unless only the rules are measured.
  void Frame(bool draw) {
    TopUpFragments();
    game.Step();
    if (!draw) return;
    renderer.Clear({});
    game.scene().Draw(renderer);
    benchmark::DoNotOptimize(renderer.draws.data());
  }

 private:
  void FillField() {
    TokenManager& tm = *game.hub().tokenManager;
    tm.FieldClear();
    const TokenType kinds[] = {TokenType::skeleton, TokenType::golem, TokenType::slime, TokenType::necromancer,
                               TokenType::beast, TokenType::ghost, TokenType::potion, TokenType::trap};
    const BadState statuses[] = {BadState::empty, BadState::fire, BadState::ice, BadState::elec};
    for (size_t i = 0; i < tm.fieldSlots.size(); ++i) {
      const TokenType kind = i == 5 ? TokenType::boss_betty : kinds[i % std::size(kinds)];
      TokenScript* t = tm.PlaceToken(tm.fieldSlots[i], kind, 40);
      TokenDataStruct d = t->currentTokenData();
      d.remainedTurn = i % 3 == 0 ? 1 : 6;  // a third of them shake on their last turn
      d.tokenBadStatus = statuses[i % std::size(statuses)];
      t->setCurrentTokenData(d);
    }
  }

  // Presses the leftmost card and holds its piece over the middle of the field.
  void AimFirstCard() {
    TotalManager& hub = game.hub();
    TetrisCardScript* card = hub.tetrisCardManager->handStaticSlots[0]->belongedSlot->tetrisCardBelonged;
    Scene& s = game.scene();
    s.input.PushDown(s.camera.WorldToScreen(card->node().position().xy()));
    game.Step();
    const Vec2 middle = hub.tokenManager->fullField->position().xy();
    for (int i = 1; i <= 10; ++i) {
      const Vec2 from = card->node().position().xy();
      s.input.PushMove(s.camera.WorldToScreen(from + (middle - from) * (static_cast<float>(i) / 10)));
      game.Step();
    }
  }

  // Mana fragments from the tokens to the mana label and strikes to the hp label, as a battle's
  // kills and turns send them.
  void TopUpFragments() {
    TotalManager& hub = game.hub();
    TokenManager& tm = *hub.tokenManager;
    int inUse = static_cast<int>(hub.manaFragmentOp->enabledList.size() + hub.tokenAttackFragmentOp->enabledList.size());
    for (; inUse < kFragmentsInUse; ++inUse) {
      const bool mana = (next++ & 1) == 0;
      FieldSlotScript* from = tm.fieldSlots[next % tm.fieldSlots.size()];
      const Node* to = mana ? hub.statusManager->mpTextViewer : hub.statusManager->hpTextViewer;
      auto* f = CircularFlyingScript::Launch(mana ? hub.manaFragmentOp : hub.tokenAttackFragmentOp,
                                             from->node().position().xy(), to->position().xy());
      f->fragEffectAmount = 1;
    }
  }

  MemorySaveStore save;
  bench::SilentAudio audio;
  RecordingGameService gameService;
  RecordingApp app;
  GameScene game;
  RecordingRenderer renderer;
  size_t next = 0;
};

void MeasureBusyBattle(benchmark::State& state, bool draw) {
  BusyBattle battle;
  battle.SetUp();
  for (int i = 0; i < kWarmUpFrames; ++i) battle.Frame(draw);
  const long long allocsBefore = bench::AllocationCount();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) battle.Frame(draw);
  const auto end = std::chrono::steady_clock::now();
  // Read before touching the counters map, whose insertions allocate.
  const double allocs = static_cast<double>(bench::AllocationCount() - allocsBefore);
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = allocs / frames;
  state.counters["budget_ratio"] = std::chrono::duration<double>(end - start).count() / frames / kFrameBudget;
}

// The whole frame: the rules and the drawing of the tree.
void BM_BusyBattleFrame(benchmark::State& state) { MeasureBusyBattle(state, true); }
BENCHMARK(BM_BusyBattleFrame)->Unit(benchmark::kMicrosecond);

// The rules alone: Scene::Step() with every behaviour, sequence and fragment of the busy battle.
void BM_BusyBattleStep(benchmark::State& state) { MeasureBusyBattle(state, false); }
BENCHMARK(BM_BusyBattleStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mino
