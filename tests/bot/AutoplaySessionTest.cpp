#include "bot/AutoplaySession.h"

#include <gtest/gtest.h>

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
