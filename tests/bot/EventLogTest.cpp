/*
 * Plays one seeded run through AutoplaySession, which writes its events to a file in a temporary
 * folder, then reads that file back one line at a time. Each line is parsed as a JSON object and
 * looked up by event name in a table of required fields and their kinds. Some events get further
 * checks on sizes, ranges and hit point arithmetic. The names met on the way are collected, so
 * that the table can be compared with the log in the other direction at the end.
 */
#include "bot/EventLog.h"

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "bot/AutoplaySession.h"
#include "support/TempFolder.h"

namespace mino {
namespace {

enum class Kind { integer, number, text, boolean, list, object };

// The kinds overlap: `number` also takes an integer, so a level of 3 or 3.5 passes, while
// `integer` refuses 3.0 because the parser stores it as a float.
bool Matches(const nlohmann::json& value, Kind kind) {
  switch (kind) {
    case Kind::integer: return value.is_number_integer();
    case Kind::number: return value.is_number();
    case Kind::text: return value.is_string();
    case Kind::boolean: return value.is_boolean();
    case Kind::list: return value.is_array();
    case Kind::object: return value.is_object();
  }
  return false;
}

constexpr Kind kInt = Kind::integer, kNumber = Kind::number, kText = Kind::text;

// Every event the log writes and the fields each carries, with their JSON kinds.
const std::map<std::string, std::map<std::string, Kind>> kSchema = {
    {"runStart", {{"mode", kText}, {"opponent", kText}, {"seed", kInt}}},
    {"battleStart", {{"floor", kInt}, {"node", kText}, {"stageLv", kNumber}, {"defeatCount", kInt}}},
    {"bagDealt", {{"level", kInt}, {"cards", Kind::list}}},
    {"spawnLaunched", {{"token", kText}, {"level", kInt}, {"slot", kInt}, {"stageLv", kNumber}}},
    {"cardUsed", {{"kind", kText}, {"rotation", kInt}, {"power", kInt}, {"special", kText}, {"slots", Kind::list}}},
    {"playerDamaged",
     {{"amount", kInt}, {"evaded", Kind::boolean}, {"armourBefore", kInt}, {"hpBefore", kInt}, {"hpAfter", kInt}}},
    {"playerHealed", {{"amount", kInt}, {"hpBefore", kInt}, {"hpAfter", kInt}}},
    {"levelUp", {{"level", kInt}, {"maxHp", kInt}}},
    {"tokenKilled", {{"token", kText}, {"slot", kInt}}},
    {"turnEnd", {{"turn", kInt}, {"stageLv", kNumber}}},
    {"skillUsed", {{"skill", kText}, {"paid", kInt}}},
    {"artifactFired", {{"artifact", kText}}},
    {"rewardOffered", {{"kind", kText}, {"choices", Kind::list}}},
    {"rewardTaken", {{"kind", kText}, {"choice", Kind::object}}},
    {"floorReached", {{"floor", kInt}}},
    {"battleEnd", {{"result", kText}}},
    {"runEnd", {{"result", kText}, {"score", kInt}, {"floor", kInt}}},
};

// A float field is written as the shortest text that reads back as the same float.
void ExpectFloatPrecision(const std::string& line) {
  // Searches the raw line, since a parsed value no longer shows how many digits were written.
  static const std::regex number(R"re("stageLv":(-?[0-9.eE+-]+))re");
  for (auto it = std::sregex_iterator(line.begin(), line.end(), number); it != std::sregex_iterator(); ++it) {
    const std::string text = (*it)[1];
    char shortest[32];
    // Without a precision argument to_chars gives the shortest text that reads back as the same
    // float: 0.1 passes, while 0.10000000149 reads as the same float and fails. It writes no
    // terminating null, so the string is built from the end pointer.
    const auto end = std::to_chars(shortest, shortest + sizeof shortest, std::stof(text)).ptr;
    EXPECT_EQ(text, std::string(shortest, end)) << line;
  }
}

// A seeded run's log holds every event of the table, each with every field in its type, and
// nothing the game did not do: no heal or level-up before the first battle.
TEST(EventLogTest, ASeededRunsLogFollowsTheTable) {
  const TempFolder folder("event-schema");
  AutoplaySession::Settings settings;
  settings.mode = AutoplaySession::Mode::run;
  settings.opponent = VsCharacter::infi;
  settings.opponentName = "infi";
  settings.seed = 1;
  settings.eventLogPath = (folder.path / "events.jsonl").string();
  std::stringstream out;
  ASSERT_EQ(AutoplaySession(settings).Run(out), 0) << out.str();

  std::ifstream in(settings.eventLogPath);
  std::set<std::string> seen;
  bool battleBegun = false;
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json event = nlohmann::json::parse(line);
    ASSERT_TRUE(event["frame"].is_number_integer()) << line;
    const std::string name = event["event"];
    const auto row = kSchema.find(name);
    // Must stop the test here, as `row` is dereferenced below. An event added to the log therefore
    // needs a row in the table, though extra fields in a known event go unnoticed.
    ASSERT_NE(row, kSchema.end()) << line;
    seen.insert(name);
    for (const auto& [field, kind] : row->second) {
      // Asserted before the lookup below, because operator[] on a const object requires the key to
      // exist.
      ASSERT_TRUE(event.contains(field)) << field << " in " << line;
      EXPECT_TRUE(Matches(event[field], kind)) << field << " in " << line;
    }
    ExpectFloatPrecision(line);
    battleBegun |= name == "battleStart";
    if (!battleBegun) EXPECT_TRUE(name != "playerHealed" && name != "levelUp") << "before any battle: " << line;
    if (name == "bagDealt") {
      EXPECT_EQ(event["cards"].size(), 7u) << line;
      for (const nlohmann::json& card : event["cards"]) {
        for (const char* field : {"kind", "rotation", "power", "special", "powerUp"})
          EXPECT_TRUE(card.contains(field)) << field << " in " << line;
        EXPECT_LE(card["rotation"].get<int>(), 3) << line;
      }
    }
    if (name == "cardUsed") {
      EXPECT_LE(event["rotation"].get<int>(), 3) << line;
      EXPECT_EQ(event["slots"].size(), 4u) << "a piece covers four slots: " << line;
      for (const nlohmann::json& slot : event["slots"]) EXPECT_LT(slot.get<int>(), 16) << line;
    }
    if (name == "playerDamaged" && !event["evaded"].get<bool>()) {
      // Armour absorbs damage first: 5 against armour 2 lets 3 through, so 20 hp becomes 17.
      // Armour 7 would give -2, which the max turns into 0.
      const int through = std::max(0, event["amount"].get<int>() - event["armourBefore"].get<int>());
      EXPECT_EQ(event["hpAfter"].get<int>(), event["hpBefore"].get<int>() - through) << line;
    }
  }
  // The seed must lead to a run that meets every event in the table.
  for (const auto& [name, fields] : kSchema) EXPECT_TRUE(seen.contains(name)) << name << " never written";
}

}  // namespace
}  // namespace mino
