/*
 * Turns the settings into a JSON object and back, checking the fields on the way in. Decode starts
 * from the defaults and passes each field to a reader, which leaves its target alone when the
 * field is absent and returns false with a fault text when the value is unusable.
 */
#include "run/SettingsData.h"

#include <algorithm>
#include <iterator>

#include <nlohmann/json.hpp>

namespace mino {

using nlohmann::json;

namespace {

// Reads `name` into `out` when present; false (with the fault) when it is there but not valid.
bool ReadPercent(const json& j, const char* name, int& out, std::string& fault) {
  auto it = j.find(name);
  if (it == j.end()) return true;
  // The type is tested first, because get would throw on a string. The 64-bit read keeps a large
  // number from being narrowed into the range. 0 and 100 pass; 50.5 and 101 are refused.
  if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 100) {
    fault = std::string(name) + " is not a whole percent from 0 to 100: " + it->dump();
    return false;
  }
  out = it->get<int>();
  return true;
}

bool ReadSwitch(const json& j, const char* name, bool& out, std::string& fault) {
  auto it = j.find(name);
  if (it == j.end()) return true;
  if (!it->is_boolean()) {
    fault = std::string(name) + " is not true or false: " + it->dump();
    return false;
  }
  out = it->get<bool>();
  return true;
}

bool ReadSpeed(const json& j, int& out, std::string& fault) {
  auto it = j.find("gameSpeed");
  if (it == j.end()) return true;
  const auto& speeds = SettingsData::speeds;
  // A whole number is not enough: 3 is refused because it is not in `speeds`.
  if (!it->is_number_integer() || std::find(std::begin(speeds), std::end(speeds), it->get<int64_t>()) == std::end(speeds)) {
    fault = "gameSpeed is not 1, 2 or 4: " + it->dump();
    return false;
  }
  out = it->get<int>();
  return true;
}

}  // namespace

json SettingsData::Encode(const SettingsData& s) {
  return {{"musicVolume", s.musicVolume}, {"soundVolume", s.soundVolume}, {"gameSpeed", s.gameSpeed},
          {"screenShake", s.screenShake}, {"flashes", s.flashes}};
}

std::optional<SettingsData> SettingsData::Decode(const json& stored, std::string& fault) {
  if (!stored.is_object()) {
    fault = "the settings are not an object: " + stored.dump();
    return std::nullopt;
  }
  SettingsData s;
  // The first reader to fail stops the chain, so `fault` describes that field.
  if (!ReadPercent(stored, "musicVolume", s.musicVolume, fault) || !ReadPercent(stored, "soundVolume", s.soundVolume, fault) ||
      !ReadSpeed(stored, s.gameSpeed, fault) || !ReadSwitch(stored, "screenShake", s.screenShake, fault) ||
      !ReadSwitch(stored, "flashes", s.flashes, fault))
    return std::nullopt;
  return s;
}

}  // namespace mino
