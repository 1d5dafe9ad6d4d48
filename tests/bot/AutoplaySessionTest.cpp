#include "bot/AutoplaySession.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "bot/BotPlayer.h"
#include "support/Harness.h"

namespace mino {
namespace {

std::vector<nlohmann::json> JsonLines(std::istream& in) {
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(AutoplaySessionTest, OneBattlePrintsItsLineTheSummaryAndTheEventsInOrder) {
  const std::filesystem::path log = std::filesystem::temp_directory_path() / "mino-autoplay-events.jsonl";
  AutoplaySession::Settings settings;
  settings.opponent = VsCharacter::alice;
  settings.opponentName = "alice";
  settings.seed = 3;
  settings.eventLogPath = log.string();
  std::stringstream out;
  ASSERT_EQ(AutoplaySession(settings).Run(out), 0) << out.str();

  const std::vector<nlohmann::json> lines = JsonLines(out);
  ASSERT_EQ(lines.size(), 2u) << out.str();
  const nlohmann::json& game = lines[0];
  EXPECT_EQ(game["seed"], 3);
  EXPECT_EQ(game["opponent"], "alice");
  EXPECT_TRUE(game["result"] == "win" || game["result"] == "loss") << game.dump();
  for (const char* key : {"floor", "score", "turns", "level", "frames", "wall_ms", "speed"})
    EXPECT_TRUE(game.contains(key)) << key;
  EXPECT_GT(game["frames"].get<int>(), 0);
  EXPECT_EQ(lines[1]["summary"]["games"], 1);

  std::ifstream in(log);
  const std::vector<nlohmann::json> events = JsonLines(in);
  ASSERT_GE(events.size(), 5u);
  EXPECT_EQ(events.front()["event"], "runStart");
  EXPECT_EQ(events[1]["event"], "battleStart");
  EXPECT_EQ(events[events.size() - 2]["event"], "battleEnd");
  EXPECT_EQ(events.back()["event"], "runEnd");
  EXPECT_EQ(events.back()["result"], game["result"]);
  int cardsUsed = 0;
  for (size_t i = 1; i < events.size(); ++i) {
    EXPECT_LE(events[i - 1]["frame"].get<long long>(), events[i]["frame"].get<long long>());
    if (events[i]["event"] != "cardUsed") continue;
    ++cardsUsed;
    EXPECT_TRUE(events[i].contains("kind") && events[i].contains("power") && events[i]["slots"].is_array());
  }
  EXPECT_EQ(cardsUsed, game["cards"].get<int>());
  std::filesystem::remove(log);
}

// The keys the database in `folder` holds.
std::vector<std::string> SavedKeys(const std::filesystem::path& folder) {
  std::vector<std::string> keys;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((folder / "save.db").string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT key FROM kv", -1, &query, nullptr);
    while (query && sqlite3_step(query) == SQLITE_ROW)
      keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return keys;
}

// A whole run from the menu to its end screen and back: the run's end banks the opponent's best
// and the points in the folder's database, and no saved run is left behind.
TEST(AutoplaySessionTest, ARunWithASaveFolderBanksTheBestAndThePoints) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mino-autoplay-run";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  AutoplaySession::Settings settings;
  settings.mode = AutoplaySession::Mode::run;
  settings.opponent = VsCharacter::alice;
  settings.opponentName = "alice";
  settings.seed = 21;
  settings.saveDir = folder;
  std::stringstream out;
  ASSERT_EQ(AutoplaySession(settings).Run(out), 0) << out.str();
  const std::vector<nlohmann::json> lines = JsonLines(out);
  ASSERT_EQ(lines.size(), 2u) << out.str();
  EXPECT_TRUE(lines[0]["result"] == "win" || lines[0]["result"] == "loss") << out.str();
  EXPECT_GE(lines[0]["battles_won"].get<int>() + (lines[0]["result"] == "loss" ? 1 : 0), 1) << out.str();

  const std::vector<std::string> keys = SavedKeys(folder);
  auto has = [&keys](const std::string& key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
  EXPECT_TRUE(has("highScorealice")) << out.str();
  EXPECT_TRUE(has("savedSp")) << out.str();
  EXPECT_FALSE(has("localSaveData")) << out.str();
  std::filesystem::remove_all(folder);
}

// On the title nothing waits for the bot and nothing moves on by itself: a stall, not a hang.
TEST(BotPlayerTest, AScreenWhereNothingMovesOnIsAStall) {
  Harness h(5);
  BotPlayer bot(h.game(), 5);
  EXPECT_EQ(bot.PlayBattle(100'000, 300), BotPlayer::Outcome::unfinished);
  EXPECT_TRUE(bot.stalled);
  EXPECT_LE(bot.framesPlayed, 400);
  EXPECT_NE(bot.stallReport, "");
}

}  // namespace
}  // namespace mino
