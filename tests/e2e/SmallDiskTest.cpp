#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "battle/StageManager.h"
#include "core/TotalManager.h"
#include "e2e/SaveFolderGame.h"
#include "run/EndGameScoreIndicatorScript.h"
#include "run/MenuManager.h"
#include "save/HighScoreData.h"
#include "save/SaveLoadManager.h"
#include "scene/BattleLauncher.h"
#include "support/ByteBudgetVfs.h"

namespace mino {
namespace {

namespace fs = std::filesystem;

// Room for the database, its backup (and the copy that replaces it), the shared-memory index
// and a log kept small, with some to spare; far less than a log left to grow would take.
constexpr int64_t kBudget = 224 * 1024;
constexpr int kFloors = 60;

int64_t SizeOf(const fs::path& path) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  return ec ? 0 : static_cast<int64_t>(size);
}

// Two endless runs on a small disk, each saved at every floor it climbs and then ended: the log
// beside the database must leave room for each run's end, so the best record and the points land.
TEST(SmallDisk, EveryRunsEndAndItsPointsLandAfterManySaves) {
  TempFolder folder("small-disk");
  ByteBudgetVfs disk(folder.path, kBudget);
  const fs::path wal = folder.path / (std::string(SqliteSaveStore::databaseName) + "-wal");
  int64_t largestWal = 0;
  int points = 0;
  const int scores[] = {4000, 9000};
  for (const int score : scores) {
    SaveFolderGame game(folder.path, static_cast<uint64_t>(score));
    TotalManager& hub = game.h.hub();
    BattleLauncher::StartBattle(hub, 1, VsCharacter::infi);
    SaveLoadManager& saves = *hub.saveLoadManager;
    for (int floor = 1; floor <= kFloors; ++floor) {
      hub.menuManager->currentRealFloor = floor;
      ASSERT_TRUE(saves.SaveDataToLocal()) << "floor " << floor << " of the run scoring " << score;
      largestWal = std::max(largestWal, SizeOf(wal));
    }
    hub.stageManager->setScore(score);
    saves.SaveHighScoreForInfinite(false);
    points += EndGameScoreIndicatorScript::SpGainOf(score);
    EXPECT_EQ(game.store.TakeNotice(), std::nullopt) << "the run scoring " << score;
  }
  EXPECT_EQ(disk.refused, 0);
  EXPECT_LE(largestWal, 2 * SqliteSaveStore::walSizeLimit);

  SqliteSaveStore next(folder.path);
  EXPECT_EQ(next.Load(SaveLoadManager::savedSpKey), nlohmann::json(points));
  const std::optional<nlohmann::json> best = next.Load(SaveLoadManager::HighScoreKey(VsCharacter::infi));
  ASSERT_TRUE(best.has_value());
  EXPECT_EQ(best->get<HighScoreData>(), (HighScoreData{9000, kFloors, "", false}));
  EXPECT_FALSE(next.HasKey(SaveLoadManager::localSaveDataKey));
}

}  // namespace
}  // namespace mino
