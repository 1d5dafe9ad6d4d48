/*
 * Checks how the SQLite save store keeps run history beside the key-value data. RowOf encodes a
 * lost run into a row, CommitWithHistory stores it together with key-value changes and a limit on
 * rows, and RunHistoryBook::Load decodes what is left, newest first. One test opens a database
 * that has no history table, the other overfills the history and adds a row that cannot be
 * decoded.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "engine/HistoryRow.h"
#include "engine/SaveChange.h"
#include "engine/SqliteSaveStore.h"
#include "save/RunHistoryBook.h"
#include "save/RunHistoryRecord.h"
#include "support/TempFolder.h"

namespace mino {
namespace {

// A save as the game wrote it before it kept a history: the key-value tables alone.
void WriteSaveWithoutHistory(const std::filesystem::path& folder) {
  // sqlite3_open creates a missing database file but not a missing folder.
  std::filesystem::create_directories(folder);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder / SqliteSaveStore::databaseName).c_str(), &db), SQLITE_OK);
  const std::string sql =
      "PRAGMA application_id=" + std::to_string(SqliteSaveStore::applicationId) +
      "; PRAGMA user_version=1;"
      "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
      "CREATE TABLE setAside(id INTEGER PRIMARY KEY, key TEXT NOT NULL, value TEXT NOT NULL,"
      " reason TEXT NOT NULL, at TEXT NOT NULL);"
      "INSERT INTO kv VALUES('savedSp', '41'), ('highScorealice', '{\"_score\":900,\"_floor\":13,\"_clearTime\":\"\",\"isClear\":true}');";
  // sqlite3_exec runs the whole semicolon-separated script and stops at the first error, so one
  // check covers every statement.
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

HistoryRow RowOf(int score) {
  RunHistoryEntry e;
  e.opponent = VsCharacter::alice;
  e.mode = GameMode::normal;
  e.result = RunHistoryEntry::Result::lost;
  e.score = score;
  e.floor = 3;
  e.floors = {{1, 20, 1, 10}, {2, 12, 2, 40}, {3, 0, 2, score}};
  return {0, RunHistoryRecord::version, RunHistoryRecord::Encode(e), "tape"};
}

TEST(RunHistoryStore, AnOlderSaveGainsTheHistoryAndKeepsEverythingInIt) {
  TempFolder folder("history-upgrade");
  WriteSaveWithoutHistory(folder.path);
  {
    SqliteSaveStore store(folder.path);
    EXPECT_FALSE(store.TakeNotice()) << "the older save is sound, nothing to tell";
    EXPECT_EQ(store.Load("savedSp"), nlohmann::json(41));
    EXPECT_TRUE(store.LoadHistory().empty());
    ASSERT_TRUE(store.CommitWithHistory({{"savedSp", 50}}, RowOf(120), RunHistoryRecord::kept));
  }
  // The first store went out of scope above, so everything read from here on comes from the file
  // and not from memory.
  SqliteSaveStore reopened(folder.path);
  EXPECT_FALSE(reopened.TakeNotice());
  EXPECT_EQ(reopened.Load("savedSp"), nlohmann::json(50));
  EXPECT_EQ(reopened.Load("highScorealice")->at("_score"), 900);
  const std::vector<RunHistoryEntry> entries = RunHistoryBook::Load(reopened);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].score, 120);
  EXPECT_EQ(entries[0].floors.size(), 3u);
  EXPECT_EQ(reopened.LoadTape(entries[0].id), "tape");
}

TEST(RunHistoryStore, KeepsTheNewestRunsAndSetsAsideARowThatDoesNotDecode) {
  TempFolder folder("history-kept");
  SqliteSaveStore store(folder.path);
  // With a limit of 3, the fifth commit leaves the rows scored 3, 4 and 5.
  for (int i = 1; i <= 5; ++i) ASSERT_TRUE(store.CommitWithHistory({}, RowOf(i), 3));
  HistoryRow broken = RowOf(6);
  // The commit still succeeds with text in a number's place; the row is only found out when
  // RunHistoryBook::Load decodes it.
  broken.record["floor"] = "deep";
  ASSERT_TRUE(store.CommitWithHistory({}, broken, 3));
  // Newest first: 6 (broken), 5, 4; 1 to 3 are gone.
  const std::vector<RunHistoryEntry> entries = RunHistoryBook::Load(store);
  // The broken row takes one of the three places, so only two entries decode.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].score, 5);
  EXPECT_EQ(entries[1].score, 4);
  EXPECT_EQ(store.LoadHistory().size(), 2u) << "the broken row left the history";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder.path / SqliteSaveStore::databaseName).c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT reason, json_extract(value, '$.record') FROM setAside WHERE key = 'runHistory'", -1, &s, nullptr);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW) << "the broken row is kept aside, not deleted";
  // The text belongs to the statement and is valid only until the next step or finalize, so it is
  // copied into a string first.
  EXPECT_NE(std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))).find("floor"), std::string::npos);
  EXPECT_NE(std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))).find("deep"), std::string::npos);
  sqlite3_finalize(s);
  sqlite3_close(db);
}

}  // namespace
}  // namespace mino
