#include "save/HighScoreData.h"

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

}  // namespace mino
