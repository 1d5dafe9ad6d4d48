/*
 * Stores finished runs as rows of one SQLite table. Ensure has to come before Prepare, because a
 * statement naming a missing table does not compile and stays null, which the other methods answer
 * with false or nothing. Append and SetAside each run two statements without opening a
 * transaction, so the caller's transaction is what makes each pair all or nothing.
 */
#include "engine/SqliteRunHistory.h"

#include <sqlite3.h>

#include "engine/HistoryRow.h"

namespace mino {

namespace {
// Resets after a failed step too, so the statement can be used again, and drops the bindings,
// which point into strings the caller is about to release.
bool Done(sqlite3_stmt* s) {
  const bool done = sqlite3_step(s) == SQLITE_DONE;
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return done;
}

// Copies by byte count, not up to a terminator, so zero bytes inside a tape survive. SQLite gives
// a null pointer for a zero-length blob, which becomes an empty string.
std::string TextOf(sqlite3_stmt* s, int column) {
  const auto* text = static_cast<const char*>(sqlite3_column_blob(s, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}
}  // namespace

SqliteRunHistory::Statement SqliteRunHistory::None() { return Statement(nullptr, sqlite3_finalize); }

bool SqliteRunHistory::Ensure(sqlite3* db) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'runHistory'", -1, &s, nullptr);
  const bool present = s && sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int(s, 0) == 1;
  sqlite3_finalize(s);
  if (present) return true;
  const std::string sql = std::string("BEGIN IMMEDIATE;") + tableSql + "COMMIT;";
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  // sqlite3_exec stops at the first error, so a failed CREATE leaves the transaction open; if
  // BEGIN itself failed there is nothing to roll back.
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

void SqliteRunHistory::Prepare(sqlite3* db) {
  auto prepare = [db](Statement& statement, const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    statement.reset(s);
  };
  // The id is left out, so SQLite assigns one above the highest in the table; the id in the
  // HistoryRow is ignored.
  prepare(insert, "INSERT INTO runHistory(version, finishedAt, record, tape) VALUES(?1, ?2, ?3, ?4)");
  // With ids 1 to 5 and a limit of 3, the subquery yields 5, 4 and 3, and rows 1 and 2 are
  // deleted.
  prepare(trim, "DELETE FROM runHistory WHERE id NOT IN (SELECT id FROM runHistory ORDER BY id DESC LIMIT ?1)");
  prepare(selectAll, "SELECT id, version, record FROM runHistory ORDER BY id DESC");
  prepare(selectTape, "SELECT tape FROM runHistory WHERE id = ?1");
  // json_object does not accept a blob, so the tape goes in as hex text.
  prepare(keepAside,
          "INSERT INTO setAside(key, value, reason, at) SELECT 'runHistory', json_object('id', id, 'version', version,"
          " 'finishedAt', finishedAt, 'record', record, 'tape', hex(tape)), ?2, datetime('now') FROM runHistory WHERE id = ?1");
  prepare(erase, "DELETE FROM runHistory WHERE id = ?1");
}

void SqliteRunHistory::Close() {
  for (Statement* s : {&insert, &trim, &selectAll, &selectTape, &keepAside, &erase}) s->reset();
}

bool SqliteRunHistory::Append(const HistoryRow& row, int kept) {
  if (!insert || !trim) return false;
  // Text the game built from bytes that are not UTF-8 must not stop the save.
  const std::string record = row.record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The record must be a JSON object, as value() throws on other types. A missing key gives an
  // empty string, which still satisfies NOT NULL.
  const std::string finishedAt = row.record.value("finishedAt", std::string());
  sqlite3_stmt* s = insert.get();
  sqlite3_bind_int(s, 1, row.version);
  sqlite3_bind_text(s, 2, finishedAt.data(), static_cast<int>(finishedAt.size()), SQLITE_STATIC);
  sqlite3_bind_text(s, 3, record.data(), static_cast<int>(record.size()), SQLITE_STATIC);
  // An empty string's data() is not null, so a run without a tape binds a zero-length blob instead
  // of NULL.
  sqlite3_bind_blob(s, 4, row.tape.data(), static_cast<int>(row.tape.size()), SQLITE_STATIC);
  if (!Done(s)) return false;
  sqlite3_bind_int(trim.get(), 1, kept);
  return Done(trim.get());
}

std::vector<HistoryRow> SqliteRunHistory::LoadAll() {
  std::vector<HistoryRow> rows;
  if (!selectAll) return rows;
  sqlite3_stmt* s = selectAll.get();
  while (sqlite3_step(s) == SQLITE_ROW) {
    HistoryRow row;
    row.id = sqlite3_column_int64(s, 0);
    row.version = sqlite3_column_int(s, 1);
    const std::string text = TextOf(s, 2);
    row.record = nlohmann::json::parse(text, nullptr, false);  // discarded when it is not JSON
    // A row whose record did not parse is returned as well, so the caller has the id that SetAside
    // needs.
    rows.push_back(std::move(row));
  }
  sqlite3_reset(s);
  return rows;
}

// An empty string means the row has no tape; nullopt means no row was read.
std::optional<std::string> SqliteRunHistory::LoadTape(int64_t id) {
  if (!selectTape) return std::nullopt;
  sqlite3_stmt* s = selectTape.get();
  sqlite3_bind_int64(s, 1, id);
  std::optional<std::string> tape;
  if (sqlite3_step(s) == SQLITE_ROW) tape = TextOf(s, 0);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return tape;
}

// The copy reads the row from the table, so it must come before the delete. An unknown id copies
// and deletes nothing and still returns true.
bool SqliteRunHistory::SetAside(int64_t id, const std::string& reason) {
  if (!keepAside || !erase) return false;
  sqlite3_bind_int64(keepAside.get(), 1, id);
  sqlite3_bind_text(keepAside.get(), 2, reason.data(), static_cast<int>(reason.size()), SQLITE_STATIC);
  if (!Done(keepAside.get())) return false;
  sqlite3_bind_int64(erase.get(), 1, id);
  return Done(erase.get());
}

}  // namespace mino
