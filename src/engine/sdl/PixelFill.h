#pragma once
#include <SDL.h>

namespace mino {

// Fills rectangles straight into a 32-bit ARGB picture with exactly the pixels SDL's software
// renderer makes, at a fraction of its cost. SDL writes opaque fills with streaming stores that
// cost about half a microsecond a row however narrow the rectangle (the sides of every rounded
// panel), and blends a pixel at a time; here a row is plain stores and a blend runs over many
// channels at once. Blending is SDL's: the colour premultiplied, then d * (255 - a) / 255 + c.
class PixelFill {
 public:
  static bool Supports(const SDL_Surface* surface) {
    return surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888;
  }
  // `rect` must lie inside the surface; an opaque colour (alpha 255) replaces, any other blends.
  static void Fill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color);
};

}  // namespace mino
