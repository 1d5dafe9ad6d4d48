#include "engine/sdl/SoftwarePixels.h"

#include <algorithm>
#include <cstdint>

namespace mino {

namespace {

// x / 255 rounded down, exact for every x up to 255 * 255.
constexpr uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

uint32_t* Row(SDL_Surface* s, int y, int x) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch) + x;
}
const uint8_t* Bytes(const SDL_Surface* s, int y, int x) {
  return static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch + static_cast<ptrdiff_t>(x) * 4;
}

}  // namespace

void SoftwarePixels::Fill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color c) {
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

void SoftwarePixels::CopyTinted(const SDL_Surface* source, const SDL_Rect& from, SDL_Surface* surface,
                                const SDL_Rect& to, SDL_Color tint) {
  // SDL skips a modulation of 255 and premultiplies only below 255; x * 255 / 255 is x, so doing
  // every step always leaves the same pixels without a branch.
  const uint16_t mod[4] = {tint.b, tint.g, tint.r, tint.a};  // memory order on a little-endian machine
  const int width = to.w;  // locals: the byte stores below could alias the rectangles otherwise
  const int height = to.h;
  for (int y = 0; y < height; ++y) {
    const uint8_t* __restrict s = Bytes(source, from.y + y, from.x);
    uint8_t* __restrict d = reinterpret_cast<uint8_t*>(Row(surface, to.y + y, to.x));
    for (int x = 0; x < width; ++x) {
      const uint16_t a = static_cast<uint16_t>(Div255(s[4 * x + 3] * mod[3]));
      const uint16_t keep = static_cast<uint16_t>(255 - a);
      for (int k = 0; k < 3; ++k) {
        const uint32_t c = Div255(Div255(s[4 * x + k] * mod[k]) * a);
        d[4 * x + k] = static_cast<uint8_t>(c + Div255(keep * d[4 * x + k]));
      }
      d[4 * x + 3] = static_cast<uint8_t>(a + Div255(keep * d[4 * x + 3]));
    }
  }
}

}  // namespace mino
