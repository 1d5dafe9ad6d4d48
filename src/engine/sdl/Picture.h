#pragma once
#include <cstdint>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace mino {

// A picture made once and drawn many times: the blended texture SDL copies from, the id that
// tells it apart from every other picture (DrawList fingerprints textures by it, never by
// address: a freed texture's address comes back for another), and, when a software renderer
// draws tinted copies itself, the pixels.
struct Picture {
  SDL_Texture* texture = nullptr;  // null: SDL could not make it
  SDL_Surface* pixels = nullptr;   // kept only when asked for
  uint64_t id = 0;

  // Makes the texture of `surface` and takes the surface: kept when `keepPixels`, else freed.
  static Picture Make(SDL_Renderer* renderer, SDL_Surface* surface, bool keepPixels);
  void Free();  // back to empty
};

// Frees and forgets the pictures of a cache (values with `picture` and `lastFrame`) that were not
// drawn in the last `keepFrames` frames.
template <class Cache>
void ForgetUnused(Cache& cache, int64_t frame, int64_t keepFrames) {
  for (auto it = cache.begin(); it != cache.end();) {
    if (frame - it->second.lastFrame <= keepFrames) {
      ++it;
      continue;
    }
    it->second.picture.Free();
    it = cache.erase(it);
  }
}

}  // namespace mino
