#include <gtest/gtest.h>

#include "engine/sdl/Letterbox.h"

namespace mino {
namespace {

TEST(Letterbox, FitsTheReferenceScreenWithBarsOnTheSpareSides) {
  struct Case {
    Vec2 pixels;
    float scale;
    int x, y, width, height;
  };
  const Case cases[] = {
      {{1080, 1920}, 1, 0, 0, 1080, 1920},
      {{540, 960}, 0.5f, 0, 0, 540, 960},
      {{1080, 960}, 0.5f, 270, 0, 540, 960},   // too wide: bars left and right
      {{540, 1200}, 0.5f, 0, 120, 540, 960},   // too tall: bars above and below
      {{1920, 1080}, 0.5625f, 656, 0, 608, 1080},
  };
  for (const Case& c : cases) {
    const Letterbox l = Letterbox::Fit(c.pixels);
    EXPECT_FLOAT_EQ(l.scale, c.scale) << c.pixels.x << "x" << c.pixels.y;
    EXPECT_EQ(l.x, c.x);
    EXPECT_EQ(l.y, c.y);
    EXPECT_EQ(l.width, c.width);
    EXPECT_EQ(l.height, c.height);
  }
}

TEST(Letterbox, WindowPointsMapBackToReferencePixels) {
  // A 540 x 1200 point window on a 2x HiDPI screen: 1080 x 2400 pixels, bars of 240 pixels.
  const Vec2 window{540, 1200}, pixels{1080, 2400};
  const Letterbox l = Letterbox::Fit(pixels);
  EXPECT_EQ(l.WindowToReference({0, 120}, window, pixels), (Vec2{0, 0}));
  EXPECT_EQ(l.WindowToReference({270, 600}, window, pixels), (Vec2{540, 960}));
  EXPECT_EQ(l.WindowToReference({540, 1080}, window, pixels), (Vec2{1080, 1920}));
  EXPECT_LT(l.WindowToReference({10, 10}, window, pixels).y, 0);  // on the bar: off the screen
}

}  // namespace
}  // namespace mino
