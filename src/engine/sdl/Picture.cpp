/*
 * Turns a surface into a blended texture with a fresh id, and releases what the picture holds.
 */
#include "engine/sdl/Picture.h"

#include <SDL.h>

namespace mino {

Picture Picture::Make(SDL_Renderer* renderer, SDL_Surface* surface, bool keepPixels) {
  static uint64_t lastId = 0;
  Picture p;
  if (!surface) return p;
  p.texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (p.texture) {
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);  // smooth when turned
    p.id = ++lastId;
  }
  // The surface is used up either way: without a texture it is freed even when keepPixels is set.
  if (keepPixels && p.texture) p.pixels = surface;
  else SDL_FreeSurface(surface);
  return p;
}

void Picture::Free() {
  if (texture) SDL_DestroyTexture(texture);
  if (pixels) SDL_FreeSurface(pixels);
  *this = Picture{};
}

}  // namespace mino
