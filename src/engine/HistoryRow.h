#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace mino {

// One finished run in the save's history table: its record as the game encodes it, the version of
// that encoding, and its input tape as the game packed it (empty when none was kept). `id` grows
// with every run kept, so the newest run has the highest.
struct HistoryRow {
  int64_t id = 0;
  int version = 0;
  nlohmann::json record;
  std::string tape;
};

}  // namespace mino
