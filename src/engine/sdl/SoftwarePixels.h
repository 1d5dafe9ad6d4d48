#pragma once
#include <SDL.h>

namespace mino {

// Draws straight into a 32-bit ARGB picture with exactly the pixels SDL's software renderer
// makes, at a fraction of its cost, for the two things it does slowest:
//  - fills: SDL writes opaque ones with streaming stores that cost about half a microsecond a
//    row however narrow the rectangle (the sides of every rounded panel), and blends a pixel at a
//    time; here a row is plain stores and a blend runs over many channels at once;
//  - tinted copies (a colour or opacity applied to a picture: fades, tinted corners), which SDL
//    sends down a generic per-pixel path with divisions.
// The arithmetic is SDL's: colours premultiplied by their alpha, then d * (255 - a) / 255 + c,
// every division rounded down.
class SoftwarePixels {
 public:
  static bool Supports(const SDL_Surface* surface) {
    return surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888;
  }
  // `rect` must lie inside the surface; an opaque colour (alpha 255) replaces, any other blends.
  static void Fill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color);
  // Blends `from` of `source` (ARGB8888) over the same-sized `to` of `surface`, tinted by `tint`,
  // as SDL copies a blended texture with a colour and alpha modulation. Both rectangles must lie
  // inside their surfaces.
  static void CopyTinted(const SDL_Surface* source, const SDL_Rect& from, SDL_Surface* surface, const SDL_Rect& to,
                         SDL_Color tint);
};

}  // namespace mino
