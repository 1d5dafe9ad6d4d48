#pragma once
#include <vector>

#include "engine/Vec.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/WindowPlacement.h"

struct SDL_Window;
struct SDL_Renderer;

namespace mino {

class PointerFilter;

// The game's resizable portrait window and its renderer: accelerated with vsync where the
// machine has it, SDL's software renderer otherwise. Drawing happens at the window's own pixel
// size (HiDPI included); the reference screen is letterboxed into it. It wears the game's icon,
// opens where it was left (fitted to the displays there are now), F11 toggles full screen and
// F12 asks for a dump of the game's state for a bug report.
class SdlWindow {
 public:
  SdlWindow(const char* title, const WindowPlacement& placement);  // throws std::runtime_error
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
  // True once after Esc (or a phone's back key) was pressed.
  bool TakeBackPress();
  // True once after F12 was pressed.
  bool TakeStateDumpPress();
  // Whether the player's input goes to this window; the game pauses while it does not.
  bool focused() const { return focusedInner; }

  void ToggleFullscreen();
  // Where the window stands now; while full screen, the windowed size and place it returns to.
  WindowPlacement placement() const;
  // The usable area of every display, the main one first.
  static std::vector<WindowPlacement::Rect> Displays();

  Vec2 outputSize() const;  // drawable pixels
  Letterbox letterbox() const { return Letterbox::Fit(outputSize()); }
  void Present();

 private:
  Vec2 ToReference(float windowX, float windowY) const;
  void OnKey(int32_t key);
  void OnWindowEvent(uint8_t event, PointerFilter& pointer);
  void RememberWindowed();

  SDL_Window* window = nullptr;
  SDL_Renderer* rendererInner = nullptr;
  bool vsyncInner = false, softwareInner = false, redraw = true;
  bool backPressed = false, stateDumpPressed = false, focusedInner = true, fullscreen = false;
  WindowPlacement windowed;  // the last windowed size and place
};

}  // namespace mino
