#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "battle/StageManager.h"
#include "bot/BotPlayer.h"
#include "core/ContentLoader.h"
#include "core/TotalManager.h"
#include "engine/Camera.h"
#include "engine/sdl/FontSet.h"
#include "engine/sdl/IconTable.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SdlLibrary.h"
#include "engine/sdl/SdlRenderer.h"
#include "scene/BattleLauncher.h"
#include "support/Harness.h"

namespace mino {
namespace {

constexpr Color background = Color::Rgb(0x14121C);

// A software renderer keeping its picture and drawing only what changed, side by side with one
// drawing every pixel of every frame and one leaving all the drawing to SDL (as a window's
// software renderer does): after each frame of a real battle (cards flying, numbers changing,
// the field shaking, the veil fading) the three pictures must be the same.
class KeptPictureTest : public testing::Test {
 protected:
  struct Output {
    Output(FontSet& fonts, const IconTable& icons, bool drawsPixels)
        : target(static_cast<int>(Camera::screenSize.x), static_cast<int>(Camera::screenSize.y)),
          renderer(target.renderer(), fonts, icons, drawsPixels ? target.surface() : nullptr) {}
    void Draw(Scene& scene) {
      renderer.BeginFrame(Letterbox::Fit(Camera::screenSize), target.width(), target.height());
      renderer.Clear(background);
      scene.Draw(renderer);
      renderer.EndFrame();
      SDL_RenderFlush(target.renderer());
    }
    OffscreenTarget target;
    SdlRenderer renderer;
  };

  void SetUp() override {
    sdl.emplace(false);
    try {
      fonts = std::make_unique<FontSet>(FindFonts());
    } catch (const FontError& e) {
      GTEST_SKIP() << e.what();
    }
    for (const auto& [name, emoji] : game.game().content().icons) icons.Set(name, emoji);
    kept.emplace(*fonts, icons, true);
    whole.emplace(*fonts, icons, true);
    bySdl.emplace(*fonts, icons, false);
  }

  // The first pixel where the pictures differ, or -1.
  static int FirstDifference(const Output& one, const Output& other) {
    const SDL_Surface* a = one.target.surface();
    const SDL_Surface* b = other.target.surface();
    const auto* pa = static_cast<const uint32_t*>(a->pixels);
    const auto* pb = static_cast<const uint32_t*>(b->pixels);
    const size_t n = static_cast<size_t>(a->w) * a->h;
    if (std::memcmp(pa, pb, n * 4) == 0) return -1;
    for (size_t i = 0; i < n; ++i)
      if (pa[i] != pb[i]) return static_cast<int>(i);
    return -1;
  }

  std::optional<SdlLibrary> sdl;
  Harness game{3};
  std::unique_ptr<FontSet> fonts;
  IconTable icons;
  std::optional<Output> kept, whole, bySdl;
};

TEST_F(KeptPictureTest, KeptPicturesMatchAWholeRedrawFrameAfterFrameOfABattle) {
  ASSERT_TRUE(kept->renderer.keepsPicture());
  BattleLauncher::StartBattle(game.hub(), 6, VsCharacter::infi);
  BotPlayer bot(game.game(), 3);
  constexpr int compared = 240;  // frames: the entrance, a few cards, their hits and shakes
  int frames = 0, partial = 0;
  std::string firstMismatch;
  bot.onFrame = [&] {
    if (!firstMismatch.empty() || frames == compared) return;
    kept->Draw(game.scene());
    whole->renderer.RedrawAll();
    whole->Draw(game.scene());
    bySdl->Draw(game.scene());
    ++frames;
    size_t area = 0;
    for (const DamageGrid::Rect& r : kept->renderer.redrawn()) area += static_cast<size_t>(r.w) * r.h;
    partial += area < static_cast<size_t>(kept->target.width()) * kept->target.height();
    for (const Output* other : {&*whole, &*bySdl})
      if (const int at = FirstDifference(*kept, *other); at >= 0 && firstMismatch.empty())
        firstMismatch = std::string(other == &*whole ? "whole redraw" : "SDL alone") + ", frame " +
                        std::to_string(frames) + ", pixel (" + std::to_string(at % kept->target.width()) + ", " +
                        std::to_string(at / kept->target.width()) + ")";
  };
  const StageManager& stage = *game.hub().stageManager;
  while (frames < compared && firstMismatch.empty()) {
    if (stage.interactiveState() == InteractiveState::interactable && !stage.isBattleTransition()) bot.PlayOneCard();
    else bot.StepChecked();
  }
  EXPECT_EQ(firstMismatch, "");
  EXPECT_GT(partial, frames / 3);  // many frames drew only part of the picture again
}

}  // namespace
}  // namespace mino
