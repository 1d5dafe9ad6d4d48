// Seeded mutation loops over what the game reads from disk: the saved run and records (through
// the menu's continue button) and the content catalogues (through the loader). Bad input must end
// in a clear message or a refusal, never a crash; whatever the loader accepts must play.
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "ByteMutator.h"
#include "engine/MemorySaveStore.h"
#include "scene/BattleInvariants.h"
#include "core/ContentLoader.h"
#include "core/TotalManager.h"
#include "run/MenuManager.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

namespace mino {
namespace {

constexpr int kSaveRounds = 150;
constexpr int kContentRounds = 300;

// The saves of an alice run just begun: the run slot, and the records a run's end writes.
MemorySaveStore SavedRun() {
  Harness h(7);
  h.hub().menuManager->OnGameStartButtonClick(VsCharacter::alice);
  h.Step(5);
  MemorySaveStore save = h.save;
  save.values["highScorealice"] = {{"_clearTime", ""}, {"_floor", 3}, {"_score", 217}, {"isClear", false}};
  save.values["savedSp"] = 30;
  return save;
}

// Continues the saved run and plays a little on whatever the menu and the map show.
std::string PlayContinued(const MemorySaveStore& save, uint64_t seed) {
  Harness h(seed, save);
  h.Step(3);
  h.hub().menuManager->OnGameLoadButtonClick();
  BattleInvariants invariants;
  for (int frame = 0; frame < 90; ++frame) {
    h.Step();
    if (std::string broken = invariants.CheckFrame(h.hub()); !broken.empty()) return broken;
  }
  return {};
}

// A value of the record swapped for one of another type or range, or taken out.
nlohmann::json MutateJson(const nlohmann::json& value, std::mt19937_64& rng) {
  const nlohmann::json odd[] = {-1, 0, 2147483647, -2147483648LL, 1e300, 0.5, "", "x", nullptr, true,
                                nlohmann::json::array(), nlohmann::json::object(), {1, 2, 3}};
  const nlohmann::json flat = value.flatten();
  if (flat.empty() || !value.is_structured()) return odd[std::uniform_int_distribution<size_t>(0, std::size(odd) - 1)(rng)];
  auto it = flat.begin();
  std::advance(it, std::uniform_int_distribution<size_t>(0, flat.size() - 1)(rng));
  const nlohmann::json::json_pointer leaf(it.key());
  nlohmann::json mutated = value;
  if (std::uniform_int_distribution<int>(0, 4)(rng) > 0) {
    mutated[leaf] = odd[std::uniform_int_distribution<size_t>(0, std::size(odd) - 1)(rng)];
    return mutated;
  }
  nlohmann::json& parent = mutated[leaf.parent_pointer()];
  if (parent.is_object()) parent.erase(leaf.back());
  else if (parent.is_array()) parent.erase(std::stoul(leaf.back()));
  return mutated;
}

TEST(SaveFuzzTest, MutatedSavesContinueOrAreRefusedNeverCrash) {
  const MemorySaveStore original = SavedRun();
  ASSERT_TRUE(original.values.contains("localSaveData"));
  ByteMutator mutator(2024);
  std::mt19937_64 rng(2024);
  int decoded = 0;
  for (int round = 0; round < kSaveRounds; ++round) {
    MemorySaveStore save = original;
    // Mostly the run slot; now and then a record or the points. Half the rounds change a value
    // of the record, half its text (of which the store hands out only what parses).
    const char* key = round % 5 == 3 ? "highScorealice" : round % 5 == 4 ? "savedSp" : "localSaveData";
    nlohmann::json value = MutateJson(save.values[key], rng);
    if (round % 2 == 1) value = nlohmann::json::parse(mutator.Mutate(save.values[key].dump(), 2), nullptr, false);
    if (value.is_discarded()) continue;
    ++decoded;
    const std::string text = value.dump();
    save.values[key] = value;
    try {
      EXPECT_EQ(PlayContinued(save, static_cast<uint64_t>(round)), "") << "round " << round << ": " << text;
    } catch (const std::exception& e) {
      ADD_FAILURE() << "round " << round << " threw " << e.what() << " on " << text;
    }
  }
  EXPECT_GT(decoded, kSaveRounds / 4);  // the loop did reach the loader
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ContentFuzzTest, MutatedCataloguesLoadOrNameTheFileNeverCrash) {
  const std::filesystem::path source = std::filesystem::path(MINO_ASSET_DIR) / "content";
  const TempFolder folder("content-fuzz");
  const std::filesystem::path& dir = folder.path;
  for (const auto& entry : std::filesystem::directory_iterator(source))
    std::filesystem::copy_file(entry.path(), dir / entry.path().filename());
  const char* files[] = {"tokens.json", "skills.json", "artifacts.json", "specials.json", "icons.json"};
  ByteMutator mutator(77);
  int refused = 0;
  for (int round = 0; round < kContentRounds; ++round) {
    const char* file = files[round % std::size(files)];
    const std::string original = FileText(source / file);
    const std::string text = mutator.Mutate(original);
    std::ofstream(dir / file, std::ios::binary | std::ios::trunc) << text;
    try {
      LoadContent(dir);
    } catch (const ContentError& e) {
      ++refused;
      EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << "round " << round << ": " << e.what();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "round " << round << " (" << file << ") threw a bare " << e.what();
    }
    std::ofstream(dir / file, std::ios::binary | std::ios::trunc) << original;
  }
  EXPECT_GT(refused, kContentRounds / 4);
}

}  // namespace
}  // namespace mino
