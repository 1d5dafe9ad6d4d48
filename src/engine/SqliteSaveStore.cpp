#include "engine/SqliteSaveStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <string_view>
#include <system_error>

#include "engine/HistoryRow.h"
#include "engine/LocalTime.h"
#include "engine/SaveChange.h"
#include "engine/SavePlatform.h"

namespace mino {

namespace fs = std::filesystem;

namespace {

constexpr const char* backupTempName = "save-backup.db.tmp";
constexpr const char* restoreTempName = "save-restore.db.tmp";
constexpr const char* freshTempName = "save-new.db.tmp";
// Companions SQLite keeps beside a database; they go wherever the database goes.
constexpr std::array<const char*, 3> companions = {"-wal", "-shm", "-journal"};

constexpr const char* schemaSql =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE setAside(id INTEGER PRIMARY KEY, key TEXT NOT NULL, value TEXT NOT NULL,"
    " reason TEXT NOT NULL, at TEXT NOT NULL);";

bool IsDamage(int result) {
  const int primary = result & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

int QueryInt(sqlite3* db, const char* sql, int64_t& out) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      out = sqlite3_column_int64(s, 0);
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(s);
  return rc;
}

int QueryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(s, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(s);
  return rc;
}

// Whether the file starts as one of our databases: SQLite's magic, versions it reads and our
// application id. Read from the raw bytes, so a file that is not ours is judged before SQLite may
// touch it (a hot journal of someone else's database would otherwise be rolled back into it).
bool HeaderIsOurs(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 100> header{};
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  if (in.gcount() != static_cast<std::streamsize>(header.size())) return false;
  if (std::memcmp(header.data(), "SQLite format 3", 16) != 0) return false;
  // The file format's write and read versions: 1 or 2 in every file SQLite writes. Any other value
  // (a flipped bit) opens read-only or not at all, and every save would fail.
  for (const unsigned char version : {header[18], header[19]})
    if (version != 1 && version != 2) return false;
  auto word = [&](size_t at) {
    return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 | header[at + 3];
  };
  // The schema format, 1 to 4: SQLite calls any other an "unsupported file format", an error like
  // a locked file's, and would leave the game with nothing to read or write.
  const uint32_t schemaFormat = word(44);
  if (schemaFormat < 1 || schemaFormat > 4) return false;
  return word(68) == static_cast<uint32_t>(SqliteSaveStore::applicationId);
}

bool SyncPath(const fs::path& path, int flags) {
  const int fd = open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  close(fd);
  return synced;
}

bool SyncFolder(const fs::path& file) { return SyncPath(file.parent_path(), O_RDONLY | O_DIRECTORY); }

// Puts `from` in place of `to` so that a crash leaves one or the other whole: the new bytes reach
// the disk before the rename, and the rename before we go on.
bool ReplaceFile(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (!SyncPath(from, O_RDONLY)) return false;
  fs::rename(from, to, ec);
  return !ec && SyncFolder(to);
}

// "save.db" -> "save-damaged-20250314-093015.db" (with "-2", "-3"... when that name is taken).
fs::path DatedName(const fs::path& file) {
  const std::string base = file.stem().string() + "-damaged-" + LocalTime::Now(LocalTime::fileStamp);
  fs::path candidate = file.parent_path() / (base + file.extension().string());
  for (int n = 2; fs::exists(candidate) || fs::exists(candidate.string() + "-wal"); ++n)
    candidate = file.parent_path() / (base + "-" + std::to_string(n) + file.extension().string());
  return candidate;
}

// Moves a database and its companions aside under one dated name, keeping every byte. False when
// something that exists could not be moved (a read-only folder).
bool SetFileAside(const fs::path& file) {
  const fs::path aside = DatedName(file);
  bool moved = true;
  auto move = [&](const std::string& from, const std::string& to) {
    std::error_code ec;
    if (!fs::exists(from, ec)) return;
    fs::rename(from, to, ec);
    moved = moved && !ec;
  };
  move(file.string(), aside.string());
  for (const char* suffix : companions) move(file.string() + suffix, aside.string() + suffix);
  return moved && SyncFolder(file);
}

// A read-only URI for `path`: its bytes percent-encoded where a URI needs it.
std::string ReadOnlyUri(const fs::path& path, std::string_view query) {
  std::string uri = "file:";
  for (const unsigned char c : path.string()) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  uri += '?';
  uri += query;
  return uri;
}

const fs::path& MadeFolder(const fs::path& folder) {
  std::error_code ec;
  if (!folder.empty()) fs::create_directories(folder, ec);
  return folder;
}

}  // namespace

SqliteSaveStore::SqliteSaveStore(const fs::path& folderPath)
    : folder(folderPath),
      lock(MadeFolder(folderPath)),
      db(nullptr, sqlite3_close_v2),
      select(nullptr, sqlite3_finalize),
      upsert(nullptr, sqlite3_finalize),
      erase(nullptr, sqlite3_finalize),
      keepAside(nullptr, sqlite3_finalize),
      begin(nullptr, sqlite3_finalize),
      commit(nullptr, sqlite3_finalize),
      rollback(nullptr, sqlite3_finalize),
      reader(nullptr, sqlite3_close_v2) {
  if (folder.empty()) return;
  RemoveLeftovers();
  Open();
  if (db && !sqlite3_db_readonly(db.get(), "main")) StartBackupWorker();
  SavePlatform::Flush(folder);
}

SqliteSaveStore::~SqliteSaveStore() {
  if (backupThread.joinable()) {
    {
      std::lock_guard<std::mutex> guard(backupMutex);
      stopping = true;
    }
    backupWanted.notify_one();
    backupThread.join();
  }
}

// Half-made copies of an interrupted backup, restore or first start: never the only copy of
// anything, and in our way.
void SqliteSaveStore::RemoveLeftovers() const {
  for (const char* name : {backupTempName, restoreTempName, freshTempName}) {
    std::error_code ec;
    fs::remove(PathOf(name), ec);
    fs::remove(PathOf(name).string() + "-journal", ec);
  }
}

void SqliteSaveStore::Open() {
  const Verdict verdict = OpenMain();
  if (verdict == Verdict::sound) return;
  if (verdict == Verdict::unreachable) return OpenReadOnly();
  // Damaged, or missing: a WAL left without its database would replay onto the next one, so it
  // goes aside with it.
  if (!SetFileAside(PathOf(databaseName))) return;
  bool backupFound = false;
  const bool restored = RestoreBackup(backupFound);
  if (!restored && !CreateFresh()) return;
  if (OpenMain() != Verdict::sound) return;
  if (verdict == Verdict::damaged) notices.emplace_back(restored ? restoredNotice : freshStartNotice);
  else if (restored) notices.emplace_back(restoredMissingNotice);
  else if (backupFound) notices.emplace_back(freshStartNotice);
}

SqliteSaveStore::Verdict SqliteSaveStore::OpenMain() {
  Close();
  const fs::path path = PathOf(databaseName);
  std::error_code ec;
  if (!fs::exists(path, ec)) return ec ? Verdict::unreachable : Verdict::missing;
  if (access(path.c_str(), R_OK) != 0) return Verdict::unreachable;
  if (!HeaderIsOurs(path)) return Verdict::damaged;
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  Connection opened(raw, sqlite3_close_v2);
  // Closing the last connection would fold the WAL into the file and delete it: a file judged
  // damaged must go aside with its WAL as they were.
  if (raw) sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  const Verdict verdict = Check(raw, rc);
  if (verdict != Verdict::sound) return verdict;
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // A file we may read but not write opens read-only: it keeps what it holds and writes fail.
  if (!sqlite3_db_readonly(raw, "main")) {
    std::string mode;
    int result = QueryText(raw, (std::string("PRAGMA journal_mode=") + SavePlatform::journalMode()).c_str(), mode);
    if (result == SQLITE_OK && mode != SavePlatform::journalMode()) result = SQLITE_CANTOPEN;
    if (result == SQLITE_OK)
      result = sqlite3_exec(raw,
                            ("PRAGMA synchronous=FULL; PRAGMA temp_store=MEMORY; PRAGMA journal_size_limit=" +
                             std::to_string(walSizeLimit))
                                .c_str(),
                            nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) return IsDamage(result) ? Verdict::damaged : Verdict::unreachable;
    if (!SqliteRunHistory::Ensure(raw)) return Verdict::unreachable;
  }
  return Adopt(std::move(opened));
}

// A folder we cannot write: read what is there, as it is. A database with its WAL beside it is
// read through the WAL; without one, SQLite is told nothing will change so it needs no new files.
void SqliteSaveStore::OpenReadOnly() {
  for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
    sqlite3* raw = nullptr;
    const std::string uri = ReadOnlyUri(PathOf(databaseName), query);
    const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Connection opened(raw, sqlite3_close_v2);
    if (Check(raw, rc) == Verdict::sound && Adopt(std::move(opened)) == Verdict::sound) return;
  }
}

// Whether an opened connection is one of ours, of the version we write, whole and with its tables.
// Any other version goes aside like damage: a flipped bit there reads like a newer game's file,
// and a file the game may neither read nor replace would keep every later save from happening.
SqliteSaveStore::Verdict SqliteSaveStore::Check(sqlite3* connection, int openResult) {
  auto judged = [](int rc) { return IsDamage(rc) ? Verdict::damaged : Verdict::unreachable; };
  if (openResult != SQLITE_OK) return judged(openResult);
  int64_t version = 0, tables = 0;
  std::string schema, check;
  int rc = QueryInt(connection, "PRAGMA user_version", version);
  if (rc != SQLITE_OK) return judged(rc);
  if (version != schemaVersion) return Verdict::damaged;
  rc = QueryInt(connection, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN ('kv', 'setAside')",
                tables);
  // The tables' definitions as written when the file was made: the page check does not read their
  // text, and a flipped bit there (a column renamed) leaves a file whose every save fails.
  if (rc == SQLITE_OK)
    rc = QueryText(connection, "SELECT group_concat(sql || ';', '') FROM (SELECT sql FROM sqlite_schema ORDER BY rowid)",
                   schema);
  // integrity_check, not quick_check: only it sees keys out of order, where a save would land
  // somewhere no later read finds it. Our tables have no indexes, so it costs little more.
  if (rc == SQLITE_OK) rc = QueryText(connection, "PRAGMA integrity_check(1)", check);
  if (rc != SQLITE_OK) return judged(rc);
  // A file made before the history table was added has the first two tables alone.
  const bool knownSchema = schema == schemaSql || schema == std::string(schemaSql) + SqliteRunHistory::tableSql;
  return tables == 2 && knownSchema && check == "ok" ? Verdict::sound : Verdict::damaged;
}

// Makes a checked connection the store's, with its statements.
SqliteSaveStore::Verdict SqliteSaveStore::Adopt(Connection opened) {
  db = std::move(opened);
  if (Prepare()) return Verdict::sound;
  Close();
  return Verdict::unreachable;
}

void SqliteSaveStore::Close() {
  for (Statement* statement : {&select, &upsert, &erase, &keepAside, &begin, &commit, &rollback}) statement->reset();
  history.Close();
  db.reset();
}

// Puts a copy of a sound backup in place of the database. `backupFound` tells whether there was
// a backup at all; one that is not sound is set aside too.
bool SqliteSaveStore::RestoreBackup(bool& backupFound) {
  const fs::path backup = PathOf(backupName), temp = PathOf(restoreTempName);
  std::error_code ec;
  backupFound = fs::exists(backup, ec);
  if (!backupFound) return false;
  bool sound = false;
  if (HeaderIsOurs(backup)) {
    sqlite3* raw = nullptr;
    const std::string uri = ReadOnlyUri(backup, "mode=ro&immutable=1");
    const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sound = Check(raw, rc) == Verdict::sound;
    sqlite3_close_v2(raw);
  }
  if (!sound) {
    SetFileAside(backup);
    return false;
  }
  fs::copy_file(backup, temp, fs::copy_options::overwrite_existing, ec);
  return !ec && ReplaceFile(temp, PathOf(databaseName));
}

// A new, empty database, made whole under a temporary name and then moved in place: a crash
// while making it never leaves a half-made file where the save belongs.
bool SqliteSaveStore::CreateFresh() const {
  const fs::path temp = PathOf(freshTempName);
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(temp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    const std::string sql = "PRAGMA synchronous=OFF; BEGIN; PRAGMA application_id=" + std::to_string(applicationId) +
                            "; PRAGMA user_version=" + std::to_string(schemaVersion) + ";" + schemaSql +
                            SqliteRunHistory::tableSql + "COMMIT;";
    rc = sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr);
  }
  sqlite3_close_v2(raw);
  return rc == SQLITE_OK && ReplaceFile(temp, PathOf(databaseName));
}

bool SqliteSaveStore::Prepare() {
  history.Prepare(db.get());
  auto prepare = [this](Statement& statement, const char* sql) {
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    statement.reset(s);
    return rc == SQLITE_OK;
  };
  return prepare(select, "SELECT value FROM kv WHERE key = ?1") &&
         prepare(upsert, "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value") &&
         prepare(erase, "DELETE FROM kv WHERE key = ?1") &&
         prepare(keepAside,
                 "INSERT INTO setAside(key, value, reason, at) SELECT key, value, ?2, datetime('now') FROM kv WHERE key = ?1") &&
         prepare(begin, "BEGIN IMMEDIATE") && prepare(commit, "COMMIT") && prepare(rollback, "ROLLBACK");
}

namespace {
// Binds `texts` to the parameters in order, runs the statement to its end and resets it.
bool Run(sqlite3_stmt* s, std::initializer_list<std::string_view> texts = {}) {
  int i = 1;
  for (std::string_view text : texts) sqlite3_bind_text(s, i++, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  const bool done = sqlite3_step(s) == SQLITE_DONE;
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return done;
}
}  // namespace

bool SqliteSaveStore::HasKey(const std::string& key) { return Load(key).has_value(); }

std::optional<nlohmann::json> SqliteSaveStore::Load(const std::string& key) {
  if (!db) return std::nullopt;
  sqlite3_stmt* s = select.get();
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  std::optional<nlohmann::json> value;
  bool unreadable = false;
  if (sqlite3_step(s) == SQLITE_ROW) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    nlohmann::json parsed = nlohmann::json::parse(text, text + sqlite3_column_bytes(s, 0), nullptr, false);
    unreadable = parsed.is_discarded();
    if (!unreadable) value = std::move(parsed);
  }
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  if (unreadable) SetAside(key, "not JSON");
  return value;
}

bool SqliteSaveStore::Save(const std::string& key, const nlohmann::json& value) {
  return Write([&] { return Put(key, value); }) || Failed();
}

bool SqliteSaveStore::Delete(const std::string& key) {
  return Write([&] { return Erase(key); }) || Failed();
}

bool SqliteSaveStore::Commit(const std::vector<SaveChange>& changes) {
  return Write([&] {
           for (const SaveChange& change : changes)
             if (!(change.value ? Put(change.key, *change.value) : Erase(change.key))) return false;
           return true;
         }) ||
         Failed();
}

// Not a save of the player's: a failure here is not worth telling, the value reads as missing
// either way.
bool SqliteSaveStore::SetAside(const std::string& key, const std::string& reason) {
  return Write([&] { return Run(keepAside.get(), {key, reason}) && Erase(key); });
}

bool SqliteSaveStore::CommitWithHistory(const std::vector<SaveChange>& changes, const HistoryRow& row, int kept) {
  return Write([&] {
           for (const SaveChange& change : changes)
             if (!(change.value ? Put(change.key, *change.value) : Erase(change.key))) return false;
           return history.Append(row, kept);
         }) ||
         Failed();
}

std::vector<HistoryRow> SqliteSaveStore::LoadHistory() { return db ? history.LoadAll() : std::vector<HistoryRow>{}; }

std::optional<std::string> SqliteSaveStore::LoadTape(int64_t id) { return db ? history.LoadTape(id) : std::nullopt; }

bool SqliteSaveStore::SetHistoryAside(int64_t id, const std::string& reason) {
  return Write([&] { return history.SetAside(id, reason); });
}

std::optional<std::string> SqliteSaveStore::TakeNotice() {
  if (backupFailed.exchange(false)) TellFailureOnce();
  CountFailedFlushes();
  if (notices.empty()) return std::nullopt;
  std::string notice = std::move(notices.front());
  notices.erase(notices.begin());
  return notice;
}

// Runs `body` in one transaction: all of it reaches the disk, or none (a full disk, a read-only
// file) and the store is as it was.
template <class Body>
bool SqliteSaveStore::Write(Body body) {
  if (!db || !Run(begin.get())) return false;
  if (body() && Run(commit.get())) {
    Checkpoint(db.get());
    RequestBackup();
    SavePlatform::Flush(folder);
    return true;
  }
  if (!sqlite3_get_autocommit(db.get())) Run(rollback.get());
  return false;
}

bool SqliteSaveStore::Put(const std::string& key, const nlohmann::json& value) {
  // Text the game built from bytes that are not UTF-8 must not stop the save.
  const std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return Run(upsert.get(), {key, text});
}

bool SqliteSaveStore::Erase(const std::string& key) { return Run(erase.get(), {key}); }

bool SqliteSaveStore::Failed() {
  ++failures;
  TellFailureOnce();
  return false;
}

void SqliteSaveStore::TellFailureOnce() {
  if (!failureTold) notices.emplace_back(saveFailedNotice);
  failureTold = true;
}

// A flush that failed after its writes returned true: they are lost all the same.
void SqliteSaveStore::CountFailedFlushes() {
  if (const int lost = SavePlatform::TakeFailedFlushes()) {
    failures += lost;
    TellFailureOnce();
  }
}

// Copies what the log holds into the database, as far as no reader still needs it, without
// waiting for anyone: a checkpoint another connection is running, or a backup copy reading, only
// leaves more for the next one.
void SqliteSaveStore::Checkpoint(sqlite3* connection) {
  sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void SqliteSaveStore::StartBackupWorker() {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(PathOf(databaseName).c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  reader.reset(raw);
  if (rc != SQLITE_OK) return reader.reset();
  sqlite3_busy_timeout(reader.get(), 2000);
  // The copy is synced once, as a whole, before it replaces the backup; SQLite's own syncs of it
  // would only add flushes competing with the game's next save. This connection writes nothing
  // else but its checkpoints, which are synced (RefreshBackup).
  sqlite3_exec(reader.get(), "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  try {
    backupThread = std::thread([this] { BackupLoop(); });
  } catch (const std::system_error&) {
    // No threads (a browser's page): the copy is refreshed after each write instead.
  }
}

void SqliteSaveStore::RequestBackup() {
  if (!backupThread.joinable()) {
    if (reader) RefreshBackup(reader.get());
    return;
  }
  {
    std::lock_guard<std::mutex> guard(backupMutex);
    backupDue = true;
  }
  backupWanted.notify_one();
}

void SqliteSaveStore::BackupLoop() {
  std::unique_lock<std::mutex> guard(backupMutex);
  for (;;) {
    backupWanted.wait(guard, [this] { return backupDue || stopping; });
    if (!backupDue) return;  // stopping, with the last write already copied
    backupDue = false;
    backupRunning = true;
    guard.unlock();
    if (!RefreshBackup(reader.get())) {
      ++failures;
      backupFailed = true;
    }
    guard.lock();
    backupRunning = false;
    backupDone.notify_all();
  }
}

int SqliteSaveStore::failedSaves() {
  CountFailedFlushes();
  std::unique_lock<std::mutex> guard(backupMutex);
  backupDone.wait(guard, [this] { return !backupDue && !backupRunning; });
  return failures;
}

// A whole copy of the latest state, written beside the backup and renamed over it: the backup is
// always one complete database, old or new. A failure (a full disk, a folder no longer writable)
// keeps the old one.
bool SqliteSaveStore::RefreshBackup(sqlite3* connection) const {
  const fs::path temp = PathOf(backupTempName);
  std::error_code ec;
  fs::remove(temp, ec);
  sqlite3_stmt* s = nullptr;
  bool copied = sqlite3_prepare_v2(connection, "VACUUM INTO ?1", -1, &s, nullptr) == SQLITE_OK;
  if (copied) {
    sqlite3_bind_text(s, 1, temp.c_str(), -1, SQLITE_TRANSIENT);
    copied = sqlite3_step(s) == SQLITE_DONE;
  }
  sqlite3_finalize(s);
  const bool refreshed = copied && ReplaceFile(temp, PathOf(backupName));
  if (!refreshed) fs::remove(temp, ec);
  // The copy's read held the checkpoints of the saves made meanwhile back. This checkpoint is
  // synced, as the game's own are: the log may start over once it is done, and pages that had
  // not reached the disk by then would be lost in a power cut.
  sqlite3_exec(connection, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  Checkpoint(connection);
  sqlite3_exec(connection, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  return refreshed;
}

std::vector<std::string> SqliteSaveStore::Keys() {
  std::vector<std::string> keys;
  if (!db) return keys;
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db.get(), "SELECT key FROM kv ORDER BY key", -1, &raw, nullptr) != SQLITE_OK) return keys;
  const Statement s(raw, sqlite3_finalize);
  while (sqlite3_step(s.get()) == SQLITE_ROW)
    keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)), sqlite3_column_bytes(s.get(), 0));
  return keys;
}

}  // namespace mino
