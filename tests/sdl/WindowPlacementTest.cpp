/*
 * Checks that a window's saved place survives a trip through JSON, that unusable stored values are
 * refused with a reason, and that a saved place is fitted to the displays at hand. Encode and
 * Decode are tested as a pair, Decode alone on bad input, and FittedTo on a table of saved places
 * and display lists. The position is optional, while the size is required.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/sdl/WindowPlacement.h"

namespace mino {
namespace {

using nlohmann::json;
using Rect = WindowPlacement::Rect;

WindowPlacement At(int x, int y, int w, int h) {
  WindowPlacement p;
  p.x = x;
  p.y = y;
  p.width = w;
  p.height = h;
  return p;
}

TEST(WindowPlacement, EncodesAndDecodesWithAndWithoutAPosition) {
  for (WindowPlacement p : {At(-1200, 40, 600, 1000), WindowPlacement{}}) {
    // Ties the flag to the position, so the two rounds cover fullscreen both on and off as well as
    // a position both present and absent.
    p.fullscreen = p.x.has_value();
    std::string fault;
    const auto back = WindowPlacement::Decode(WindowPlacement::Encode(p), fault);
    ASSERT_TRUE(back) << fault;
    EXPECT_EQ(*back, p);
  }
}

TEST(WindowPlacement, RefusesWhatCouldNotBeAWindow) {
  const json cases[] = {
      json::array(),
      json{{"width", 540}, {"fullscreen", false}},                        // no height
      json{{"width", 10}, {"height", 960}, {"fullscreen", false}},        // smaller than the game can be read at
      json{{"width", 540}, {"height", 1e9}, {"fullscreen", false}},
      json{{"width", 540}, {"height", 960}, {"fullscreen", "no"}},
      json{{"width", 540}, {"height", 960}, {"fullscreen", false}, {"x", 10}},  // half a position
      json{{"width", 540}, {"height", 960}, {"fullscreen", false}, {"x", 10}, {"y", 0.5}},
  };
  for (const json& stored : cases) {
    std::string fault;
    EXPECT_FALSE(WindowPlacement::Decode(stored, fault)) << stored.dump();
    // A refusal has to come with a reason, so an empty fault counts as a failure too.
    EXPECT_FALSE(fault.empty()) << stored.dump();
  }
}

// The saved place against the displays there are now.
TEST(WindowPlacement, FitsTheDisplaysThereAreNow) {
  const Rect main{0, 0, 1920, 1050};
  const Rect left{-1080, 0, 1080, 1890};  // a portrait display left of the main one
  // The cases hold spans over these arrays and not copies, so both must outlive the table below.
  const Rect mains[] = {main};
  const Rect both[] = {main, left};
  struct Case {
    const char* what;
    WindowPlacement saved;
    std::span<const Rect> displays;
    WindowPlacement expected;
  };
  // Centring halves the room left over: 600x1000 on 1920x1050 lands at (1920 - 600) / 2 = 660 and
  // (1050 - 1000) / 2 = 25. Pulling up stops where the bottom edges meet, 1050 - 960 = 90. At x =
  // 1900 just 20 pixels of the window would show, which is too little to keep.
  const Case cases[] = {
      {"on the main display: kept", At(100, 50, 540, 960), mains, At(100, 50, 540, 960)},
      {"on the second display: kept", At(-900, 100, 600, 1060), both, At(-900, 100, 600, 1060)},
      {"the second display unplugged: centred on the main one", At(-900, 100, 600, 1000), mains, At(660, 25, 600, 1000)},
      {"taller than the display: shrunk to it", At(100, 0, 540, 1400), mains, At(100, 0, 540, 1050)},
      {"hanging off the bottom edge: pulled back up", At(100, 500, 540, 960), mains, At(100, 90, 540, 960)},
      {"only a sliver showing: centred", At(1900, 10, 540, 960), mains, At(690, 45, 540, 960)},
      {"never placed: centred", WindowPlacement{}, mains, At(690, 45, 540, 960)},
  };
  for (const Case& c : cases) {
    const WindowPlacement got = c.saved.FittedTo(c.displays);
    EXPECT_EQ(got, c.expected) << c.what << ": got " << got.x.value_or(-1) << "," << got.y.value_or(-1) << " "
                               << got.width << "x" << got.height;
  }
  EXPECT_EQ(At(5, 5, 540, 960).FittedTo({}), At(5, 5, 540, 960)) << "no display known: as saved";
}

}  // namespace
}  // namespace mino
