/*
 * Holds the whole save in ordinary containers: values by key, history rows oldest first, and
 * entries set aside. Writes take effect at once and report success, even when the key or row does
 * not exist.
 */
#include "engine/MemorySaveStore.h"

#include <algorithm>

#include "engine/SaveChange.h"

namespace mino {

bool MemorySaveStore::HasKey(const std::string& key) { return values.contains(key); }

std::optional<nlohmann::json> MemorySaveStore::Load(const std::string& key) {
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

bool MemorySaveStore::Save(const std::string& key, const nlohmann::json& value) {
  values[key] = value;
  return true;
}

bool MemorySaveStore::Delete(const std::string& key) {
  values.erase(key);
  return true;
}

// Changes apply in order, so the last one for a key wins; a change without a value erases its key.
bool MemorySaveStore::Commit(const std::vector<SaveChange>& changes) {
  for (const SaveChange& change : changes) {
    if (change.value) values[change.key] = *change.value;
    else values.erase(change.key);
  }
  return true;
}

bool MemorySaveStore::SetAside(const std::string& key, const std::string& reason) {
  auto it = values.find(key);
  if (it == values.end()) return true;
  setAside.emplace_back(key, it->second);
  values.erase(it);
  return true;
}

bool MemorySaveStore::CommitWithHistory(const std::vector<SaveChange>& changes, const HistoryRow& row, int kept) {
  Commit(changes);
  history.push_back(row);
  // Replaces the caller's id. The counter is not lowered when rows go, so ids are not reused. With
  // kept at 2, a third row pushes out the oldest; a negative kept counts as 0 and empties the
  // history.
  history.back().id = ++lastHistoryId;
  while (history.size() > static_cast<size_t>(std::max(kept, 0))) history.erase(history.begin());
  return true;
}

std::vector<HistoryRow> MemorySaveStore::LoadHistory() {
  std::vector<HistoryRow> rows(history.rbegin(), history.rend());
  // Blanks the tapes on the copies only; LoadTape still returns the stored one.
  for (HistoryRow& row : rows) row.tape.clear();
  return rows;
}

// An empty string means the row has no tape, nullopt that no row has this id.
std::optional<std::string> MemorySaveStore::LoadTape(int64_t id) {
  for (const HistoryRow& row : history)
    if (row.id == id) return row.tape;
  return std::nullopt;
}

bool MemorySaveStore::SetHistoryAside(int64_t id, const std::string& reason) {
  std::erase_if(history, [id](const HistoryRow& row) { return row.id == id; });
  return true;
}

std::optional<std::string> MemorySaveStore::TakeNotice() {
  if (notices.empty()) return std::nullopt;
  std::string notice = std::move(notices.front());
  notices.erase(notices.begin());
  return notice;
}

}  // namespace mino
