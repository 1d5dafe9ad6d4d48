#pragma once
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace mino {

// The best record of one mode or opponent, kept under "highScore" + the opponent's name.
struct HighScoreData {
  int _score = 0;
  int _floor = 0;          // the floor that run reached
  std::string _clearTime;  // never filled; kept so the stored record keeps its shape
  bool isClear = false;    // the opponent has been beaten at least once

  bool operator==(const HighScoreData&) const = default;
};

void to_json(nlohmann::json& j, const HighScoreData& d);
// Missing fields read as their zero value, so an older record still loads.
void from_json(const nlohmann::json& j, HighScoreData& d);
// The stored record, or nothing with `fault` saying why it was refused (a field of another type,
// a negative number): such a record is kept aside rather than read as a best of zero.
std::optional<HighScoreData> DecodeHighScore(const nlohmann::json& j, std::string& fault);

}  // namespace mino
