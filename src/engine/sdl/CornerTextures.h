#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/Color.h"
#include "engine/sdl/Picture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace mino {

// The corners of rounded shapes: discs (or rings) of a radius in pixels, anti-aliased. A white
// disc tinted when drawn serves any colour, but tinting sends SDL's software blitter down its
// slow path (about 2.5 times the cost of a plain blend), so a colour asked for in two frames
// running gets a disc of its own, colour and opacity baked in. Fades and tweens, whose colour
// changes every frame, keep using the tinted white disc and make no new textures.
class CornerTextures {
 public:
  // `keepPixels`: each disc keeps its pixels too, for a software renderer's tinted copies.
  CornerTextures(SDL_Renderer* renderer, bool keepPixels) : renderer(renderer), keepPixels(keepPixels) {}
  ~CornerTextures();
  CornerTextures(const CornerTextures&) = delete;
  CornerTextures& operator=(const CornerTextures&) = delete;

  struct Pick {
    Picture picture;    // no texture only when SDL cannot make one
    bool tint = false;  // the disc is white: tint it with the colour
  };
  static constexpr int maxRadius = 1024;

  Pick Get(int radius, int ring, Color color, int64_t frame);
  Pick White(int radius, int ring, int64_t frame);
  // Forgets textures not used for `unusedFrames` frames.
  void Evict(int64_t frame, int64_t unusedFrames = 240);
  std::size_t size() const { return entries.size(); }

 private:
  struct Entry {
    Picture picture;
    int64_t lastFrame = 0;
  };
  struct Miss {
    uint64_t key = 0;
    int64_t frame = -10;
  };
  const Entry* Find(uint64_t key, int64_t frame);
  const Entry* Make(uint64_t key, int radius, int ring, uint32_t argb, int64_t frame);

  SDL_Renderer* renderer;
  bool keepPixels;
  std::unordered_map<uint64_t, Entry> entries;
  std::array<Miss, 64> misses{};  // colours asked for lately without a baked disc
  std::size_t nextMiss = 0;
};

}  // namespace mino
