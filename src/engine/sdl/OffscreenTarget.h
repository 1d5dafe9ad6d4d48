#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace mino {

// A picture in memory with SDL's software renderer drawing into it: screenshots need no display.
class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);  // throws std::runtime_error
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  SDL_Renderer* renderer() const { return rendererInner; }
  SDL_Surface* surface() const { return surfaceInner; }  // what the renderer draws into
  int width() const { return widthInner; }
  int height() const { return heightInner; }
  // The colour drawn at (x, y) as 0xAARRGGBB, once every drawing so far has landed.
  uint32_t PixelAt(int x, int y);
  // Writes what has been drawn as an opaque PNG. False with the reason in `error`.
  bool SavePng(const std::filesystem::path& file, std::string& error);

 private:
  int widthInner, heightInner;
  SDL_Surface* surfaceInner = nullptr;
  SDL_Renderer* rendererInner = nullptr;
};

}  // namespace mino
