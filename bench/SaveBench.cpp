// The cost of one durable save: SqliteSaveStore::Save of a run record as the map saves it, the
// transaction and its fsync included, in a folder on the disk temp_directory_path() names (on a
// tmpfs the figure would mean nothing). Counters, in milliseconds over the measured saves:
//   median_ms, p90_ms, max_ms   goal: a save under 5 ms
//   spaced: saves a floor apart, the backup refreshed in between, as in play
//   backToBack: each save while the backup of the previous one is still being written
//   game: SaveLoadManager::SaveDataToLocal of a real run, collecting and encoding it included
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "battle/StageManager.h"
#include "core/TotalManager.h"
#include "engine/SqliteSaveStore.h"
#include "engine/TestDoubles.h"
#include "run/MenuManager.h"
#include "save/SaveLoadManager.h"
#include "scene/GameScene.h"

namespace mino {
namespace {

using Clock = std::chrono::steady_clock;

// A run of a dozen floors, with the record's fields and about its size.
nlohmann::json RunRecord(int floor) {
  nlohmann::json cards = nlohmann::json::array(), map = nlohmann::json::array();
  for (int i = 0; i < 5; ++i) cards.push_back({{"_type", i}, {"powerUp", i % 2}, {"_kind", i + 1}, {"_rotation", 0}});
  for (int i = 0; i < 14; ++i)
    map.push_back({{"type", i % 5}, {"isCleared", i < floor}, {"isCurrent", i == floor}, {"isLocked", i > floor},
                   {"floor", i}, {"stageLv", 1.5 + i * 0.4}});
  return {{"_inven", {{"InventoryList_Card", cards}, {"InventoryList_Artifact", {3, 7, 12, 18}}, {"InventoryList_Skill", {1, 4, 9}}}},
          {"hp", 23}, {"maxHp", 40}, {"maxHpAdder", 5}, {"lv", 6}, {"exp", 0.35}, {"score", 1240 + floor},
          {"_vsChar", 1}, {"_mode", 0}, {"currentFloor", floor}, {"currentRealFloor", floor},
          {"mapList", map}, {"infiniteModeMapTypeList", nlohmann::json::array()}, {"shortDialogueCount", 3},
          {"rewardSaveData", {{"cardList", {{{"_type", 2}, {"powerUp", 1}}, {{"_type", 5}, {"powerUp", 0}}, {{"_type", 8}, {"powerUp", 2}}}},
                              {"skillList", {2, 6, 11}}, {"artiList", {4, 9, 21}}}},
          {"trapCounter", 2}, {"initialMana", 1}, {"initialHp", 0}, {"addtionalExp", 1}, {"evasion", 0}};
}

// A fresh save folder on the disk for one measure, removed afterwards.
struct BenchFolder {
  BenchFolder() : path(std::filesystem::temp_directory_path() / ("mino-save-bench-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(path);
  }
  ~BenchFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

// Times `save` once per iteration, `pause` apart, and reports the median, p90 and max.
void TimeSaves(benchmark::State& state, Clock::duration pause, const std::function<bool()>& save) {
  std::vector<double> millis;
  millis.reserve(1000);
  for (auto _ : state) {
    state.PauseTiming();
    std::this_thread::sleep_for(pause);
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    if (!save()) state.SkipWithError("a save failed");
    millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(millis.begin(), millis.end());
  auto at = [&](double q) { return millis.empty() ? 0 : millis[static_cast<size_t>(q * double(millis.size() - 1))]; };
  state.counters["median_ms"] = at(0.5);
  state.counters["p90_ms"] = at(0.9);
  state.counters["max_ms"] = at(1);
}

void MeasureSaves(benchmark::State& state, Clock::duration pause) {
  BenchFolder folder;
  SqliteSaveStore store(folder.path);
  std::vector<nlohmann::json> records;
  for (int floor = 0; floor < 14; ++floor) records.push_back(RunRecord(floor));
  store.Save("localSaveData", records[0]);  // the file and its WAL exist before the first measure
  size_t next = 1;
  TimeSaves(state, pause, [&] { return store.Save("localSaveData", records[next++ % records.size()]); });
}

void BM_SaveRunSpaced(benchmark::State& state) { MeasureSaves(state, std::chrono::milliseconds(60)); }
BENCHMARK(BM_SaveRunSpaced)->Iterations(100)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SaveRunBackToBack(benchmark::State& state) { MeasureSaves(state, Clock::duration::zero()); }
BENCHMARK(BM_SaveRunBackToBack)->Iterations(100)->UseRealTime()->Unit(benchmark::kMillisecond);

// The game's own save, as each new floor makes it: the whole run collected from the scene (an
// alice run seven floors up), encoded and written, with the saving mark started.
void BM_GameSaveDataToLocal(benchmark::State& state) {
  BenchFolder folder;
  RecordingAudioOut audio;
  RecordingGameService gameService;
  RecordingApp app;
  SqliteSaveStore store(folder.path);
  GameScene game(GameOptions{}, Services{&audio, &store, &gameService, &app});
  game.Step();
  TotalManager& hub = game.hub();
  hub.menuManager->OnGameStartButtonClick(VsCharacter::alice);
  for (int floor = 1; floor < 7; ++floor) hub.stageManager->GoUpOneFloorForMapButtonInit();
  StageManager& stage = *hub.stageManager;
  TimeSaves(state, std::chrono::milliseconds(60), [&] {
    stage.setScore(stage.score() + 1);  // a save that changes nothing writes nothing to the disk
    return hub.saveLoadManager->SaveDataToLocal();
  });
}
BENCHMARK(BM_GameSaveDataToLocal)->Iterations(100)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mino
