/*
 * Runs the same operations through SDL's software renderer and through SoftwarePixels, on two
 * surfaces that start out identical, and compares every byte after each one. The pictures are not
 * reset in between, so each operation works on what the earlier ones left. The random seeds are
 * fixed, which makes a failure repeat on the next run.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <random>

#include "engine/sdl/SoftwarePixels.h"

namespace mino {
namespace {

// SoftwarePixels stands in for SDL's software renderer, so it must leave exactly SDL's pixels.

// Fills over a picture holding every channel value, for every opacity, whole and in part.
TEST(SoftwarePixelsTest, FillsLeaveExactlyThePixelsOfSdlsSoftwareRenderer) {
  constexpr int size = 256;
  SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* byUs = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(bySdl && byUs);
  ASSERT_TRUE(SoftwarePixels::Supports(byUs));
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(bySdl);
  ASSERT_TRUE(sdl);
  std::mt19937 random(11);
  auto* pixels = static_cast<Uint32*>(bySdl->pixels);
  for (int i = 0; i < size * size; ++i) pixels[i] = random();
  // The multiplication puts x in all four bytes, so x = 128 gives 0x80808080 and the top row takes
  // each channel through 0 to 255.
  for (int x = 0; x < size; ++x) pixels[x] = 0x01010101u * static_cast<Uint32>(x);  // every value
  std::memcpy(byUs->pixels, bySdl->pixels, static_cast<size_t>(size) * bySdl->pitch);
  for (int alpha = 1; alpha <= 255; ++alpha) {
    const SDL_Color c{static_cast<Uint8>(random()), static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                      static_cast<Uint8>(alpha)};
    const int x = static_cast<int>(random() % 100), y = static_cast<int>(random() % 100);
    // Odd opacities fill the whole picture, even ones a part. A part starts at 99 at most and is
    // at most 150 long, so it ends by 249 and stays inside the 256 pixels.
    const SDL_Rect part = alpha % 2 ? SDL_Rect{0, 0, size, size}
                                    : SDL_Rect{x, y, 1 + static_cast<int>(random() % 150), 1 + static_cast<int>(random() % 150)};
    // At full opacity SDL is told to overwrite, so the last fill compares a plain store instead of
    // a blend.
    SDL_SetRenderDrawBlendMode(sdl, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(sdl, &part);
    // SDL queues its drawing commands; without the flush the surface might not hold the fill yet
    // when it is compared.
    SDL_RenderFlush(sdl);
    SoftwarePixels::Fill(byUs, part, c);
    // The whole surface is compared, so a pixel written outside the part fails too.
    ASSERT_EQ(std::memcmp(bySdl->pixels, byUs->pixels, static_cast<size_t>(size) * bySdl->pitch), 0)
        << "opacity " << alpha << " over " << part.w << " x " << part.h;
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(bySdl);
  SDL_FreeSurface(byUs);
}

// Tinted copies of a picture holding every alpha over every colour, with colour and opacity
// tints, alone and together, of the whole picture and of parts to other places.
TEST(SoftwarePixelsTest, TintedCopiesLeaveExactlyThePixelsOfSdlsSoftwareRenderer) {
  constexpr int size = 256;
  SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* byUs = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(bySdl && byUs && source);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(bySdl);
  ASSERT_TRUE(sdl);
  std::mt19937 random(12);
  auto* target = static_cast<Uint32*>(bySdl->pixels);
  auto* from = static_cast<Uint32*>(source->pixels);
  for (int i = 0; i < size * size; ++i) {
    target[i] = random();
    from[i] = random();
  }
  // Random pixels alone might miss a value, so the first two source rows are set by hand: at x =
  // 64 the first has alpha 64 with a random colour, the second is 0xFF404040.
  for (Uint32 x = 0; x < size; ++x) {
    from[x] = (x << 24) | (random() & 0xFFFFFFu);  // every alpha
    from[size + x] = 0xFF000000u | (x * 0x010101u);  // opaque, every grey
    target[x] = 0x01010101u * x;                      // every value under them
  }
  std::memcpy(byUs->pixels, bySdl->pixels, static_cast<size_t>(size) * bySdl->pitch);
  // The texture takes a copy of the source's pixels, so the source must be filled before this.
  SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, source);
  ASSERT_TRUE(texture);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  for (int k = 0; k < 300; ++k) {
    SDL_Color tint{static_cast<Uint8>(random()), static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                   static_cast<Uint8>(random())};
    // The remainder 2 keeps both tints random. As 3 and 4 share no factor, every 12 rounds pair
    // each kind of tint with whole and partial copies.
    if (k % 3 == 0) tint.r = tint.g = tint.b = 255;  // an opacity alone
    if (k % 3 == 1) tint.a = 255;                    // a colour alone
    const SDL_Rect part = k % 4 == 0 ? SDL_Rect{0, 0, size, size}
                                     : SDL_Rect{static_cast<int>(random() % 100), static_cast<int>(random() % 100),
                                                1 + static_cast<int>(random() % 150), 1 + static_cast<int>(random() % 150)};
    // The place is drawn from what room the part leaves: a whole copy gives a remainder by 1, so
    // always 0, and a part 150 wide can start at 0 to 106. Both rectangles have one size, so
    // nothing is scaled.
    const SDL_Rect to{static_cast<int>(random() % (size - part.w + 1)), static_cast<int>(random() % (size - part.h + 1)),
                      part.w, part.h};
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopy(sdl, texture, &part, &to);
    SDL_RenderFlush(sdl);
    SoftwarePixels::CopyTinted(source, part, byUs, to, tint);
    ASSERT_EQ(std::memcmp(bySdl->pixels, byUs->pixels, static_cast<size_t>(size) * bySdl->pitch), 0)
        << "tint " << int{tint.r} << " " << int{tint.g} << " " << int{tint.b} << " " << int{tint.a};
  }
  // Destroying a renderer also frees its textures, so the texture has to go first.
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(source);
  SDL_FreeSurface(bySdl);
  SDL_FreeSurface(byUs);
}

}  // namespace
}  // namespace mino
