#include "support/SaveFiles.h"
#include "engine/SaveChange.h"
#include "engine/SqliteSaveStore.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <sched.h>
#include <thread>

#include <nlohmann/json.hpp>

namespace mino {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using save_files::ReadBytes;
using save_files::WriteBytes;

// Runs `sql` on the database at `path` with SQLite itself, as another program would.
void Exec(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

using save_files::QuickCheck;

// Runs `body` in a forked child and returns what it reports: "ok", "skip: why", or what failed.
// The parent holds no store while forking, so no store's worker thread is cut in half.
std::string InChild(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string report;
    try {
      report = body();
    } catch (const std::exception& e) {
      report = std::string("threw: ") + e.what();
    }
    [[maybe_unused]] const ssize_t written = write(fds[1], report.data(), report.size());
    _exit(0);
  }
  close(fds[1]);
  std::string report;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return "the child died of signal " + std::to_string(WTERMSIG(status));
  return report;
}

// Root writes anywhere: a child that means to meet a read-only folder as a player does becomes
// nobody first. False when it cannot.
bool LeaveRoot() {
  return geteuid() != 0 || (setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0);
}

class SqliteSaveStoreTest : public ::testing::Test {
 public:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("mino-save-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Readable by everyone: the read-only test reads it as another user.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }

  fs::path Main() const { return dir / SqliteSaveStore::databaseName; }
  fs::path Backup() const { return dir / SqliteSaveStore::backupName; }

  // The files set aside with `prefix` ("save-damaged-", "save-backup-damaged-"), companions left out.
  std::vector<fs::path> SetAside(const std::string& prefix) const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(prefix) && name.ends_with(".db")) found.push_back(entry.path());
    }
    return found;
  }

  // A store that saved `value` under "run" and closed, leaving the backup refreshed.
  void SaveAndClose(const json& value) {
    SqliteSaveStore store(dir);
    ASSERT_TRUE(store.Save("run", value));
  }

  fs::path dir;
};

const json kRun = {{"hp", 17}, {"maxHp", 30}, {"addtionalExp", 2}, {"name", "앨리스"}, {"mapList", {1, 2, 3}}};

TEST_F(SqliteSaveStoreTest, EveryKindOfJsonComesBackAsSavedAfterReopening) {
  const std::vector<std::pair<std::string, json>> values = {
      {"null", nullptr},
      {"true", true},
      {"false", false},
      {"int", -42},
      {"int64", std::numeric_limits<int64_t>::max()},
      {"uint64", std::numeric_limits<uint64_t>::max()},
      {"float", 0.1},
      {"tiny", -2.5e-300},
      {"string", "최고기록 : 0(3층) \"quoted\"\n\ttabbed"},
      {"empty string", ""},
      {"nul inside", std::string("a\0b", 3)},
      {"empty array", json::array()},
      {"empty object", json::object()},
      {"nested", {{"_inven", {{"InventoryList_Card", {{{"_type", 3}, {"powerUp", 1}}}}}}, {"exp", 0.75}}},
      {"record", kRun},
  };
  {
    SqliteSaveStore store(dir);
    EXPECT_EQ(store.TakeNotice(), std::nullopt);
    for (const auto& [key, value] : values) ASSERT_TRUE(store.Save(key, value)) << key;
    ASSERT_TRUE(store.Save("int", 7));  // a second save replaces the first
  }
  SqliteSaveStore store(dir);
  EXPECT_EQ(store.TakeNotice(), std::nullopt);
  for (const auto& [key, value] : values) {
    EXPECT_TRUE(store.HasKey(key)) << key;
    EXPECT_EQ(store.Load(key), key == "int" ? json(7) : value) << key;
  }
  EXPECT_FALSE(store.HasKey("never saved"));
  EXPECT_EQ(store.Load("never saved"), std::nullopt);
}

TEST_F(SqliteSaveStoreTest, DeletingAndBatchesLastAcrossReopening) {
  {
    SqliteSaveStore store(dir);
    ASSERT_TRUE(store.Save("localSaveData", kRun));
    ASSERT_TRUE(store.Save("savedSp", 10));
    EXPECT_TRUE(store.Delete("missing key"));  // nothing to do, and fine
    // A run's end: best score, points and the run slot's deletion in one write.
    ASSERT_TRUE(store.Commit({{"highScorealice", json{{"_score", 90}}}, {"savedSp", 19}, {"localSaveData", std::nullopt}}));
  }
  SqliteSaveStore store(dir);
  EXPECT_FALSE(store.HasKey("localSaveData"));
  EXPECT_EQ(store.Load("savedSp"), json(19));
  EXPECT_EQ(store.Load("highScorealice"), (json{{"_score", 90}}));
  ASSERT_TRUE(store.Delete("savedSp"));
  EXPECT_FALSE(store.HasKey("savedSp"));
}

// Ways a save file stops being ours, each with the bytes it leaves in place of the save.
struct BrokenFile {
  const char* what;
  std::function<std::string(const SqliteSaveStoreTest&, const std::string& sound)> bytes;
};

const BrokenFile kBrokenFiles[] = {
    {"zero-length", [](const auto&, const std::string&) { return std::string(); }},
    {"truncated", [](const auto&, const std::string& sound) { return sound.substr(0, sound.size() / 2); }},
    {"garbage",
     [](const auto&, const std::string&) {
       std::mt19937 random(7);
       std::string bytes(16384, '\0');
       for (char& c : bytes) c = static_cast<char>(random());
       return bytes;
     }},
    {"format version no SQLite writes",  // SQLite would open it read-only: every save would fail
     [](const auto&, const std::string& sound) {
       std::string bytes = sound;
       bytes[18] = 3;
       return bytes;
     }},
    {"schema format no SQLite reads",  // "unsupported file format": neither readable nor writable
     [](const auto&, const std::string& sound) {
       std::string bytes = sound;
       bytes[47] = 6;  // SQLite's schema format number, bytes 44-47, is 1 to 4
       return bytes;
     }},
    // The schema version (SQLite's user_version, bytes 60-63): a newer game's, or one bit off ours.
    // Neither can be read nor written over, so it goes aside like damage rather than stop every save.
    {"schema version of a newer game",
     [](const auto&, const std::string& sound) {
       std::string bytes = sound;
       bytes[63] = static_cast<char>(SqliteSaveStore::schemaVersion + 1);
       return bytes;
     }},
    {"a bit flipped in the schema version",
     [](const auto&, const std::string& sound) {
       std::string bytes = sound;
       bytes[60] ^= 0x40;
       return bytes;
     }},
    // A bit flipped in a table's definition: the file still checks whole, but every save fails.
    {"a column renamed in the schema",
     [](const auto&, const std::string& sound) {
       std::string bytes = sound;
       const size_t at = bytes.find("CREATE TABLE kv(key ");
       if (at != std::string::npos) bytes[at + std::strlen("CREATE TABLE kv(k")] ^= 0x08;  // "key" -> "kmy"
       return bytes;
     }},
    // A bit flipped in a key's first letter puts it out of order: the pages still check whole, but a
    // later save lands where no read finds it.
    {"a key out of order",
     [](const SqliteSaveStoreTest& t, const std::string& sound) {
       const fs::path copy = t.Main().string() + ".keys";
       WriteBytes(copy, sound);
       Exec(copy, "INSERT INTO kv VALUES('tutoFlag0', 'true'), ('tutoFlag1', 'true'), ('tutoFlag2', 'true')");
       std::string bytes = ReadBytes(copy);
       fs::remove(copy);
       const size_t at = bytes.find("tutoFlag1");
       if (at != std::string::npos) bytes[at] ^= 0x10;  // "tutoFlag1" -> "dutoFlag1", between two keys after it
       return bytes;
     }},
    {"foreign database",
     [](const SqliteSaveStoreTest& t, const std::string&) {
       const fs::path other = t.Main().string() + ".other";
       Exec(other, "PRAGMA application_id=42; CREATE TABLE notes(text); INSERT INTO notes VALUES('not a save');");
       std::string bytes = ReadBytes(other);
       fs::remove(other);
       return bytes;
     }},
};

TEST_F(SqliteSaveStoreTest, ABrokenFileIsSetAsideAndTheSoundBackupRestored) {
  // Big enough to span many pages, so that cutting the file in half loses some of them.
  const json run = {{"run", kRun}, {"padding", std::string(40000, 'p')}};
  for (const BrokenFile& broken : kBrokenFiles) {
    SCOPED_TRACE(broken.what);
    SetUp();
    SaveAndClose(run);
    const std::string bytes = broken.bytes(*this, ReadBytes(Main()));
    WriteBytes(Main(), bytes);

    {
      SqliteSaveStore store(dir);
      EXPECT_EQ(store.TakeNotice(), std::string(SqliteSaveStore::restoredNotice));
      EXPECT_EQ(store.TakeNotice(), std::nullopt);  // told once
      EXPECT_EQ(store.Load("run"), run);
      const std::vector<fs::path> aside = SetAside("save-damaged-");
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(ReadBytes(aside[0]), bytes);  // kept byte for byte
      ASSERT_TRUE(store.Save("after", 1));
    }
    SqliteSaveStore again(dir);
    EXPECT_EQ(again.TakeNotice(), std::nullopt);
    EXPECT_EQ(again.Load("after"), json(1));
    TearDown();
  }
}

TEST_F(SqliteSaveStoreTest, WithTheBackupBrokenTooBothAreSetAsideAndTheGameStartsAfresh) {
  for (const BrokenFile& broken : kBrokenFiles) {
    SCOPED_TRACE(broken.what);
    SetUp();
    SaveAndClose(kRun);
    const std::string bytes = broken.bytes(*this, ReadBytes(Main()));
    WriteBytes(Main(), bytes);
    // The backup broken the same way: judged as strictly before it is put back.
    const std::string backupBytes = broken.bytes(*this, ReadBytes(Backup()));
    WriteBytes(Backup(), backupBytes);

    SqliteSaveStore store(dir);
    EXPECT_EQ(store.TakeNotice(), std::string(SqliteSaveStore::freshStartNotice));
    EXPECT_FALSE(store.HasKey("run"));
    ASSERT_EQ(SetAside("save-damaged-").size(), 1u);
    EXPECT_EQ(ReadBytes(SetAside("save-damaged-")[0]), bytes);
    ASSERT_EQ(SetAside("save-backup-damaged-").size(), 1u);
    EXPECT_EQ(ReadBytes(SetAside("save-backup-damaged-")[0]), backupBytes);
    EXPECT_TRUE(store.Save("run", kRun));
    EXPECT_EQ(store.Load("run"), kRun);
  }
}

TEST_F(SqliteSaveStoreTest, AMissingSaveComesBackFromTheBackupWithoutTheWalLeftBehind) {
  SaveAndClose(kRun);
  // A WAL of a later change, left when its database went: replayed onto the restored copy, it
  // would bring back a state the backup never had.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(Main().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; UPDATE kv SET value = '\"stray\"'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  const std::string wal = ReadBytes(Main().string() + "-wal");
  sqlite3_close(db);
  fs::remove(Main());
  WriteBytes(Main().string() + "-wal", wal);

  SqliteSaveStore store(dir);
  EXPECT_EQ(store.TakeNotice(), std::string(SqliteSaveStore::restoredMissingNotice));
  EXPECT_EQ(store.Load("run"), kRun);
  ASSERT_EQ(SetAside("save-damaged-").size(), 0u);  // no database was set aside, only its WAL
  bool walKept = false;
  for (const auto& entry : fs::directory_iterator(dir))
    walKept = walKept || (entry.path().filename().string().starts_with("save-damaged-") && ReadBytes(entry.path()) == wal);
  EXPECT_TRUE(walKept);
}

// A damaged database with the start of a WAL beside it (cut off while its first change was being
// written): judging the file must not fold the WAL in and delete it, so both go aside as they were.
TEST_F(SqliteSaveStoreTest, ADamagedFileGoesAsideWithItsWalAsTheyWere) {
  const json run = {{"run", kRun}, {"padding", std::string(40000, 'p')}};
  SaveAndClose(run);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(Main().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; UPDATE kv SET value = '\"later\"'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  const std::string wal = ReadBytes(Main().string() + "-wal").substr(0, 20);
  sqlite3_close(db);
  const std::string sound = ReadBytes(Main());
  const std::string damaged = sound.substr(0, sound.size() / 2);
  WriteBytes(Main(), damaged);
  WriteBytes(Main().string() + "-wal", wal);

  SqliteSaveStore store(dir);
  EXPECT_EQ(store.TakeNotice(), std::string(SqliteSaveStore::restoredNotice));
  EXPECT_EQ(store.Load("run"), run);
  const std::vector<fs::path> aside = SetAside("save-damaged-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0]), damaged);
  EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), wal);
}

TEST_F(SqliteSaveStoreTest, AValueThatIsNotJsonIsKeptAsideAndReadsAsMissing) {
  SaveAndClose(kRun);
  Exec(Main(), "INSERT INTO kv VALUES('localSaveData', '{\"hp\": 3, '), ('savedSp', '12')");
  {
    SqliteSaveStore store(dir);
    EXPECT_FALSE(store.HasKey("localSaveData"));
    EXPECT_EQ(store.Load("localSaveData"), std::nullopt);
    EXPECT_EQ(store.Load("savedSp"), json(12));
    // A value that is JSON but not the record its reader expects goes aside the same way.
    EXPECT_TRUE(store.SetAside("run", "hp above its maximum"));
    EXPECT_FALSE(store.HasKey("run"));
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(Main().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, value, reason FROM setAside ORDER BY id", -1, &s, nullptr), SQLITE_OK);
  std::vector<std::string> rows;
  while (sqlite3_step(s) == SQLITE_ROW)
    rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) + " = " +
                   reinterpret_cast<const char*>(sqlite3_column_text(s, 1)) + " (" +
                   reinterpret_cast<const char*>(sqlite3_column_text(s, 2)) + ")");
  sqlite3_finalize(s);
  sqlite3_close(db);
  EXPECT_EQ(rows, (std::vector<std::string>{"localSaveData = {\"hp\": 3,  (not JSON)",
                                            "run = " + kRun.dump() + " (hp above its maximum)"}));
}

TEST_F(SqliteSaveStoreTest, InAReadOnlyFolderTheLastGoodSaveStaysAndSavingFailsOnce) {
  SaveAndClose(kRun);
  const std::string bytes = ReadBytes(Main());
  fs::permissions(dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
  const std::string report = InChild([&]() -> std::string {
    if (!LeaveRoot()) return "skip: cannot leave root";
    if (access(dir.c_str(), W_OK) == 0) return "skip: the folder is still writable";
    SqliteSaveStore store(dir);
    if (store.TakeNotice()) return "a notice at opening";
    if (store.Load("run") != kRun) return "the last good save does not load";
    if (store.Save("run", 1)) return "a save in a read-only folder succeeded";
    if (store.Delete("run")) return "a delete in a read-only folder succeeded";
    if (store.TakeNotice() != std::string(SqliteSaveStore::saveFailedNotice)) return "no notice of the failed save";
    if (store.Save("run", 2) || store.TakeNotice()) return "the failure told twice";
    if (store.Load("run") != kRun) return "the last good save changed";
    return "ok";
  });
  fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
  if (report.starts_with("skip: ")) GTEST_SKIP() << report;
  EXPECT_EQ(report, "ok");
  EXPECT_EQ(ReadBytes(Main()), bytes);
}

// Killed after a save, the game leaves its WAL beside the database; then the folder turns
// read-only, its files still writable. Saving still works there, but the backup can never be
// refreshed again: that is told once, as a failed save is, and counted among the failures.
TEST_F(SqliteSaveStoreTest, AFolderTurnedReadOnlyUnderAKilledSaveTellsTheBackupCannotBeRefreshed) {
  int ack[2];
  ASSERT_EQ(pipe(ack), 0);
  std::fflush(nullptr);
  const pid_t killed = fork();
  if (killed == 0) {
    SqliteSaveStore store(dir);
    if (store.Save("run", kRun)) [[maybe_unused]] const ssize_t written = write(ack[1], "s", 1);
    for (;;) pause();
  }
  char saved = 0;
  ASSERT_EQ(read(ack[0], &saved, 1), 1);
  kill(killed, SIGKILL);
  waitpid(killed, nullptr, 0);
  close(ack[0]);
  close(ack[1]);
  const fs::path wal = Main().string() + "-wal";
  ASSERT_TRUE(fs::exists(wal));
  for (const fs::path& file : {Main(), wal, fs::path(Main().string() + "-shm")})
    fs::permissions(file, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
  fs::permissions(dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);

  const std::string report = InChild([&]() -> std::string {
    if (!LeaveRoot()) return "skip: cannot leave root";
    if (access(dir.c_str(), W_OK) == 0) return "skip: the folder is still writable";
    SqliteSaveStore store(dir);
    if (store.TakeNotice()) return "a notice at opening";
    if (!store.Save("run", 2)) return "the save failed";
    std::optional<std::string> notice;
    for (int wait = 0; wait < 500 && !notice; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      notice = store.TakeNotice();
    }
    if (notice != std::string(SqliteSaveStore::saveFailedNotice)) return "nothing told of the backup";
    if (store.failedSaves() < 1) return "the backup's failure not counted";
    if (!store.Save("run", 3)) return "the next save failed";
    if (store.failedSaves() < 2) return "the next refresh's failure not counted";
    if (store.TakeNotice()) return "told twice";
    return "ok";
  });
  fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
  if (report.starts_with("skip: ")) GTEST_SKIP() << report;
  EXPECT_EQ(report, "ok");
  SqliteSaveStore store(dir);
  EXPECT_EQ(store.Load("run"), json(3));
}

// Fills the disk (or what the process may write) while a good save exists, and checks a larger
// save fails cleanly and keeps the good one. Runs in the child that set the limit up.
std::string SaveOnAFullDisk(const fs::path& folder, const std::function<bool()>& fill) {
  {
    SqliteSaveStore store(folder);
    if (!store.Save("run", kRun)) return "the first save failed";
  }
  {
    SqliteSaveStore store(folder);
    if (!fill()) return "skip: cannot fill the disk";
    if (store.Save("run", {{"padding", std::string(200000, 'x')}})) return "a save on a full disk succeeded";
    if (store.TakeNotice() != std::string(SqliteSaveStore::saveFailedNotice)) return "no notice of the failed save";
    if (store.Load("run") != kRun) return "the last good save changed";
  }
  SqliteSaveStore store(folder);
  if (store.TakeNotice()) return "the database needed recovery after the full disk";
  if (store.Load("run") != kRun) return "the last good save is gone after reopening";
  return "ok";
}

TEST_F(SqliteSaveStoreTest, ASizeLimitedProcessKeepsTheLastGoodSave) {
  const std::string report = InChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG instead of killing
    return SaveOnAFullDisk(dir, [] {
      const rlimit limit{64 * 1024, 64 * 1024};
      return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    });
  });
  if (report.starts_with("skip: ")) GTEST_SKIP() << report;
  EXPECT_EQ(report, "ok");
  SqliteSaveStore store(dir);
  EXPECT_EQ(store.Load("run"), kRun);
}

TEST_F(SqliteSaveStoreTest, ATinyFullFileSystemKeepsTheLastGoodSave) {
  const fs::path tiny = dir / "tiny";
  fs::create_directories(tiny);
  const std::string report = InChild([&]() -> std::string {
    // A mount of our own, seen by this child only and gone with it.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", tiny.c_str(), "tmpfs", 0, "size=512k") != 0)
      return "skip: cannot mount a tmpfs here (needs root)";
    return SaveOnAFullDisk(tiny, [&] {
      std::FILE* filler = std::fopen((tiny / "filler").c_str(), "wb");
      if (!filler) return false;
      const std::string block(4096, 'f');
      while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
      }
      std::fclose(filler);
      return true;
    });
  });
  if (report.starts_with("skip: ")) GTEST_SKIP() << report;
  EXPECT_EQ(report, "ok");
}

TEST_F(SqliteSaveStoreTest, ASecondCopyOnTheSameFolderIsRefusedUntilTheFirstEnds) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  std::fflush(nullptr);
  const pid_t first = fork();
  if (first == 0) {
    SqliteSaveStore store(dir);
    [[maybe_unused]] const ssize_t written = write(ready[1], "r", 1);
    pause();
    _exit(0);
  }
  char signal = 0;
  ASSERT_EQ(read(ready[0], &signal, 1), 1);
  try {
    SqliteSaveStore second(dir);
    ADD_FAILURE() << "the second copy opened the folder";
  } catch (const SaveFolderBusy& e) {
    EXPECT_NE(std::string(e.what()).find(dir.string()), std::string::npos) << e.what();
  }
  // However the first copy ends, even killed, the folder is free again.
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_NO_THROW(SqliteSaveStore{dir});
}

// A read-only folder holding the save and its backup alone (copied there, say) has no room for
// a lock file: the second copy is refused there all the same.
TEST_F(SqliteSaveStoreTest, ASecondCopyOnAReadOnlyFolderIsRefusedToo) {
  SaveAndClose(kRun);
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path() != Main() && entry.path() != Backup()) fs::remove(entry.path());
  fs::permissions(dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  std::fflush(nullptr);
  const pid_t first = fork();
  if (first == 0) {
    const char state = !LeaveRoot() ? 'x' : access(dir.c_str(), W_OK) == 0 ? 'w' : 'r';
    SqliteSaveStore store(dir);
    [[maybe_unused]] const ssize_t written = write(ready[1], &state, 1);
    for (;;) pause();
  }
  char state = 0;
  ASSERT_EQ(read(ready[0], &state, 1), 1);
  close(ready[0]);
  close(ready[1]);
  auto secondCopy = [&]() -> std::string {
    if (!LeaveRoot()) return "cannot leave root";
    try {
      SqliteSaveStore second(dir);
      return second.Load("run") == kRun ? "opened" : "opened without the save";
    } catch (const SaveFolderBusy&) {
      return "refused";
    }
  };
  const std::string whileHeld = state == 'r' ? InChild(secondCopy) : "";
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  const std::string afterwards = state == 'r' ? InChild(secondCopy) : "";
  fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
  if (state != 'r') GTEST_SKIP() << (state == 'x' ? "cannot leave root" : "the folder is still writable");
  EXPECT_EQ(whileHeld, "refused");
  EXPECT_EQ(afterwards, "opened");
}

TEST_F(SqliteSaveStoreTest, KilledInTheMiddleOfSavingTheLastAcknowledgedRunSurvives) {
  std::mt19937 random(20240611);
  const std::string payload(12000, 'r');  // a few pages a write, so that a write can be torn
  int64_t acknowledged = 0;
  for (int kill = 0; kill < 40; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      close(acks[0]);
      SqliteSaveStore store(dir);
      for (int64_t n = acknowledged + 1;; ++n) {
        // Two keys in one write: after any kill both hold the same number.
        if (store.Commit({{"run", json{{"n", n}, {"payload", payload}}}, {"mirror", n}})) {
          [[maybe_unused]] const ssize_t written = write(acks[1], &n, sizeof n);
        }
      }
    }
    close(acks[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(random)));
    ::kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    for (int64_t n; read(acks[0], &n, sizeof n) == sizeof n;) acknowledged = std::max(acknowledged, n);
    close(acks[0]);

    if (fs::exists(Backup())) {
      ASSERT_EQ(QuickCheck(Backup()), "ok");
    }
    SqliteSaveStore store(dir);
    ASSERT_EQ(store.TakeNotice(), std::nullopt);
    const std::optional<json> run = store.Load("run");
    if (acknowledged == 0 && !run) continue;  // killed before the first save
    ASSERT_TRUE(run.has_value());
    const int64_t n = (*run)["n"];
    ASSERT_GE(n, acknowledged);
    ASSERT_EQ((*run)["payload"], payload);
    ASSERT_EQ(store.Load("mirror"), json(n));
    acknowledged = n;
  }
  EXPECT_GT(acknowledged, 40);  // the kills fell among saves, not only before the first
}

}  // namespace
}  // namespace mino
