#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/SaveFolderLock.h"
#include "engine/SaveStore.h"
#include "engine/SqliteRunHistory.h"

struct sqlite3;
struct sqlite3_stmt;

namespace mino {

// The save store on disk: one SQLite database, `save.db` in the save folder, with one table of
// key -> JSON text. Every write is one transaction in the platform's journal (a WAL on the
// desktop) synced in full, so a write that returned true survives a crash or a power loss; after
// each one a backup copy is refreshed on a worker thread, off the game's frame (right after the
// write where there are no threads). At opening, a file that is not our database (another
// program's, or of a format version we do not write), is damaged or fails its check is set aside
// under a dated name (never deleted) and the backup restored when it is sound. A folder that
// cannot be written (read-only, full) keeps its last good save untouched and makes writes return
// false. TakeNotice tells the player, once each, what happened; a backup that cannot be
// refreshed (a folder that turned read-only under a writable save), or a write the platform could
// not make last (a page's flush to the browser's storage), is told as a failed save. The folder's
// lock is held for the store's life.
class SqliteSaveStore : public SaveStore {
 public:
  static constexpr const char* databaseName = "save.db";
  static constexpr const char* backupName = "save-backup.db";
  static constexpr int32_t applicationId = 0x4D696E6F;  // "Mino"
  static constexpr int64_t schemaVersion = 1;
  // The WAL stays this small: each save is checkpointed as soon as it is written, and so is the
  // log again once a backup copy, whose read holds the checkpoint back, is done; whenever the log
  // starts over (at the first save after a complete checkpoint) it is cut back to this size. It
  // grows beyond only by the saves made while one backup copy was being taken, a page or two each.
  static constexpr int64_t walSizeLimit = 64 * 1024;

  static constexpr const char* restoredNotice =
      "저장 파일이 손상되어 백업에서 복구했습니다. 손상된 파일은 따로 보관해 두었습니다.";
  static constexpr const char* restoredMissingNotice = "저장 파일을 찾을 수 없어 백업에서 복구했습니다.";
  static constexpr const char* freshStartNotice =
      "저장 파일이 손상되어 따로 보관하고 새로 시작합니다.";
  static constexpr const char* saveFailedNotice =
      "저장에 실패했습니다. 저장 공간과 폴더의 쓰기 권한을 확인해 주세요. 마지막으로 저장된 진행은 그대로 "
      "남아 있습니다.";

  // Opens the database in `folder` (made when missing), recovering as above. Throws SaveFolderBusy
  // when another copy of the program holds the folder; never for a damaged file or a folder it
  // cannot write. An empty `folder` (none could be found) keeps nothing and fails every write.
  explicit SqliteSaveStore(const std::filesystem::path& folder);
  ~SqliteSaveStore() override;  // finishes a due backup refresh first
  SqliteSaveStore(const SqliteSaveStore&) = delete;
  SqliteSaveStore& operator=(const SqliteSaveStore&) = delete;

  // A value that is not JSON is set aside and reads as missing.
  bool HasKey(const std::string& key) override;
  std::optional<nlohmann::json> Load(const std::string& key) override;
  bool Save(const std::string& key, const nlohmann::json& value) override;
  bool Delete(const std::string& key) override;
  bool Commit(const std::vector<SaveChange>& changes) override;
  bool SetAside(const std::string& key, const std::string& reason) override;
  bool CommitWithHistory(const std::vector<SaveChange>& changes, const HistoryRow& row, int kept) override;
  std::vector<HistoryRow> LoadHistory() override;
  std::optional<std::string> LoadTape(int64_t id) override;
  bool SetHistoryAside(int64_t id, const std::string& reason) override;
  std::optional<std::string> TakeNotice() override;
  // Every key held, in order: what a recorded game starts on.
  std::vector<std::string> Keys();

  // Writes refused so far, and backup refreshes and platform flushes that failed (one may cover
  // several saves), counted once the refresh the latest write asked for is done.
  int failedSaves();

 private:
  enum class Verdict { sound, missing, damaged, unreachable };
  using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
  using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

  std::filesystem::path PathOf(const char* name) const { return folder / name; }
  void RemoveLeftovers() const;
  void Open();
  Verdict OpenMain();
  void OpenReadOnly();
  static Verdict Check(sqlite3* connection, int openResult);
  Verdict Adopt(Connection opened);
  void Close();
  bool RestoreBackup(bool& backupFound);
  bool CreateFresh() const;
  bool Prepare();

  template <class Body>
  bool Write(Body body);
  bool Put(const std::string& key, const nlohmann::json& value);
  bool Erase(const std::string& key);
  bool Failed();
  void TellFailureOnce();
  void CountFailedFlushes();

  void StartBackupWorker();
  void RequestBackup();
  void BackupLoop();
  bool RefreshBackup(sqlite3* reader) const;
  static void Checkpoint(sqlite3* connection);

  std::filesystem::path folder;
  SaveFolderLock lock;  // taken before any file of the folder is read or moved
  Connection db;        // null: nothing can be read or written
  Statement select, upsert, erase, keepAside, begin, commit, rollback;
  SqliteRunHistory history;
  std::vector<std::string> notices;
  bool failureTold = false;
  std::atomic<int> failures{0};
  std::atomic<bool> backupFailed{false};  // set by the backup worker, told by the game thread

  // The backup worker: one refresh after the latest write, coalescing writes made meanwhile.
  Connection reader;
  std::mutex backupMutex;
  std::condition_variable backupWanted, backupDone;
  bool backupDue = false, backupRunning = false, stopping = false;
  std::thread backupThread;
};

}  // namespace mino
