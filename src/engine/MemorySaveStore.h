#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/HistoryRow.h"
#include "engine/SaveStore.h"

namespace mino {

// The save store of tests and headless runs: it keeps everything in memory, and tests read and
// arrange what it holds.
class MemorySaveStore : public SaveStore {
 public:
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

  std::map<std::string, nlohmann::json> values;
  std::vector<HistoryRow> history;  // oldest first
  int64_t lastHistoryId = 0;
  std::vector<std::pair<std::string, nlohmann::json>> setAside;  // in the order they were set aside
  std::vector<std::string> notices;                               // still to tell, oldest first
};

}  // namespace mino
