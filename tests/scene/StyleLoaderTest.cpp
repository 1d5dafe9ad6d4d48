/*
 * Loads style JSON through StyleLoader and checks both the values it yields and the errors it
 * raises. Most tests start from the shipped file, change or remove one field in memory, write the
 * result to a temporary file and load that, so each case differs from a working style in one
 * place. Failures are expected as ContentError, and their text is matched because it has to lead a
 * reader to the bad field. The last test takes the same route through the GameScene constructor.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/ContentLoader.h"
#include "scene/GameScene.h"
#include "scene/StyleLoader.h"

namespace mino {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

json ShippedStyle() {
  std::ifstream in(StyleLoader::DefaultFile());
  return json::parse(in);
}

// The name joins the running test's name and the process id, so test processes running side by
// side do not overwrite each other's file. A second call in the same test reuses the path and
// replaces the content. It needs a running test, and the caller removes the file.
fs::path Write(const std::string& text) {
  const fs::path file = fs::temp_directory_path() / (std::string("style-test-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                                                std::to_string(getpid()) + ".json");
  // The unnamed stream closes at the end of this statement, so the text is flushed before anyone
  // opens the path.
  std::ofstream(file) << text;
  return file;
}

// Returns the ContentError's message, or an empty string when the load succeeds, which then fails
// the caller's match. Any other exception type passes through and fails the test.
std::string LoadError(const std::string& text) {
  const fs::path file = Write(text);
  try {
    StyleLoader::Load(file);
  } catch (const ContentError& e) {
    fs::remove(file);
    return e.what();
  }
  fs::remove(file);
  return "";
}

TEST(StyleLoader, TheShippedStyleIsDarkWithWarmTextAndLegibleSizes) {
  const Style s = StyleLoader::Load(StyleLoader::DefaultFile());
  // The weights add up to 1, so a grey of 0.1 in each channel gives 0.1 and the limits below read
  // as grey levels.
  const auto luminance = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  EXPECT_LT(luminance(s.palette.background), 0.1f);
  EXPECT_LT(luminance(s.palette.panel), 0.15f);
  EXPECT_GT(luminance(s.palette.textMain), 0.7f);
  EXPECT_GT(s.palette.textMain.r, s.palette.textMain.b);  // warm, not a cold white
  EXPECT_GT(s.palette.accent.r, s.palette.accent.b);
  EXPECT_GE(s.type.small, 36);
  EXPECT_GE(s.touch.minTarget, 120);
  EXPECT_EQ(s.palette.pieces[1], Color::Rgb(0xE85A5A));  // Z stays red
}

TEST(StyleLoader, ReadsEightDigitColoursAsTranslucent) {
  json style = ShippedStyle();
  style["shadow"]["color"] = "#00000080";
  const fs::path file = Write(style.dump());
  const Style s = StyleLoader::Load(file);
  fs::remove(file);
  // The last two digits are the opacity: 0x80 is 128 of 255, about 0.502.
  EXPECT_NEAR(s.shadow.color.a, 128 / 255.f, 1e-6);
  EXPECT_EQ(s.shadow.color.WithAlpha(1), Color::Rgb(0x000000));
}

// A broken style names the file and the field, like a broken catalogue.
TEST(StyleLoader, ABrokenFieldIsNamedWithItsPath) {
  struct Case {
    const char* what;
    void (*breakIt)(json&);
    // A regular expression searched for anywhere in the message, so a case may give only the part
    // it cares about.
    const char* message;
  };
  const Case cases[] = {
      {"missing colour", [](json& j) { j["palette"].erase("panel"); },
       "style-test-.*json: field \"palette.panel\": missing"},
      {"short hex", [](json& j) { j["palette"]["panel"] = "#1E1A2"; },
       "field \"palette.panel\": expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"#1E1A2\""},
      {"not hex", [](json& j) { j["palette"]["textMain"] = "#GG0000"; }, "field \"palette.textMain\": expected a colour"},
      {"number for colour", [](json& j) { j["shadow"]["color"] = 3; }, "field \"shadow.color\": expected a colour .*got 3"},
      {"six pieces", [](json& j) { j["palette"]["pieces"].erase(6); }, "field \"palette.pieces\": expected 7 colours"},
      {"bad piece", [](json& j) { j["palette"]["pieces"][3] = "orange"; }, "field \"palette.pieces.3\": expected a colour"},
      {"missing section", [](json& j) { j.erase("radius"); }, "field \"radius.slot\": missing"},
      {"text for size", [](json& j) { j["radius"]["card"] = "16"; }, "field \"radius.card\": expected a size of 0 or more, got \"16\""},
      {"negative size", [](json& j) { j["radius"]["panel"] = -2; }, "field \"radius.panel\": expected a size of 0 or more"},
      {"illegible text", [](json& j) { j["type"]["small"] = 30; }, "field \"type.small\": must be at least 36, got 30"},
      {"small target", [](json& j) { j["touch"]["minTarget"] = 90; }, "field \"touch.minTarget\": must be at least 120"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so one breakage cannot hide or cause the next.
    json style = ShippedStyle();
    c.breakIt(style);
    EXPECT_THAT(LoadError(style.dump()), ::testing::ContainsRegex(c.message)) << c.what;
  }
}

TEST(StyleLoader, AnUnreadableOrNonObjectFileIsNamed) {
  // Text cut off in the middle and valid JSON of the wrong kind must give the same message.
  EXPECT_THAT(LoadError("{\"palette\": "), ::testing::ContainsRegex("style-test-.*json: is not a JSON object"));
  EXPECT_THAT(LoadError("[1, 2]"), ::testing::ContainsRegex("is not a JSON object"));
  try {
    StyleLoader::Load(fs::temp_directory_path() / "no-such-style.json");
    ADD_FAILURE() << "a missing file loaded";
  } catch (const ContentError& e) {
    EXPECT_THAT(e.what(), ::testing::StartsWith("no-such-style.json: cannot be read"));
  }
}

TEST(StyleLoader, ABrokenStyleStopsTheSceneFromStarting) {
  json style = ShippedStyle();
  style["type"].erase("body");
  GameOptions options;
  options.styleFile = Write(style.dump());
  EXPECT_THROW(GameScene(options, Services{}), ContentError);
  // Removed only after the constructor has run, since the options carry just the path.
  fs::remove(options.styleFile);
}

}  // namespace
}  // namespace mino
