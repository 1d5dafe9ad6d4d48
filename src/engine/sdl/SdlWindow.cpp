/*
 * Opens one SDL window with a renderer and turns SDL's event queue into pointer calls and flags
 * for the game to collect. PumpEvents drives it: window events go to OnWindowEvent, key presses to
 * OnKey, and mouse and touch positions pass through ToReference on their way to the PointerFilter.
 * Back, state-dump and redraw requests wait in flags until the matching Take method reads and
 * clears them. RememberWindowed keeps the last ordinary size and place, which placement() reports
 * even while the window is full screen.
 */
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "engine/sdl/PointerFilter.h"
#include "engine/sdl/WindowIcon.h"

namespace mino {

SdlWindow::SdlWindow(const char* title, const WindowPlacement& placement) : windowed(placement) {
  const int x = placement.x.value_or(static_cast<int>(SDL_WINDOWPOS_CENTERED));
  const int y = placement.y.value_or(static_cast<int>(SDL_WINDOWPOS_CENTERED));
  window = SDL_CreateWindow(title, x, y, placement.width, placement.height,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  WindowIcon::Apply(window);
  // `fullscreen` is still false here, so the toggle first records the position SDL really gave the
  // window, then switches. Setting the field beforehand would make the same call leave full
  // screen.
  if (placement.fullscreen) ToggleFullscreen();
  rendererInner = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!rendererInner) rendererInner = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!rendererInner) rendererInner = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!rendererInner) {
    SDL_DestroyWindow(window);
    throw std::runtime_error(std::string("cannot start a renderer: ") + SDL_GetError());
  }
  // Any of the three attempts may have succeeded, so both flags are read back from the renderer
  // itself.
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(rendererInner, &info);
  vsyncInner = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  softwareInner = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlWindow::~SdlWindow() {
  // The renderer draws into the window, so it goes first.
  SDL_DestroyRenderer(rendererInner);
  SDL_DestroyWindow(window);
}

const char* SdlWindow::rendererName() const {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(rendererInner, &info);
  return info.name ? info.name : "unknown";
}

double SdlWindow::refreshSeconds() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  // SDL reports a rate of 0 when it is unknown; that and anything below 24 fall back to 1/60. A
  // 144 Hz display gives about 0.0069 s.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 24)
    return 1.0 / mode.refresh_rate;
  return 1.0 / 60.0;
}

Vec2 SdlWindow::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(rendererInner, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

// Events come in window units but the letterbox is fitted to drawable pixels, so both sizes are
// needed: at a display scale of 2, a 540 x 960 window has a 1080 x 1920 output.
Vec2 SdlWindow::ToReference(float x, float y) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  const Vec2 pixels = outputSize();
  return Letterbox::Fit(pixels).WindowToReference({x, y}, {static_cast<float>(ww), static_cast<float>(wh)}, pixels);
}

// A quit does not stop the loop; the rest of the queue is still handled. `open` is local, so the
// next call returns true again unless another quit arrives: the caller must act on the first
// false.
bool SdlWindow::PumpEvents(PointerFilter& pointer) {
  bool open = true;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        OnWindowEvent(e.window.event, pointer);
        // A resize may precede finger events in the same queue, and their fractions must be scaled
        // by the new size.
        SDL_GetWindowSize(window, &ww, &wh);
        break;
      case SDL_APP_WILLENTERBACKGROUND:  // a phone put the game away
        OnWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, pointer);
        break;
      case SDL_KEYDOWN:
        // Without the repeat test, holding F11 would keep flipping full screen.
        if (!e.key.repeat) OnKey(e.key.keysym.sym);
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL can also report a touch as a mouse event; the flag lets the filter tell such copies
        // from a real mouse.
        if (e.button.button == SDL_BUTTON_LEFT)
          pointer.MouseDown(ToReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                            e.button.which == SDL_TOUCH_MOUSEID);
        break;
      case SDL_MOUSEMOTION:
        pointer.MouseMove(ToReference(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                          e.motion.which == SDL_TOUCH_MOUSEID);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          pointer.MouseUp(ToReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                          e.button.which == SDL_TOUCH_MOUSEID);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions are fractions of the window.
        const Vec2 at = ToReference(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
        const auto id = static_cast<int64_t>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN)
          pointer.FingerDown(id, at);
        else if (e.type == SDL_FINGERMOTION)
          pointer.FingerMove(id, at);
        else
          pointer.FingerUp(id, at);
        break;
      }
      default:
        break;
    }
  }
  return open;
}

void SdlWindow::OnWindowEvent(uint8_t event, PointerFilter& pointer) {
  switch (event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      redraw = true;
      RememberWindowed();
      break;
    case SDL_WINDOWEVENT_MOVED:
      RememberWindowed();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      focusedInner = false;
      pointer.Cancel();  // a drag in progress must not stay held while the player is away
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      focusedInner = true;
      redraw = true;
      break;
    default:
      break;
  }
}

void SdlWindow::OnKey(int32_t key) {
  switch (key) {
    case SDLK_F11:
      ToggleFullscreen();
      break;
    case SDLK_F12:
      stateDumpPressed = true;
      break;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      backPressed = true;
      break;
    default:
      break;
  }
}

void SdlWindow::RememberWindowed() {
  // Full screen (or a window the system maximised into it) is not the size to come back to.
  if (fullscreen || (SDL_GetWindowFlags(window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0) return;
  int x = 0, y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &windowed.width, &windowed.height);
  windowed.x = x;
  windowed.y = y;
}

void SdlWindow::ToggleFullscreen() {
  if (!fullscreen) RememberWindowed();
  // The flag flips only on success. Resize events queued by the switch are polled later, when
  // RememberWindowed already sees the new value.
  if (SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) fullscreen = !fullscreen;
  redraw = true;
}

WindowPlacement SdlWindow::placement() const {
  WindowPlacement p = windowed;
  // `windowed` still carries the flag the constructor was given, so the live one replaces it.
  p.fullscreen = fullscreen;
  return p;
}

std::vector<WindowPlacement::Rect> SdlWindow::Displays() {
  std::vector<WindowPlacement::Rect> displays;
  const int n = SDL_GetNumVideoDisplays();
  for (int i = 0; i < n; ++i) {
    SDL_Rect r{};
    // A display whose bounds cannot be read is left out, so positions in the list may differ from
    // SDL's display indices.
    if (SDL_GetDisplayUsableBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
  }
  return displays;
}

// Several presses between two calls count as one.
bool SdlWindow::TakeBackPress() {
  const bool b = backPressed;
  backPressed = false;
  return b;
}

bool SdlWindow::TakeStateDumpPress() {
  const bool b = stateDumpPressed;
  stateDumpPressed = false;
  return b;
}

bool SdlWindow::TakeRedraw() {
  const bool r = redraw;
  redraw = false;
  return r;
}

void SdlWindow::Present() { SDL_RenderPresent(rendererInner); }

}  // namespace mino
