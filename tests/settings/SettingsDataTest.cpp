/*
 * Checks the stored JSON form of the settings: an encoded record decodes to an equal one, a
 * missing field falls back to its default, and one bad field makes the whole decode fail. Decode
 * returns an empty optional on refusal and writes the reason into the string passed to it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "run/SettingsData.h"

namespace mino {
namespace {

using nlohmann::json;

TEST(SettingsData, EncodesAndDecodesEveryField) {
  SettingsData s;
  // Each value differs from its default (100, 100, 1, on, on), so a field lost on the way would
  // come back as the default and fail the comparison.
  s.musicVolume = 30;
  s.soundVolume = 0;
  s.gameSpeed = 4;
  s.screenShake = false;
  s.flashes = false;
  std::string fault;
  const std::optional<SettingsData> back = SettingsData::Decode(SettingsData::Encode(s), fault);
  ASSERT_TRUE(back) << fault;
  EXPECT_EQ(*back, s);
}

// A record from before a field existed still loads: what it lacks takes the default.
TEST(SettingsData, AFieldLeftOutTakesItsDefault) {
  std::string fault;
  const std::optional<SettingsData> s = SettingsData::Decode(json{{"musicVolume", 40}}, fault);
  ASSERT_TRUE(s) << fault;
  SettingsData expected;
  expected.musicVolume = 40;
  EXPECT_EQ(*s, expected);
}

// Anything else is refused as a whole, saying which field failed.
TEST(SettingsData, RefusesAWrongTypeOrAValueOutOfRange) {
  struct Case {
    json stored;
    const char* field;
  };
  // A whole number is not enough for gameSpeed: 2.0 is refused because it is stored as a
  // floating-point number. The last row pairs a good volume with a bad switch.
  const Case cases[] = {
      {json::array({1, 2}), "object"},
      {json("loud"), "object"},
      {json{{"musicVolume", 101}}, "musicVolume"},
      {json{{"musicVolume", -10}}, "musicVolume"},
      {json{{"soundVolume", 50.5}}, "soundVolume"},
      {json{{"soundVolume", "50"}}, "soundVolume"},
      {json{{"gameSpeed", 3}}, "gameSpeed"},
      {json{{"gameSpeed", 0}}, "gameSpeed"},
      {json{{"gameSpeed", 2.0}}, "gameSpeed"},
      {json{{"screenShake", 1}}, "screenShake"},
      {json{{"flashes", nullptr}}, "flashes"},
      {json{{"musicVolume", 50}, {"flashes", "off"}}, "flashes"},
  };
  for (const Case& c : cases) {
    std::string fault;
    EXPECT_FALSE(SettingsData::Decode(c.stored, fault)) << c.stored.dump();
    EXPECT_NE(fault.find(c.field), std::string::npos) << c.stored.dump() << ": " << fault;
  }
}

}  // namespace
}  // namespace mino
