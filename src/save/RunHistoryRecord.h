#pragma once
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "save/RunHistoryEntry.h"

namespace mino {

// The stored form of a history entry (and of the run in progress's journal). Names, not numbers,
// for every code: a row stays readable after the vocabulary grows.
class RunHistoryRecord {
 public:
  static constexpr int version = 1;  // of this encoding, kept with each row
  static constexpr int kept = 200;   // runs the history holds; the oldest go first

  static nlohmann::json Encode(const RunHistoryEntry& entry);
  // The entry, or nothing with `fault` saying why it was refused.
  static std::optional<RunHistoryEntry> Decode(const nlohmann::json& stored, std::string& fault);

  static std::string_view ResultName(RunHistoryEntry::Result result);
};

}  // namespace mino
