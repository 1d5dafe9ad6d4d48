/*
 * Renders one label into a new transparent picture. Render parses the text and stores the weight
 * and size in members, then lets the layout call back into this same object for its measures;
 * those members must therefore be set before each layout pass. Once a size is settled, every piece
 * is drawn by SDL_ttf into its own surface and blended onto the canvas. Emoji are measured and
 * drawn through the same scale factor, so the room the layout reserves matches what is painted.
 */
#include "engine/sdl/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/sdl/FontSet.h"

namespace mino {

namespace {

// Clamped before rounding, so a colour outside 0 to 1 cannot wrap around in the byte; 0.5 gives
// 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

// Draws `src` over `dst` at (x, y), both ARGB8888 with straight (not premultiplied) alpha.
// SDL's own blend darkens the edges of text drawn onto a transparent picture; this does not.
void Over(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
  // Clips to the destination: a picture placed at x = -3 starts at px = 0 and reads its own column
  // 3.
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(dst->w, x + src->w), y1 = std::min(dst->h, y + src->h);
  for (int py = y0; py < y1; ++py) {
    const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + (py - y) * src->pitch);
    auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + py * dst->pitch);
    for (int px = x0; px < x1; ++px) {
      const Uint32 sp = s[px - x];
      const Uint32 sa = sp >> 24;
      if (sa == 0) continue;
      Uint32& dp = d[px];
      const Uint32 da = dp >> 24;
      // Both cases need no mixing, and copying keeps the source's exact colour and alpha on a
      // still empty canvas.
      if (sa == 255 || da == 0) {
        dp = sp;
        continue;
      }
      // White at alpha 128 over black at alpha 128: keep is 63, oa is 191 and each channel becomes
      // 255 * 128 / 191 = 170. Dividing by oa returns the colour to straight alpha; it cannot be
      // zero because sa is not.
      const Uint32 keep = da * (255 - sa) / 255;  // what shows of dst, premultiplied
      const Uint32 oa = sa + keep;
      auto mix = [&](int shift) {
        const Uint32 sc = (sp >> shift) & 255, dc = (dp >> shift) & 255;
        return ((sc * sa + dc * keep) / oa) << shift;
      };
      dp = (oa << 24) | mix(16) | mix(8) | mix(0);
    }
  }
}

// TTF hands back ARGB8888 pictures; convert anything else so Over() can read it.
SDL_Surface* AsArgb(SDL_Surface* s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  // Takes over the surface it is given: the old one is freed even if the conversion fails, and the
  // caller then gets null.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return converted;
}

}  // namespace

// Pieces are slices of a longer string with no terminator of their own, which SDL_ttf needs. The
// buffer is shared, so the pointer holds only until the next call.
const char* TextRasterizer::Terminated(std::string_view s) {
  scratch.assign(s);
  return scratch.c_str();
}

// Text height over emoji height: 40 over 128 gives 0.3125. Without an emoji font, or with one of
// no height, the scale is 1.
float TextRasterizer::EmojiScale() {
  TTF_Font* main = fonts.Text(bold, pixels, false);
  const int eh = fonts.emoji() ? TTF_FontHeight(fonts.emoji()) : 0;
  return eh > 0 ? static_cast<float>(TTF_FontHeight(main)) / static_cast<float>(eh) : 1.f;
}

float TextRasterizer::Width(std::string_view utf8, bool italic, bool emoji) {
  int w = 0, h = 0;
  if (emoji) {
    TTF_SizeUTF8(fonts.emoji(), Terminated(utf8), &w, &h);
    return static_cast<float>(w) * EmojiScale();
  }
  TTF_SizeUTF8(fonts.Text(bold, pixels, italic), Terminated(utf8), &w, &h);
  return static_cast<float>(w);
}

bool TextRasterizer::UsesEmojiFont(char32_t cp) { return !fonts.TextHas(bold, cp) && fonts.EmojiHas(cp); }

float TextRasterizer::LineHeight() { return static_cast<float>(TTF_FontLineSkip(fonts.Text(bold, pixels, false))); }

SDL_Surface* TextRasterizer::Render(const Request& r, int& usedPixels) {
  rich.Parse(r.text, r.color.WithAlpha(1), r.richText);
  bold = r.bold;
  pixels = std::max(minPixels, r.pixels);
  // Each pass wraps the text again at a size about 8 percent smaller, such as 32, 29, 26. At
  // minPixels the layout is accepted whether it fits or not, so the loop ends.
  for (;;) {
    layout.Build(rich, *this, r.boxWidth);
    const bool fitsHeight = r.boxHeight <= 0 || layout.height() <= r.boxHeight + 0.5f;
    if ((fitsHeight && !layout.tooWide()) || pixels <= minPixels) break;
    pixels = std::max(minPixels, std::min(pixels - 1, static_cast<int>(static_cast<float>(pixels) * 0.92f)));
  }
  usedPixels = pixels;
  // Empty text and text of spaces alone end here, with usedPixels already set.
  if (layout.width() < 1) return nullptr;

  TTF_Font* main = fonts.Text(bold, pixels, false);
  const int lineSkip = TTF_FontLineSkip(main);
  const int fontHeight = TTF_FontHeight(main);
  const auto lineCount = static_cast<int>(layout.lines().size());
  const bool anyItalic = std::any_of(rich.runs().begin(), rich.runs().end(), [](const TextRun& t) { return t.italic; });
  const int slant = anyItalic ? pixels / 4 : 0;  // room for the last slanted glyph
  const int width = static_cast<int>(std::ceil(layout.width())) + slant;
  // The last line needs the full font height, which can exceed the line skip: two lines with a
  // skip of 40 and a height of 44 need 84, not 80.
  const int height = std::max(lineCount * lineSkip, (lineCount - 1) * lineSkip + fontHeight);
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!canvas) return nullptr;
  SDL_FillRect(canvas, nullptr, 0);
  const float emojiScale = fonts.emoji() ? EmojiScale() : 1.f;

  for (int li = 0; li < lineCount; ++li) {
    const TextLine& line = layout.lines()[li];
    // Lines are aligned within the widest line, not the box: a line of 150 in a block of 200
    // starts at 0, 25 or 50 for left, centre or right.
    const float slack = layout.width() - line.width;
    const float x0 = r.align == Label::Align::left ? 0 : r.align == Label::Align::right ? slack : slack / 2;
    const int top = li * lineSkip;
    for (uint32_t k = 0; k < line.pieceCount; ++k) {
      const TextPiece& p = layout.pieces()[line.firstPiece + k];
      const TextRun& run = rich.runs()[p.run];
      const std::string_view bytes = std::string_view(rich.plain()).substr(p.begin, p.end - p.begin);
      const int x = static_cast<int>(std::lround(x0 + p.x));
      if (p.emoji) {
        // The run's colour is not applied to emoji; they are asked for in opaque white.
        SDL_Surface* glyphs =
            AsArgb(TTF_RenderUTF8_Blended(fonts.emoji(), Terminated(bytes), SDL_Color{255, 255, 255, 255}));
        if (!glyphs) continue;
        const int w = std::max(1, static_cast<int>(std::lround(glyphs->w * emojiScale)));
        const int h = std::max(1, static_cast<int>(std::lround(glyphs->h * emojiScale)));
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // The stretch needs both surfaces in the same format, which AsArgb ensures. The result is
        // centred in the font height: 36 pixels in a height of 40 start 2 below the top.
        if (scaled && SDL_SoftStretchLinear(glyphs, nullptr, scaled, nullptr) == 0)
          Over(scaled, canvas, x, top + (fontHeight - h) / 2);
        // SDL_FreeSurface accepts null, so a failed allocation needs no separate path.
        SDL_FreeSurface(scaled);
        SDL_FreeSurface(glyphs);
        continue;
      }
      const Color c = run.color;
      SDL_Surface* glyphs = AsArgb(TTF_RenderUTF8_Blended(fonts.Text(bold, pixels, run.italic), Terminated(bytes),
                                                          SDL_Color{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}));
      if (!glyphs) continue;
      Over(glyphs, canvas, x, top);
      SDL_FreeSurface(glyphs);
    }
  }
  return canvas;
}

}  // namespace mino
