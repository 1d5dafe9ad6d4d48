#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/SaveStore.h"
#include "engine/Services.h"

struct sqlite3;
struct sqlite3_stmt;

namespace mino {

// The save database's history table: finished runs, one row each, beside the key-value pairs.
// A database made before the table existed gains it, empty, the first time it is opened for
// writing; nothing else in it changes. The writes run inside the save store's transactions.
class SqliteRunHistory {
 public:
  static constexpr const char* tableSql =
      "CREATE TABLE runHistory(id INTEGER PRIMARY KEY, version INTEGER NOT NULL, finishedAt TEXT NOT NULL,"
      " record TEXT NOT NULL, tape BLOB NOT NULL);";

  // Makes the table in a writable database that lacks it. False when it could not be made.
  static bool Ensure(sqlite3* db);
  // Prepares the statements; a database without the table (one we may only read) has no history.
  void Prepare(sqlite3* db);
  void Close();

  // Inside a transaction of the store: the row appended, the oldest beyond `kept` dropped.
  bool Append(const HistoryRow& row, int kept);
  std::vector<HistoryRow> LoadAll();
  std::optional<std::string> LoadTape(int64_t id);
  // Inside a transaction: the row copied into `setAside` under "runHistory", then removed.
  bool SetAside(int64_t id, const std::string& reason);

 private:
  using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;
  static Statement None();
  Statement insert = None(), trim = None(), selectAll = None(), selectTape = None(), keepAside = None(), erase = None();
};

}  // namespace mino
