#include <gtest/gtest.h>

#include "battle/StageManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TokenManager.h"
#include "core/TotalManager.h"
#include "engine/MemorySaveStore.h"
#include "engine/Node.h"
#include "run/DailyChallenge.h"
#include "run/MapButtonScript.h"
#include "run/MenuManager.h"
#include "run/RewardManager.h"
#include "save/DailyPanelScript.h"
#include "save/RunHistoryBook.h"
#include "support/Harness.h"

namespace mino {
namespace {

// What the day's run gives a player before any choice of theirs: the map, the first floor's
// reward choices and the first battle's bag.
struct FirstFloor {
  std::vector<MapButtonDataStruct> map;
  RewardSaveData rewards;
  std::vector<TetrisCardDataStruct> bag;
  std::pair<float, float> itemDraw;  // the weights the floor's items are drawn with
  bool operator==(const FirstFloor&) const = default;
};

// Starts the day's challenge through its page, as a player does, and enters floor 1's battle.
// `lean` stands for earlier runs of the session: the item draw's weights as they leave them.
FirstFloor PlayTheDay(uint64_t seed, const std::string& date, float lean = 1) {
  Harness h(seed);
  h.hub().dailyChallenge->today = date;
  h.Step(seed * 7);  // players open the game at different moments
  TokenManager& tokens = *h.hub().tokenManager;
  tokens.potionBuffer *= lean;
  tokens.trapBuffer /= lean;
  const RecordsScreens& records = h.game().records();
  h.Tap(Harness::WorldOf(records.menuButton));
  h.Tap(Harness::WorldOf(records.dailyButton));
  EXPECT_TRUE(records.daily->startButton->button().interactable);
  h.Tap(Harness::WorldOf(records.daily->startButton));
  MenuManager& menu = *h.hub().menuManager;
  EXPECT_EQ(menu.currentVsChar(), DailyChallenge::OpponentOf(date));
  FirstFloor first;
  for (const MapButtonScript* node : menu.mapButtonList) first.map.push_back(node->currentMapButtonData());
  first.rewards = h.hub().rewardManager->saveData;
  h.Step(60);
  menu.mapButtonList.back()->EnterBattle();
  StageManager& stage = *h.hub().stageManager;
  h.RunUntil([&] { return stage.interactiveState() == InteractiveState::interactable; }, 60 * 60, "the first turn");
  first.bag = h.hub().tetrisCardManager->deckReadied;
  EXPECT_FALSE(first.bag.empty());
  first.itemDraw = {tokens.potionBuffer, tokens.trapBuffer};
  return first;
}

TEST(DailyChallenge, EveryPlayerGetsTheSameFirstFloorThatDayAndAnotherTheNextDay) {
  const FirstFloor one = PlayTheDay(1, "2027-03-14");
  const FirstFloor other = PlayTheDay(2, "2027-03-14");
  EXPECT_TRUE(one == other);
  EXPECT_TRUE(one == PlayTheDay(3, "2027-03-14", 4.5f)) << "after earlier runs in the session";
  const FirstFloor nextDay = PlayTheDay(1, "2027-03-15");
  EXPECT_FALSE(one.rewards == nextDay.rewards && one.bag == nextDay.bag);
}

// One attempt a day: once started (kept to continue, or ended) the page keeps its start off, and
// the run's history entry carries the day.
TEST(DailyChallenge, OneAttemptADay) {
  Harness h(4);
  DailyChallenge& daily = *h.hub().dailyChallenge;
  daily.today = "2027-03-14";
  h.Step(2);
  DailyPanelScript& page = *h.game().records().daily;
  page.Open();
  ASSERT_FALSE(page.TriedToday());
  page.StartToday();
  h.Step(30);
  EXPECT_TRUE(page.TriedToday()) << "a run in progress is today's attempt";
  // A new ordinary start leaves it behind: it is kept, and still today's attempt.
  h.hub().menuManager->OnGameStartButtonClick(VsCharacter::alice);
  h.Step();
  const std::vector<RunHistoryEntry> entries = RunHistoryBook::Load(h.save);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].dailyDate, "2027-03-14");
  EXPECT_EQ(entries[0].seed, DailyChallenge::SeedOf("2027-03-14"));
  EXPECT_TRUE(page.TriedToday());
  page.Open();
  EXPECT_FALSE(page.startButton->button().interactable);
  daily.today = "2027-03-15";
  EXPECT_FALSE(page.TriedToday());
}

TEST(DailyChallenge, DatesAreCalendarDays) {
  for (const char* day : {"2027-01-03", "2024-02-29", "2000-02-29"}) EXPECT_TRUE(DailyChallenge::IsDate(day)) << day;
  for (const char* day : {"2027-02-29", "1900-02-29", "2027-13-01", "2027-00-10", "2027-1-3", "27-01-03", "2027/01/03", ""})
    EXPECT_FALSE(DailyChallenge::IsDate(day)) << day;
}

}  // namespace
}  // namespace mino
