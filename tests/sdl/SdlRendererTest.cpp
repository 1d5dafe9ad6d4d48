#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/sdl/FontSet.h"
#include "engine/sdl/IconTable.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SdlLibrary.h"
#include "engine/sdl/SdlRenderer.h"

namespace mino {
namespace {

constexpr Color background = Color::Rgb(0x102030);

// The renderer drawing into memory, as screenshots do: no display needed. Needs the Korean
// font the game itself needs (tools/ensure-packages installs it).
class SdlRendererTest : public testing::Test {
 protected:
  void SetUp() override {
    sdl.emplace(false);
    try {
      fonts = std::make_unique<FontSet>(FindFonts());
    } catch (const FontError& e) {
      GTEST_SKIP() << e.what();
    }
    icons.Set("potion", "🧪");
    ui = scene.root().AddChild("interface");
    ui->setLocalScale({1 / Camera::pixelsPerUnit, 1 / Camera::pixelsPerUnit});
  }
  void TearDown() override {
    whole.reset();
    renderer.reset();
    target.reset();
    fonts.reset();
  }

  // Draws one frame into an output of `size` pixels.
  OffscreenTarget& Draw(Vec2 size = Camera::screenSize) {
    if (!target || target->width() != static_cast<int>(size.x) || target->height() != static_cast<int>(size.y)) {
      renderer.reset();
      target = std::make_unique<OffscreenTarget>(static_cast<int>(size.x), static_cast<int>(size.y));
      renderer = std::make_unique<SdlRenderer>(target->renderer(), *fonts, icons, target->surface());
    }
    renderer->BeginFrame(Letterbox::Fit(size), target->width(), target->height());
    renderer->Clear(background);
    scene.Draw(*renderer);
    renderer->EndFrame();
    if (whole) {
      whole->renderer.RedrawAll();
      whole->renderer.BeginFrame(Letterbox::Fit(size), whole->target.width(), whole->target.height());
      whole->renderer.Clear(background);
      scene.Draw(whole->renderer);
      whole->renderer.EndFrame();
    }
    return *target;
  }

  // Whether the picture equals the same frames drawn by a renderer that draws every pixel of
  // every frame (`whole`, drawn alongside by Draw once made).
  bool MatchesAWholeRedraw() {
    SDL_RenderFlush(whole->target.renderer());
    SDL_RenderFlush(target->renderer());
    const SDL_Surface* a = whole->target.surface();
    return std::memcmp(a->pixels, target->surface()->pixels, static_cast<size_t>(a->h) * a->pitch) == 0;
  }
  struct Whole {
    Whole(FontSet& fonts, const IconTable& icons)
        : target(static_cast<int>(Camera::screenSize.x), static_cast<int>(Camera::screenSize.y)),
          renderer(target.renderer(), fonts, icons, target.surface()) {}
    OffscreenTarget target;
    SdlRenderer renderer;
  };
  std::optional<Whole> whole;

  // A node in interface units: (0, 0) is the screen centre, y up.
  Node* Box(Vec2 at, Vec2 size, Color color) {
    Node* n = ui->AddChild("box");
    n->setLocalPosition(at);
    n->setSizeDelta(size);
    n->image().color = color;
    return n;
  }

  // Packs a colour the way PixelAt returns it, fully opaque. Adding 0.5 rounds to the nearest
  // step, so 32 / 255 comes back as 32 even if the product falls just short.
  static uint32_t Argb(Color c) {
    auto ch = [](float v) { return static_cast<uint32_t>(v * 255 + 0.5f); };
    return 0xFF000000u | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
  }

  // Members are destroyed in reverse order, so the library, declared first, outlives everything
  // that uses it.
  std::optional<SdlLibrary> sdl;
  std::unique_ptr<FontSet> fonts;
  IconTable icons;
  Scene scene;
  Node* ui = nullptr;
  std::unique_ptr<OffscreenTarget> target;
  std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(SdlRendererTest, BoxesLandWhereTheCameraPutsThem) {
  Box({0, 0}, {100, 100}, Color::Rgb(0xFF0000));
  Box({300, 500}, {40, 40}, Color::Rgb(0x00FF00));  // right of and above the centre
  OffscreenTarget& t = Draw();
  EXPECT_EQ(t.PixelAt(540, 960), Argb(Color::Rgb(0xFF0000)));
  // The box reaches 50 pixels from the centre, so 55 is just outside it.
  EXPECT_EQ(t.PixelAt(540 + 55, 960), Argb(background));
  // Interface y points up and pixel y down, hence the subtraction.
  EXPECT_EQ(t.PixelAt(540 + 300, 960 - 500), Argb(Color::Rgb(0x00FF00)));
}

TEST_F(SdlRendererTest, AWiderOutputGetsBarsAndAHalfSizeOneHalfTheScale) {
  Box({0, 0}, {100, 100}, Color::Rgb(0xFF0000));
  OffscreenTarget& wide = Draw({1280, 1920});  // 100 pixels of bar on each side
  // The bars are opaque black, not the colour the frame was cleared with.
  EXPECT_EQ(wide.PixelAt(50, 960), 0xFF000000u);
  EXPECT_EQ(wide.PixelAt(150, 960), Argb(background));
  EXPECT_EQ(wide.PixelAt(640, 960), Argb(Color::Rgb(0xFF0000)));
  OffscreenTarget& half = Draw({540, 960});
  // At half scale the box reaches 25 pixels from the centre: 20 is inside and 30 outside.
  EXPECT_EQ(half.PixelAt(270 + 20, 480), Argb(Color::Rgb(0xFF0000)));
  EXPECT_EQ(half.PixelAt(270 + 30, 480), Argb(background));
}

TEST_F(SdlRendererTest, RoundedCornersOutlinesAndFillAmount) {
  Node* round = Box({-300, 0}, {200, 200}, Color::Rgb(0xFF0000));
  round->image().cornerRadius = 40;
  round->image().outlineColor = Color::Rgb(0xFFFFFF);
  round->image().outlineWidth = 10;
  Node* bar = Box({300, 0}, {200, 50}, Color::Rgb(0x00FF00));
  bar->image().fillAmount = 0.25f;
  OffscreenTarget& t = Draw();
  // The corner's arc is centred 60 pixels in from the middle on both axes. This point is 38
  // further out on each, about 54 away, which is beyond the radius of 40.
  EXPECT_EQ(t.PixelAt(240 - 98, 960 - 98), Argb(background));  // cut off by the corner
  EXPECT_EQ(t.PixelAt(240, 960 - 95), Argb(Color::Rgb(0xFFFFFF)));  // the outline along the top
  EXPECT_EQ(t.PixelAt(240, 960), Argb(Color::Rgb(0xFF0000)));
  // The bar runs from x 740 to 940, so a quarter fill ends at 790; the two samples are at 750 and
  // 800.
  EXPECT_EQ(t.PixelAt(840 - 90, 960), Argb(Color::Rgb(0x00FF00)));  // the first quarter shows
  EXPECT_EQ(t.PixelAt(840 - 40, 960), Argb(background));             // the rest does not
}

// Corners of one radius share a white disc, tinted per shape; a white shape drawn after a tinted
// one must not take the tint left on the disc.
TEST_F(SdlRendererTest, AWhiteRoundedShapeAfterATintedOneKeepsWhiteCorners) {
  Node* red = Box({-300, 0}, {200, 200}, Color::Rgb(0xFF0000));
  red->image().cornerRadius = 40;
  Node* white = Box({300, 0}, {200, 200}, Color::Rgb(0xFFFFFF));
  white->image().cornerRadius = 40;
  OffscreenTarget& t = Draw();
  const uint32_t corner = t.PixelAt(840 - 80, 960 - 80);  // in the corner, inside the disc
  EXPECT_EQ(corner, Argb(Color::Rgb(0xFFFFFF)));
}

// A quarter turn of an outlined rounded shape looks as the upright shape with its sides swapped,
// a see-through outline included (a piece on a turned card).
TEST_F(SdlRendererTest, AQuarterTurnedShapeDrawsAsTheUprightOne) {
  const auto shape = [&](Vec2 at, Vec2 size, float degrees) {
    Node* n = Box(at, size, Color::Rgb(0xC04040));
    n->image().cornerRadius = 12;
    n->image().outlineColor = Color::Rgb(0x000000, 0.35f);
    n->image().outlineWidth = 4;
    n->setRotation(degrees);
    return n;
  };
  shape({-200, 0}, {120, 60}, 0);
  shape({200, 0}, {60, 120}, 90);
  shape({200, 300}, {60, 120}, -270);
  shape({-200, 300}, {120, 60}, 180);
  OffscreenTarget& t = Draw();
  for (int y = -70; y <= 70; y += 2)
    for (int x = -70; x <= 70; x += 2) {
      const uint32_t upright = t.PixelAt(340 + x, 960 + y);
      ASSERT_EQ(t.PixelAt(740 + x, 960 + y), upright) << x << "," << y;
      ASSERT_EQ(t.PixelAt(740 + x, 660 + y), upright) << x << "," << y;
      ASSERT_EQ(t.PixelAt(340 + x, 660 + y), upright) << x << "," << y;
    }
}

TEST_F(SdlRendererTest, IconsDrawAndUnknownOnesShowAPlaceholder) {
  Node* known = Box({-200, 0}, {200, 200}, Color{1, 1, 1, 1});
  known->image().sprite = "potion";
  Node* unknown = Box({200, 0}, {200, 200}, Color{1, 1, 1, 1});
  unknown->image().sprite = "no-such-icon";
  OffscreenTarget& t = Draw();
  // The centre of the unknown icon's box, 200 to the right of 540.
  const uint32_t placeholder = t.PixelAt(740, 960);
  EXPECT_GT((placeholder >> 16) & 255, 150u);  // magenta
  EXPECT_LT((placeholder >> 8) & 255, 60u);
  EXPECT_GT(placeholder & 255, 150u);
  // Without an emoji font only the placeholder can be checked.
  if (fonts->emoji()) {
    int drawn = 0;  // some of the potion's pixels differ from the background
    // Samples a 20 by 20 grid over the potion's box, 400 points in all.
    for (int y = 860; y < 1060; y += 10)
      for (int x = 240; x < 440; x += 10) drawn += t.PixelAt(x, y) != Argb(background);
    EXPECT_GT(drawn, 20);
  }
}

TEST_F(SdlRendererTest, ALabelIsRasterisedOnceUntilItChanges) {
  Node* n = ui->AddChild("label");
  n->setSizeDelta({600, 120});
  Label& label = n->label();
  label.setText("미노 던전");
  label.color = Color::Rgb(0xFFFFFF);
  // All five frames share one size and so one renderer; a rebuilt one would start its count again.
  for (int i = 0; i < 5; ++i) Draw();
  EXPECT_EQ(renderer->labelRasterCount(), 1u);
  label.color.a = 0.5f;         // opacity is applied when drawn
  n->fadeGroup().alpha = 0.5f;  // and so is a fade
  Draw();
  EXPECT_EQ(renderer->labelRasterCount(), 1u);
  label.setText("미노 던전");  // the same text again
  Draw();
  EXPECT_EQ(renderer->labelRasterCount(), 1u);
  label.setText("새 글자");
  Draw();
  EXPECT_EQ(renderer->labelRasterCount(), 2u);
  n->SetActive(false);
  // Runs two frames more than labelKeepFrames, enough to pass the limit at which an unseen label
  // is dropped.
  for (int64_t i = 0; i <= SdlRenderer::labelKeepFrames + 1; ++i) Draw();
  EXPECT_EQ(renderer->cachedLabels(), 0u);  // unseen labels are forgotten
}

TEST_F(SdlRendererTest, AKeptPictureShowsAChangedLabelAndAMovedPanelInTheNextFrame) {
  Node* panel = Box({-200, 0}, {200, 200}, Color::Rgb(0xC03020));
  panel->image().cornerRadius = 30;
  Node* n = ui->AddChild("label");
  n->setLocalPosition({200, 0});
  n->setSizeDelta({300, 120});
  n->label().setText("12");
  n->label().color = Color::Rgb(0xFFFFFF);
  whole.emplace(*fonts, icons);
  for (int i = 0; i < 3; ++i) Draw();  // by the third, the panel's corners have their own picture
  ASSERT_TRUE(renderer->keepsPicture());
  Draw();
  EXPECT_TRUE(renderer->redrawn().empty());  // nothing changed, nothing drawn again

  panel->setLocalPosition({-200, 600});
  n->label().setText("345");
  OffscreenTarget& t = Draw();
  EXPECT_EQ(t.PixelAt(340, 960), Argb(background));  // where the panel was
  EXPECT_EQ(t.PixelAt(340, 360), Argb(Color::Rgb(0xC03020)));
  EXPECT_TRUE(MatchesAWholeRedraw());
  size_t area = 0;
  for (const DamageGrid::Rect& r : renderer->redrawn()) area += static_cast<size_t>(r.w) * r.h;
  EXPECT_GT(area, 0u);
  EXPECT_LT(area, static_cast<size_t>(t.width()) * t.height() / 4);  // only around the changes

  n->label().color = Color::Rgb(0x40FF40);  // a colour alone, the text unchanged
  Draw();
  EXPECT_TRUE(MatchesAWholeRedraw());
  n->SetActive(false);  // gone
  Draw();
  EXPECT_TRUE(MatchesAWholeRedraw());
}

TEST_F(SdlRendererTest, TextStaysInsideItsRectangle) {
  Node* n = ui->AddChild("label");
  n->setSizeDelta({400, 100});
  n->label().setText("아주 긴 한국어 문장은 줄이 바뀌고 글자가 작아져서 상자 안에 들어가야 합니다");
  // Too large for this sentence in a box 100 high, so the text has to wrap and shrink to fit.
  n->label().fontSize = 80;
  n->label().color = Color::Rgb(0xFFFFFF);
  OffscreenTarget& t = Draw();
  int inside = 0, outside = 0;
  // Samples a 520 by 240 area around the 400 by 100 rectangle, so ink that spills over any side is
  // counted.
  for (int y = 960 - 120; y < 960 + 120; y += 2)
    for (int x = 540 - 260; x < 540 + 260; x += 2) {
      const bool ink = t.PixelAt(x, y) != Argb(background);
      const bool in = std::abs(x - 540) < 200 && std::abs(y - 960) < 50;
      (in ? inside : outside) += ink;
    }
  // Without this, a label that drew nothing at all would pass the check below.
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace mino
