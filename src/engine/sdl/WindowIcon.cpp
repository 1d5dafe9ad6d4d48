/*
 * Computes the icon for any size by stacking rounded boxes at every pixel, back to front, each
 * weighted by how much of the pixel it covers. Colours stay premultiplied while they are stacked
 * and become straight alpha when the finished pixel is packed. Setting the window's icon and
 * writing the PNG both start from that buffer, seen through a surface that borrows its memory, so
 * the vector has to stay alive and unresized until the surface is freed.
 */
#include "engine/sdl/WindowIcon.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace mino {

namespace {

struct Rgb {
  float r, g, b;
};
// Splits 0xRRGGBB into fractions: 0x9C8456 gives 156, 132 and 86 over 255, about 0.61, 0.52 and
// 0.34.
constexpr Rgb Hex(int hex) { return {((hex >> 16) & 255) / 255.f, ((hex >> 8) & 255) / 255.f, (hex & 255) / 255.f}; }

constexpr Rgb kStone = Hex(0x1E1A2B);
constexpr Rgb kGold = Hex(0x9C8456);
constexpr Rgb kBoard = Hex(0x0E0C14);
constexpr Rgb kSlot = Hex(0x262232);
constexpr Rgb kPiece = Hex(0x5A7CE8);
constexpr Rgb kPieceShine = Hex(0x9FB4F5);
// Slots count row by row from the top left, four to a row: 2, 6 and 10 run down the third column
// and 9 sits left of the last.
constexpr int kPieceSlots[] = {2, 6, 10, 9};  // a J, as on the title screen

// A premultiplied pixel being composed.
struct Pixel {
  float r = 0, g = 0, b = 0, a = 0;
  // Coverage acts as the alpha of the new layer: 0 leaves the pixel alone and 1 replaces it.
  void Over(Rgb c, float coverage) {
    r = c.r * coverage + r * (1 - coverage);
    g = c.g * coverage + g * (1 - coverage);
    b = c.b * coverage + b * (1 - coverage);
    a = coverage + a * (1 - coverage);
  }
  uint32_t Argb() const {
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    // A pixel a quarter covered by gold holds a quarter of its red; dividing by alpha restores
    // full gold at alpha 64. An untouched pixel has no alpha to divide by and stays zero.
    const float inv = a > 0 ? 1 / a : 0;  // back to straight alpha
    return byte(a) << 24 | byte(r * inv) << 16 | byte(g * inv) << 8 | byte(b * inv);
  }
};

// How much of the pixel centred at (x, y) a rounded box covers: its signed distance, smoothed
// over one pixel so the edges are not jagged at small sizes.
float Coverage(float x, float y, float cx, float cy, float halfX, float halfY, float radius) {
  const float qx = std::abs(x - cx) - (halfX - radius);
  const float qy = std::abs(y - cy) - (halfY - radius);
  const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
  // Negative inside the box, zero on its edge. For a half width of 10 and radius 2, a pixel centre
  // 9.75 from the middle along x has d = -0.25 and coverage 0.75.
  const float d = outside + std::min(std::max(qx, qy), 0.f) - radius;
  return std::clamp(0.5f - d, 0.f, 1.f);
}

}  // namespace

std::vector<uint32_t> WindowIcon::Pixels(int size) {
  const float s = static_cast<float>(size);
  // At size 64 the frame is 2.24 pixels, half the board 21.76 and a cell 10.88. The floor of one
  // pixel keeps the frame visible on small icons.
  const float frame = std::max(1.f, s * 0.035f);
  const float boardHalf = s * 0.34f;
  const float cell = boardHalf * 2 / 4;
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      const float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
      Pixel p;
      p.Over(kGold, Coverage(x, y, s / 2, s / 2, s / 2, s / 2, s * 0.2f));
      // Inset by the frame, with the radius reduced as much, so the gold ring keeps its width
      // around the corners.
      p.Over(kStone, Coverage(x, y, s / 2, s / 2, s / 2 - frame, s / 2 - frame, s * 0.2f - frame));
      p.Over(kBoard, Coverage(x, y, s / 2, s / 2, boardHalf + cell * 0.12f, boardHalf + cell * 0.12f, cell * 0.3f));
      for (int slot = 0; slot < 16; ++slot) {
        const float cx = s / 2 - boardHalf + cell * (static_cast<float>(slot % 4) + 0.5f);
        const float cy = s / 2 - boardHalf + cell * (static_cast<float>(slot / 4) + 0.5f);
        const bool piece = std::find(std::begin(kPieceSlots), std::end(kPieceSlots), slot) != std::end(kPieceSlots);
        // Half sides of 0.43 of a cell leave 0.14 of a cell between neighbours, where the board
        // shows through.
        p.Over(piece ? kPiece : kSlot, Coverage(x, y, cx, cy, cell * 0.43f, cell * 0.43f, cell * 0.16f));
        // A lighter band along the top of each piece square: the bevel of the cards.
        if (piece) p.Over(kPieceShine, Coverage(x, y, cx, cy - cell * 0.29f, cell * 0.32f, cell * 0.06f, cell * 0.06f));
      }
      pixels[static_cast<size_t>(py) * static_cast<size_t>(size) + static_cast<size_t>(px)] = p.Argb();
    }
  }
  return pixels;
}

SDL_Surface* WindowIcon::Wrap(std::vector<uint32_t>& pixels, int size) {
  return SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size, size, 32, size * 4, SDL_PIXELFORMAT_ARGB8888);
}

void WindowIcon::Apply(SDL_Window* window) {
  std::vector<uint32_t> pixels = Pixels(windowSize);
  if (SDL_Surface* surface = Wrap(pixels, windowSize)) {
    SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
  }
}

bool WindowIcon::WritePng(const std::filesystem::path& file, int size, std::string& error) {
  std::vector<uint32_t> pixels = Pixels(size);
  SDL_Surface* surface = Wrap(pixels, size);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
  if (!ok) error = file.string() + ": " + IMG_GetError();
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace mino
