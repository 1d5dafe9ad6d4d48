/*
 * Pairs an ARGB surface with a software renderer drawing into it, and reads the result back. SDL
 * may batch drawing, so PixelAt and SavePng flush the renderer before reading. The renderer
 * depends on the surface, so it is made after it and destroyed before it.
 */
#include "engine/sdl/OffscreenTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

namespace mino {

OffscreenTarget::OffscreenTarget(int width, int height) : widthInner(width), heightInner(height) {
  surfaceInner = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surfaceInner) throw std::runtime_error(std::string("cannot make an offscreen picture: ") + SDL_GetError());
  rendererInner = SDL_CreateSoftwareRenderer(surfaceInner);
  if (!rendererInner) {
    // A constructor that throws gets no destructor call, so the surface is freed here.
    SDL_FreeSurface(surfaceInner);
    throw std::runtime_error(std::string("cannot start the software renderer: ") + SDL_GetError());
  }
}

OffscreenTarget::~OffscreenTarget() {
  SDL_DestroyRenderer(rendererInner);
  SDL_FreeSurface(surfaceInner);
}

uint32_t OffscreenTarget::PixelAt(int x, int y) {
  SDL_RenderFlush(rendererInner);
  if (x < 0 || y < 0 || x >= surfaceInner->w || y >= surfaceInner->h) return 0;
  // pitch counts bytes, so the row is found through a byte pointer before x steps in 32-bit
  // pixels.
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surfaceInner->pixels) + y * surfaceInner->pitch)[x];
}

bool OffscreenTarget::SavePng(const std::filesystem::path& file, std::string& error) {
  SDL_RenderFlush(rendererInner);
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surfaceInner, SDL_PIXELFORMAT_RGB24, 0);
  if (!rgb) {
    error = SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG(rgb, file.string().c_str()) == 0;
  if (!ok) error = file.string() + ": " + IMG_GetError();
  SDL_FreeSurface(rgb);
  return ok;
}

}  // namespace mino
