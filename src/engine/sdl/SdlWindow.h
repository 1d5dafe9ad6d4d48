#pragma once
#include "engine/Vec.h"
#include "engine/sdl/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;

namespace mino {

class PointerFilter;

// The game's resizable portrait window and its renderer: accelerated with vsync where the
// machine has it, SDL's software renderer otherwise. Drawing happens at the window's own pixel
// size (HiDPI included); the reference screen is letterboxed into it.
class SdlWindow {
 public:
  SdlWindow(const char* title, int width, int height);  // throws std::runtime_error
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Renderer* renderer() const { return rendererInner; }
  bool vsync() const { return vsyncInner; }
  bool software() const { return softwareInner; }
  const char* rendererName() const;
  // Seconds between two refreshes of the display the window is on (1/60 when it cannot tell).
  double refreshSeconds() const;

  // Reads every pending event, feeding mouse and touch to `pointer` in reference pixels.
  // Returns false once the player closed the window.
  bool PumpEvents(PointerFilter& pointer);
  // True once after the window was uncovered or resized: draw even if nothing stepped.
  bool TakeRedraw();

  Vec2 outputSize() const;  // drawable pixels
  Letterbox letterbox() const { return Letterbox::Fit(outputSize()); }
  void Present();

 private:
  Vec2 ToReference(float windowX, float windowY) const;

  SDL_Window* window = nullptr;
  SDL_Renderer* rendererInner = nullptr;
  bool vsyncInner = false, softwareInner = false, redraw = true;
};

}  // namespace mino
