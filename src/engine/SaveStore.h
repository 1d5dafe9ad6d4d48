#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace mino {

// Declared only: the JSON library is heavy, so the records and their library are included where
// a batch or a history row is built or read.
struct HistoryRow;  // engine/HistoryRow.h
struct SaveChange;  // engine/SaveChange.h

// The key-value save store. Values are JSON; a write is durable once it returns true, and a write
// that returns false has changed nothing.
class SaveStore {
 public:
  virtual ~SaveStore() = default;
  virtual bool HasKey(const std::string& key) = 0;
  virtual std::optional<nlohmann::json> Load(const std::string& key) = 0;
  virtual bool Save(const std::string& key, const nlohmann::json& value) = 0;
  // Deleting a missing key does nothing and succeeds.
  virtual bool Delete(const std::string& key) = 0;
  // Every change or none, in one write: for steps a crash must not split (a run's end, a rebuilt slot).
  virtual bool Commit(const std::vector<SaveChange>& changes) = 0;
  // Commit, with one finished run appended to the history in the same write; the history then
  // drops its oldest rows beyond `kept`.
  virtual bool CommitWithHistory(const std::vector<SaveChange>& changes, const HistoryRow& row, int kept) = 0;
  // The history, newest first, tapes left empty (LoadTape reads one).
  virtual std::vector<HistoryRow> LoadHistory() = 0;
  virtual std::optional<std::string> LoadTape(int64_t id) = 0;
  // Moves a history row that does not decode out of the history, kept but never read again.
  virtual bool SetHistoryAside(int64_t id, const std::string& reason) = 0;
  // Moves the value of `key` out of the way, kept but never loaded again: for a value that does not
  // decode as its record. The key is missing afterwards.
  virtual bool SetAside(const std::string& key, const std::string& reason) = 0;
  // The next thing to tell the player about the saves (a damaged file set aside, saving failing),
  // each once; nothing when all is well.
  virtual std::optional<std::string> TakeNotice() = 0;
};

}  // namespace mino
