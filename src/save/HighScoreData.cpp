/*
 * Turns a best record into JSON and back. DecodeHighScore tests types, then ranges, and only then
 * lets from_json read the fields.
 */
#include "save/HighScoreData.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace mino {

void to_json(nlohmann::json& j, const HighScoreData& d) {
  j = nlohmann::json{{"_score", d._score}, {"_floor", d._floor}, {"_clearTime", d._clearTime}, {"isClear", d.isClear}};
}

void from_json(const nlohmann::json& j, HighScoreData& d) {
  d = HighScoreData{};
  d._score = j.value("_score", 0);
  d._floor = j.value("_floor", 0);
  d._clearTime = j.value("_clearTime", std::string());
  d.isClear = j.value("isClear", false);
}

std::optional<HighScoreData> DecodeHighScore(const nlohmann::json& j, std::string& fault) {
  if (!j.is_object()) {
    fault = "not a record";
    return std::nullopt;
  }
  // An absent field passes, since from_json gives it a default. A score of 12.0 fails, because a
  // float is not an integer to this test.
  auto typed = [&](const char* field, auto isOfType) { return !j.contains(field) || (j[field].*isOfType)(); };
  if (!typed("_score", &nlohmann::json::is_number_integer) || !typed("_floor", &nlohmann::json::is_number_integer) ||
      !typed("_clearTime", &nlohmann::json::is_string) || !typed("isClear", &nlohmann::json::is_boolean)) {
    fault = "a field of another type";
    return std::nullopt;
  }
  // Relies on the type check above: get would throw on a string. Reading 64 bits first lets
  // 2147483648 be refused instead of narrowed.
  auto inRange = [&](const char* field) {
    if (!j.contains(field)) return true;
    const int64_t n = j[field].get<int64_t>();
    return n >= 0 && n <= std::numeric_limits<int>::max();
  };
  if (!inRange("_score") || !inRange("_floor")) {
    fault = "a number out of range";
    return std::nullopt;
  }
  return j.get<HighScoreData>();
}

}  // namespace mino
