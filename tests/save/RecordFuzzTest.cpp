#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/MemorySaveStore.h"
#include "scene/BattleInvariants.h"
#include "core/EnumNames.h"
#include "e2e/RunClimber.h"
#include "run/SettingsData.h"
#include "save/HighScoreData.h"
#include "save/RunRecord.h"
#include "save/SaveLoadManager.h"
#include "support/FuzzBudget.h"
#include "support/Harness.h"
#include "support/JsonMutator.h"

namespace mino {
namespace {

using nlohmann::json;

// The records a real game writes: the run slot of a fresh climb against alice and of an endless
// start, and the best record and points its first end leaves.
struct RealRecords {
  std::vector<json> runs;
  json highScore;
  json savedSp;
  json settings;
};

const RealRecords& Records() {
  static const RealRecords records = [] {
    RealRecords r;
    r.settings = SettingsData::Encode(SettingsData{40, 70, 2, false, true});
    {
      Harness h(11);
      RunClimber(h, 11).StartAgainst(VsCharacter::alice);
      r.runs.push_back(h.save.values.at(SaveLoadManager::localSaveDataKey));
      h.hub().stageManager->setScore(120);
      h.hub().menuManager->currentRealFloor = 3;
      h.hub().saveLoadManager->SaveHighScoreForInfinite(true);
      r.highScore = h.save.values.at(SaveLoadManager::HighScoreKey(VsCharacter::alice));
      r.savedSp = h.save.values.at(SaveLoadManager::savedSpKey);
    }
    Harness h(12);
    h.Hold(RunClimber::slideSeconds);
    h.Tap(Harness::WorldOf(h.game().menuScreen().startButton));
    r.runs.push_back(h.save.values.at(SaveLoadManager::localSaveDataKey));
    return r;
  }();
  return records;
}

// The in-memory store copies values as trees; the file store's own reading of deep values is
// fuzzed with the database.
constexpr size_t kDepth = 2000;

json Mutated(const json& valid, JsonMutator& mutate) {
  json doc = valid;
  for (size_t n = 1 + mutate.Below(4); n > 0; --n) mutate.MutateValue(doc);
  // Through the text, as the store hands it back; a text the mutator broke is what a damaged
  // value reads as: missing.
  const json back = json::parse(mutate.Write(doc), nullptr, false);
  return back.is_discarded() ? json() : back;
}

// Every damaged record either decodes to one that passes the whole-record check and comes back
// the same through another save, or is refused with a reason; never a crash or an exception.
TEST(RecordFuzz, EveryDamagedRecordDecodesWholeOrIsRefused) {
  const RealRecords& real = Records();
  FuzzBudget budget(2.0, 1);
  long accepted = 0;
  for (uint64_t seed; budget.Next(seed);) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    JsonMutator mutate(seed, kDepth);
    std::string fault;
    if (mutate.OneIn(4)) {
      const json record = Mutated(real.settings, mutate);
      const std::optional<SettingsData> settings = SettingsData::Decode(record, fault);
      if (!settings) {
        ASSERT_FALSE(fault.empty());
        continue;
      }
      ++accepted;
      ASSERT_TRUE(settings->musicVolume >= 0 && settings->musicVolume <= 100);
      ASSERT_TRUE(settings->soundVolume >= 0 && settings->soundVolume <= 100);
      ASSERT_NE(std::find(std::begin(SettingsData::speeds), std::end(SettingsData::speeds), settings->gameSpeed),
                std::end(SettingsData::speeds));
      std::string again;
      ASSERT_EQ(SettingsData::Decode(SettingsData::Encode(*settings), again), settings) << again;
      continue;
    }
    if (mutate.OneIn(3)) {
      const json record = Mutated(real.highScore, mutate);
      const std::optional<HighScoreData> best = DecodeHighScore(record, fault);
      if (!best) {
        ASSERT_FALSE(fault.empty());
        continue;
      }
      ++accepted;
      ASSERT_GE(best->_score, 0);
      ASSERT_GE(best->_floor, 0);
      std::string again;
      ASSERT_EQ(DecodeHighScore(json(*best), again), best) << again;
      continue;
    }
    const json record = Mutated(real.runs[mutate.Below(real.runs.size())], mutate);
    const std::optional<LocalSaveData> run = RunRecord::Decode(record, fault);
    if (!run) {
      ASSERT_FALSE(fault.empty());
      continue;
    }
    ++accepted;
    std::string again;
    const std::optional<LocalSaveData> back = RunRecord::Decode(json::parse(RunRecord::Encode(*run).dump()), again);
    ASSERT_TRUE(back) << again;
    ASSERT_EQ(*back, *run);
  }
  std::cout << "record fuzz: " << budget.cases() << " cases, " << accepted << " accepted\n";
}

// The game started on damaged records: it reaches its menu, offers to continue only a run that
// decodes whole, keeps the rest aside, and a continued run plays its next battle without breaking
// an invariant. Nothing impossible reaches the game.
TEST(RecordFuzz, TheGameStartsOnDamagedRecordsAndPlaysOnWhatItAccepts) {
  const RealRecords& real = Records();
  FuzzBudget budget(4.0, 1000);
  long continued = 0;
  for (uint64_t seed; budget.Next(seed);) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    JsonMutator mutate(seed, kDepth);
    MemorySaveStore saved;
    const json run = Mutated(real.runs[mutate.Below(real.runs.size())], mutate);
    saved.values[SaveLoadManager::localSaveDataKey] = run;
    for (const auto& vs : Enumerators<VsCharacter>())
      saved.values[SaveLoadManager::HighScoreKey(vs.value)] = Mutated(real.highScore, mutate);
    saved.values[SaveLoadManager::savedSpKey] = mutate.OneIn(2) ? Mutated(real.savedSp, mutate) : real.savedSp;
    saved.values[SettingsData::key] = mutate.OneIn(2) ? Mutated(real.settings, mutate) : real.settings;
    std::string fault;
    const bool decodes = RunRecord::Decode(run, fault).has_value();

    Harness h(seed, saved);
    RunClimber climb(h, static_cast<uint32_t>(seed));
    h.Hold(RunClimber::slideSeconds);
    ASSERT_EQ(climb.stage().interactiveState(), InteractiveState::menu);
    ASSERT_EQ(climb.menu().loadGameButton->button().interactable, decodes);
    ASSERT_EQ(h.save.values.contains(SaveLoadManager::localSaveDataKey), decodes);
    ASSERT_EQ(BattleInvariants::Check(h.hub()), "");
    if (!decodes) continue;

    ++continued;
    h.Tap(Harness::WorldOf(climb.menu().loadGameButton));
    ASSERT_EQ(climb.stage().interactiveState(), InteractiveState::mapping);
    ASSERT_EQ(BattleInvariants::Check(h.hub()), "");
    if (!climb.PressCurrentNode()) continue;  // a node that never unlocks is the record's, not a fault
    using K = MapButtonDataClass::MapButtonType;
    if (const K kind = climb.CurrentKind(); kind == K::battle || kind == K::midBoss || kind == K::lastBoss) {
      climb.bot().PlayBattle(60 * 20);
      ASSERT_EQ(climb.bot().brokenInvariant, "");
    }
  }
  std::cout << "record fuzz in the game: " << budget.cases() << " cases, " << continued << " continued\n";
}

}  // namespace
}  // namespace mino
