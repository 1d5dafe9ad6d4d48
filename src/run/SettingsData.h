#pragma once
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace mino {

// The player's settings, kept under "settings": the two volumes, the game speed and the two
// comfort switches for players who get unwell from a moving or flashing screen.
struct SettingsData {
  static constexpr const char* key = "settings";
  static constexpr int volumeStep = 10;  // percent per press of − or +
  static constexpr int speeds[] = {1, 2, 4};

  int musicVolume = 100;  // percent of the music's own loudness, 0 to 100
  int soundVolume = 100;  // percent of the sound effects', 0 to 100
  int gameSpeed = 1;      // one of `speeds`: every wait and flight runs this many times faster
  bool screenShake = true;
  bool flashes = true;

  bool operator==(const SettingsData&) const = default;

  static nlohmann::json Encode(const SettingsData& settings);
  // The settings, or nothing with `fault` saying why they were refused. A field left out takes
  // its default (a record from before the field existed); a field of the wrong type or out of
  // its range refuses the whole record.
  static std::optional<SettingsData> Decode(const nlohmann::json& stored, std::string& fault);
};

}  // namespace mino
