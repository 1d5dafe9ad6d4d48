#include "engine/sdl/PixelFill.h"

#include <algorithm>
#include <cstdint>

namespace mino {

namespace {

// x / 255 rounded down, exact for every x up to 255 * 255.
constexpr uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

uint32_t* Row(SDL_Surface* s, int y, int x) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch) + x;
}

}  // namespace

void PixelFill::Fill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color c) {
  if (rect.w <= 0 || rect.h <= 0) return;
  if (c.a == 255) {
    const uint32_t value = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    for (int y = rect.y; y < rect.y + rect.h; ++y) std::fill_n(Row(surface, y, rect.x), rect.w, value);
    return;
  }
  // Byte by byte in memory order (B, G, R, A on a little-endian machine), in sixteen-bit
  // arithmetic: the compiler turns the loop into wide multiplies of many channels at once.
  const uint16_t keep = static_cast<uint16_t>(255 - c.a);
  const uint8_t add[4] = {static_cast<uint8_t>(Div255(uint32_t{c.b} * c.a)),
                          static_cast<uint8_t>(Div255(uint32_t{c.g} * c.a)),
                          static_cast<uint8_t>(Div255(uint32_t{c.r} * c.a)), c.a};
  const int width = rect.w;  // a local: the byte stores below could alias `rect` otherwise
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    uint8_t* __restrict p = reinterpret_cast<uint8_t*>(Row(surface, y, rect.x));
    for (int x = 0; x < width; ++x)
      for (int k = 0; k < 4; ++k) {
        const uint16_t kept = static_cast<uint16_t>(p[4 * x + k] * keep);
        // kept / 255 as in Div255; never above 255 once the colour is added
        p[4 * x + k] = static_cast<uint8_t>(((kept + 1 + (kept >> 8)) >> 8) + add[k]);
      }
  }
}

}  // namespace mino
