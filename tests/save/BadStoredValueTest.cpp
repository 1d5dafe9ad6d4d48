#include <gtest/gtest.h>

#include "battle/StageManager.h"
#include "core/TotalManager.h"
#include "engine/MemorySaveStore.h"
#include "engine/Node.h"
#include "run/BasePowerUpManager.h"
#include "run/MenuManager.h"
#include "save/SaveLoadManager.h"
#include "support/Harness.h"

namespace mino {
namespace {

using nlohmann::json;

// Best records and points that do not read as what they stand for: each is kept aside where it
// is met, reads as missing, and is written afresh at the next run's end. The game never stops on
// one, and never adds to a total it could not read.
TEST(BadStoredValue, ARecordThatDoesNotReadIsKeptAsideAndTheBoardReadsNone) {
  const json bad[] = {json{{"_score", "many"}, {"_floor", 3}}, json{{"_score", -5}, {"_floor", 3}},
                      json{{"_score", 5}, {"isClear", "yes"}}, json(7), json::array({1, 2})};
  for (const json& value : bad) {
    SCOPED_TRACE(value.dump());
    MemorySaveStore saved;
    saved.values[SaveLoadManager::HighScoreKey(VsCharacter::infi)] = value;
    Harness h(1, saved);
    h.Step();
    EXPECT_EQ(h.hub().menuManager->infiniteModeHighScoreTextViewer->label().text(), "최고기록 : 0");
    ASSERT_EQ(h.save.setAside.size(), 1u);
    EXPECT_EQ(h.save.setAside[0], (std::pair<std::string, json>{"highScoreinfi", value}));

    h.hub().menuManager->currentRealFloor = 4;
    h.hub().stageManager->setScore(16);
    EXPECT_FALSE(h.hub().saveLoadManager->SaveHighScoreForInfinite(false));
    EXPECT_EQ(h.hub().saveLoadManager->LoadSpecificHighScoreData(VsCharacter::infi), (HighScoreData{16, 4, "", false}));
  }
}

TEST(BadStoredValue, PointsThatDoNotReadAreKeptAsideAndCountAsNone) {
  const json bad[] = {json("ten"), json(-3), json(1.5), json::object(), json(int64_t{1} << 40)};
  for (const json& value : bad) {
    SCOPED_TRACE(value.dump());
    MemorySaveStore saved;
    saved.values[SaveLoadManager::savedSpKey] = value;
    Harness h(1, saved);
    h.Hold(1.5f);
    h.Tap(Harness::WorldOf(h.game().menuScreen().startButton));
    EXPECT_EQ(h.hub().basePowerManager->powerUpPoint(), 0);
    EXPECT_FALSE(h.hub().basePowerManager->basePowerUpPanel->activeSelf());
    ASSERT_EQ(h.save.setAside.size(), 1u);
    EXPECT_EQ(h.save.setAside[0].second, value);

    h.hub().stageManager->setScore(100);
    h.hub().saveLoadManager->SaveHighScoreForInfinite(false);
    EXPECT_EQ(h.save.Load(SaveLoadManager::savedSpKey), json(10));
  }
}

}  // namespace
}  // namespace mino
