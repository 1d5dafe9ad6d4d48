#include "bot/AutoplaySession.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "bot/BotPlayer.h"
#include "core/EnumNames.h"
#include "support/ByteBudgetVfs.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

namespace mino {
namespace {

// Reads to the end of the stream and so uses it up. A line has to be one whole JSON value: the
// parser throws on anything else, an empty line included, which fails the test.
std::vector<nlohmann::json> JsonLines(std::istream& in) {
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// One game against `opponent`, named as the command line names it, played from `seed`.
AutoplaySession::Settings OneGame(AutoplaySession::Mode mode, VsCharacter opponent, uint64_t seed) {
  AutoplaySession::Settings settings;
  settings.mode = mode;
  settings.opponent = opponent;
  settings.opponentName = NameOf(opponent);
  settings.seed = seed;
  return settings;
}

TEST(AutoplaySessionTest, OneBattlePrintsItsLineTheSummaryAndTheEventsInOrder) {
  const TempFolder folder("autoplay-events");
  const std::filesystem::path log = folder.path / "events.jsonl";
  AutoplaySession::Settings settings = OneGame(AutoplaySession::Mode::battle, VsCharacter::alice, 3);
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
  EXPECT_EQ(events.back()["event"], "runEnd");
  EXPECT_EQ(events.back()["result"], game["result"]);
  int cardsUsed = 0, battleStarts = 0, battleEnds = 0;
  for (size_t i = 1; i < events.size(); ++i) {
    EXPECT_LE(events[i - 1]["frame"].get<long long>(), events[i]["frame"].get<long long>());
    const std::string name = events[i]["event"];
    battleStarts += name == "battleStart";
    battleEnds += name == "battleEnd";
    if (name == "battleEnd") EXPECT_EQ(events[i]["result"], game["result"]);
    if (name == "spawnLaunched") EXPECT_TRUE(events[i].contains("token") && events[i].contains("level"));
    if (name != "cardUsed") continue;
    ++cardsUsed;
    EXPECT_EQ(battleStarts, 1) << "a card used outside the battle";
    EXPECT_TRUE(events[i].contains("kind") && events[i].contains("power"));
  }
  EXPECT_EQ(battleStarts, 1);
  EXPECT_EQ(battleEnds, 1);
  EXPECT_EQ(cardsUsed, game["cards"].get<int>());
  std::filesystem::remove(log);
}

// A file that cannot be opened gives an empty text, not an error. Two missing files would compare
// equal, so the replay test also looks for events in the log and parses the dump, and both of
// these fail on an empty text.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A recorded run played again from its tape ends in the same state with the same event log, and
// the log tells the run's story: floors, rewards, kills, damage.
TEST(AutoplaySessionTest, ARecordedRunReplaysToTheSameStateAndEventLog) {
  const TempFolder folder("replay");
  const std::filesystem::path& dir = folder.path;
  AutoplaySession::Settings settings = OneGame(AutoplaySession::Mode::run, VsCharacter::alice, 1);
  settings.eventLogPath = (dir / "played.jsonl").string();
  settings.recordPath = dir / "run.tape";
  settings.dumpStatePath = dir / "played.json";
  std::stringstream played;
  ASSERT_EQ(AutoplaySession(settings).Run(played), 0) << played.str();

  std::stringstream replayed;
  ASSERT_EQ(AutoplaySession::Replay({dir / "run.tape", (dir / "replayed.jsonl").string(), dir / "replayed.json"}, replayed), 0)
      << replayed.str();
  const std::string log = FileText(dir / "played.jsonl");
  EXPECT_EQ(FileText(dir / "replayed.jsonl"), log);
  EXPECT_EQ(FileText(dir / "replayed.json"), FileText(dir / "played.json"));
  for (const char* event : {"\"floorReached\"", "\"rewardOffered\"", "\"rewardTaken\"", "\"tokenKilled\"",
                            "\"playerDamaged\"", "\"bagDealt\"", "\"spawnLaunched\"", "\"levelUp\""})
    EXPECT_NE(log.find(event), std::string::npos) << event;
  const nlohmann::json dump = nlohmann::json::parse(FileText(dir / "played.json"));
  EXPECT_EQ(dump["frame"], JsonLines(played)[0]["frames"]);
  EXPECT_EQ(dump["run"]["opponent"], "alice");
}

// A tape that does not read names what is wrong and replays nothing.
TEST(AutoplaySessionTest, ABrokenTapeIsRefusedWithAMessage) {
  const TempFolder folder("broken-tape");
  const std::filesystem::path tape = folder.path / "broken.tape";
  const char* cases[] = {
      "not json",
      "[1, 2]",
      R"({"settings": {"seed": 1, "mode": "run", "opponent": "alice"}, "frames": 10, "inputs": []})",  // before versions
      R"({"version": 99, "settings": {"seed": 1, "mode": "run", "opponent": "alice"}, "store": {}, "frames": 10, "inputs": [], "marks": []})",
      R"({"version": 2, "settings": {"seed": 1, "mode": "run", "opponent": "alice"}, "store": {}, "frames": 10, "marks": []})",
      R"({"version": 2, "settings": {"seed": 1, "mode": "run", "opponent": "alice"}, "frames": 10, "inputs": [], "marks": []})",
      R"({"version": 2, "settings": {"seed": 1, "mode": "run", "opponent": "alice"}, "store": {}, "frames": 10, "inputs": [[5, "tap", 1, 2]], "marks": []})",
      R"({"version": 2, "settings": {"seed": 1, "mode": "run", "opponent": "alice"}, "store": {}, "frames": 10, "inputs": [[5, "down", 1, 2], [4, "up", 1, 2]], "marks": []})",
      R"({"version": 2, "settings": {"seed": 1, "mode": "run", "opponent": "alice"}, "store": {}, "frames": 10, "inputs": [[11, "down", 1, 2]], "marks": []})",
      R"({"version": 2, "settings": {"seed": 1, "mode": "run", "opponent": "alice"}, "store": {}, "frames": 10, "inputs": [], "marks": [[11, {}]]})",
      R"({"version": 2, "settings": {"seed": 1, "mode": "run", "opponent": "zelda"}, "store": {}, "frames": 10, "inputs": [], "marks": []})",
      R"({"version": 2, "settings": {"mode": "walk", "opponent": "alice"}, "store": {}, "frames": 10, "inputs": [], "marks": []})",
  };
  for (const char* text : cases) {
    std::ofstream(tape) << text;
    std::stringstream out;
    testing::internal::CaptureStderr();
    EXPECT_EQ(AutoplaySession::Replay({tape, "", ""}, out), 1) << text;
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("minodungeon: "), std::string::npos) << text;
    EXPECT_EQ(out.str(), "") << text;
  }
}

// A game recorded over a used save folder (points, tutorial flags, settings, best records) replays
// on that store, carried by the tape, to the same end; the same tape on an empty store goes
// another way, and the replay says where and fails.
TEST(AutoplaySessionTest, ATapeCarriesTheStoreItStartedOnAndAReplayThatPartsFails) {
  const TempFolder folder("replay-used-folder");
  const std::filesystem::path& dir = folder.path;
  AutoplaySession::Settings used = OneGame(AutoplaySession::Mode::run, VsCharacter::alice, 2);
  used.saveDir = dir / "saves";
  std::stringstream first;
  ASSERT_EQ(AutoplaySession(used).Run(first), 0) << first.str();
  used.seed = 5;
  used.recordPath = dir / "run.tape";
  used.dumpStatePath = dir / "played.json";
  std::stringstream second;
  ASSERT_EQ(AutoplaySession(used).Run(second), 0) << second.str();

  const nlohmann::json tape = nlohmann::json::parse(FileText(dir / "run.tape"));
  EXPECT_EQ(tape["version"], 2);
  for (const char* key : {"savedSp", "tutoFlag0", "highScorealice"}) EXPECT_TRUE(tape["store"].contains(key)) << key;
  std::stringstream replayed;
  EXPECT_EQ(AutoplaySession::Replay({dir / "run.tape", "", dir / "replayed.json"}, replayed), 0) << replayed.str();
  EXPECT_EQ(FileText(dir / "replayed.json"), FileText(dir / "played.json"));

  nlohmann::json emptied = tape;
  emptied["store"] = nlohmann::json::object();
  std::ofstream(dir / "emptied.tape") << emptied.dump();
  std::stringstream parted;
  testing::internal::CaptureStderr();
  EXPECT_EQ(AutoplaySession::Replay({dir / "emptied.tape", "", ""}, parted), 1);
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("parted from the recording at frame "), std::string::npos) << message;
  EXPECT_NE(message.find("(recorded "), std::string::npos) << message;
  EXPECT_TRUE(JsonLines(parted)[0].contains("parted")) << parted.str();
}

// A battle autoplay plays the floor and the kit asked for, so a kit can be weighed over many
// seeds, and its tape replays with that kit.
TEST(AutoplaySessionTest, ABattleAutoplayPlaysTheFloorAndKitGiven) {
  const TempFolder folder("autoplay-kit");
  const std::filesystem::path& dir = folder.path;
  AutoplaySession::Settings settings = OneGame(AutoplaySession::Mode::battle, VsCharacter::betty, 4);
  settings.floor = 3;
  settings.kit.skills = {{SkillDataClass::SkillCode::shooting3, SkillDataClass::SkillCode::bigArmour}};
  settings.kit.artifacts = {{ArtifactDataClass::ArtifactCode::clover}};
  settings.kit.cards = {{TetrisCardData::SpecialType::fireStrike, TetrisCardData::SpecialType::fireStrike}};
  settings.recordPath = dir / "kit.tape";
  settings.dumpStatePath = dir / "played.json";
  std::stringstream out;
  ASSERT_EQ(AutoplaySession(settings).Run(out), 0) << out.str();

  const nlohmann::json dump = nlohmann::json::parse(FileText(dir / "played.json"));
  std::vector<std::string> skills, artifacts;
  for (const nlohmann::json& s : dump["inventory"]["skills"]) skills.push_back(s);
  for (const nlohmann::json& a : dump["inventory"]["artifacts"]) artifacts.push_back(a["artifact"]);
  EXPECT_EQ(skills, (std::vector<std::string>{"shooting3", "bigArmour"}));
  EXPECT_EQ(artifacts, (std::vector<std::string>{"clover"}));
  long fireStrikes = 0;
  for (const nlohmann::json& card : dump["inventory"]["cards"])
    if (card["special"] == "fireStrike") fireStrikes += card["count"].get<long>();
  EXPECT_EQ(fireStrikes, 2) << dump["inventory"].dump();
  EXPECT_GE(JsonLines(out)[0]["floor"], 3) << out.str();  // floor 3, or 4 once it is won

  std::stringstream replayed;
  EXPECT_EQ(AutoplaySession::Replay({dir / "kit.tape", "", dir / "replayed.json"}, replayed), 0) << replayed.str();
  EXPECT_EQ(FileText(dir / "replayed.json"), FileText(dir / "played.json"));
}

// The keys the database in `folder` holds.
std::vector<std::string> SavedKeys(const std::filesystem::path& folder) {
  std::vector<std::string> keys;
  sqlite3* db = nullptr;
  // Opened read-only, so a missing database is not created and the list just comes back empty.
  if (sqlite3_open_v2((folder / "save.db").string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT key FROM kv", -1, &query, nullptr);
    // A failed prepare leaves the query null, which skips the loop, and finalize accepts null.
    // Each text is copied at once, because SQLite's pointer holds only until the next step.
    while (query && sqlite3_step(query) == SQLITE_ROW)
      keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
    sqlite3_finalize(query);
  }
  // Closed even when the open failed, because SQLite can hand out a handle in that case too.
  sqlite3_close(db);
  return keys;
}

// A whole run from the menu to its end screen and back: the run's end banks the opponent's best
// and the points in the folder's database, and no saved run is left behind.
TEST(AutoplaySessionTest, ARunWithASaveFolderBanksTheBestAndThePoints) {
  const TempFolder saves("autoplay-run");
  const std::filesystem::path& folder = saves.path;
  AutoplaySession::Settings settings = OneGame(AutoplaySession::Mode::run, VsCharacter::alice, 21);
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
  EXPECT_EQ(lines[0]["saveFailures"], 0) << out.str();
  EXPECT_EQ(lines[1]["summary"]["saveFailures"], 0) << out.str();
}

// On a disk with no room left every save of the session fails: each game's line counts its
// failed saves, the summary all of them, and the session fails although every game ended well.
TEST(AutoplaySessionTest, FailedSavesAreCountedAndFailTheSession) {
  const TempFolder saves("autoplay-full");
  ByteBudgetVfs disk(saves.path, 0);
  AutoplaySession::Settings settings = OneGame(AutoplaySession::Mode::battle, VsCharacter::alice, 3);
  settings.games = 2;
  settings.saveDir = saves.path;
  std::stringstream out;
  EXPECT_EQ(AutoplaySession(settings).Run(out), 1) << out.str();
  const std::vector<nlohmann::json> lines = JsonLines(out);
  ASSERT_EQ(lines.size(), 3u) << out.str();
  int counted = 0;
  for (const nlohmann::json& game : {lines[0], lines[1]}) {
    EXPECT_TRUE(game["result"] == "win" || game["result"] == "loss") << out.str();
    EXPECT_GE(game["saveFailures"].get<int>(), 1) << out.str();
    counted += game["saveFailures"].get<int>();
  }
  EXPECT_EQ(lines[2]["summary"]["failures"], 0) << out.str();
  EXPECT_EQ(lines[2]["summary"]["saveFailures"], counted) << out.str();
}

// An endless climb still going when the session's frames run out is cut there: a "cap" with
// where it stood, counted apart in the summary, and no failure, since nothing stalled.
TEST(AutoplaySessionTest, AnEndlessRunCutByTheFrameCapIsACapNotAStall) {
  AutoplaySession::Settings settings = OneGame(AutoplaySession::Mode::run, VsCharacter::infi, 2);
  settings.maxFrames = 60 * 60 * 3;  // three minutes: a few floors into the climb
  std::stringstream out;
  ASSERT_EQ(AutoplaySession(settings).Run(out), 0) << out.str();
  const std::vector<nlohmann::json> lines = JsonLines(out);
  ASSERT_EQ(lines.size(), 2u) << out.str();
  const nlohmann::json& game = lines[0];
  EXPECT_EQ(game["result"], "cap") << out.str();
  EXPECT_FALSE(game.contains("stall")) << out.str();
  EXPECT_NE(game.value("cap", std::string()).find("still going"), std::string::npos) << out.str();
  EXPECT_GE(game["frames"].get<int>(), settings.maxFrames);
  EXPECT_GE(game["floor"].get<int>(), 2) << out.str();
  EXPECT_EQ(lines[1]["summary"]["capped"], 1);
  EXPECT_EQ(lines[1]["summary"]["failures"], 0);
}

// On the title nothing waits for the bot and nothing moves on by itself: a stall, not a hang.
TEST(BotPlayerTest, AScreenWhereNothingMovesOnIsAStall) {
  Harness h(5);
  BotPlayer bot(h.game(), 5);
  EXPECT_EQ(bot.PlayBattle(100'000, 300), BotPlayer::Outcome::unfinished);
  EXPECT_TRUE(bot.stalled);
  // Ending within 400 frames, far below the 100,000 allowed, shows that the bot gave up on the
  // still screen and did not just run out of frames.
  EXPECT_LE(bot.framesPlayed, 400);
  EXPECT_NE(bot.stallReport, "");
}

}  // namespace
}  // namespace mino
