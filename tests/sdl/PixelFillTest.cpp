/*
 * Applies the same fills to two identical surfaces, one through SDL's software renderer and one
 * through PixelFill, and compares their bytes after each fill. The fills pile up on the same
 * picture, so later ones blend over earlier results.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <random>

#include "engine/sdl/PixelFill.h"

namespace mino {
namespace {

// PixelFill stands in for SDL's software fills, so it must leave exactly SDL's pixels: over a
// picture holding every channel value, for every opacity, whole and in part.
TEST(PixelFillTest, LeavesExactlyThePixelsOfSdlsSoftwareRenderer) {
  constexpr int size = 256;
  SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* byUs = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(bySdl && byUs);
  ASSERT_TRUE(PixelFill::Supports(byUs));
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(bySdl);
  ASSERT_TRUE(sdl);
  // A fixed seed, so a failing opacity fails again on the next run.
  std::mt19937 random(11);
  auto* pixels = static_cast<Uint32*>(bySdl->pixels);
  for (int i = 0; i < size * size; ++i) pixels[i] = random();
  // Row 0 holds each byte value in all four channels: pixel 200 becomes 0xC8C8C8C8.
  for (int x = 0; x < size; ++x) pixels[x] = 0x01010101u * static_cast<Uint32>(x);  // every value
  std::memcpy(byUs->pixels, bySdl->pixels, static_cast<size_t>(size) * bySdl->pitch);
  for (int alpha = 1; alpha <= 255; ++alpha) {
    const SDL_Color c{static_cast<Uint8>(random()), static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                      static_cast<Uint8>(alpha)};
    const int x = static_cast<int>(random() % 100), y = static_cast<int>(random() % 100);
    // Odd opacities fill the whole surface, even ones a part. The part ends at 99 + 150 = 249 at
    // most, inside the 256 pixels.
    const SDL_Rect part = alpha % 2 ? SDL_Rect{0, 0, size, size}
                                    : SDL_Rect{x, y, 1 + static_cast<int>(random() % 150), 1 + static_cast<int>(random() % 150)};
    SDL_SetRenderDrawBlendMode(sdl, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(sdl, &part);
    // SDL queues its drawing, so the pixels are only up to date after a flush.
    SDL_RenderFlush(sdl);
    PixelFill::Fill(byUs, part, c);
    ASSERT_EQ(std::memcmp(bySdl->pixels, byUs->pixels, static_cast<size_t>(size) * bySdl->pitch), 0)
        << "opacity " << alpha << " over " << part.w << " x " << part.h;
  }
  // The renderer draws into bySdl, so it goes before that surface.
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(bySdl);
  SDL_FreeSurface(byUs);
}

}  // namespace
}  // namespace mino
