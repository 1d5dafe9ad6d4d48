#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "engine/sdl/PointerFilter.h"

namespace mino {

SdlWindow::SdlWindow(const char* title, int width, int height) {
  window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  rendererInner = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!rendererInner) rendererInner = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!rendererInner) rendererInner = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!rendererInner) {
    SDL_DestroyWindow(window);
    throw std::runtime_error(std::string("cannot start a renderer: ") + SDL_GetError());
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(rendererInner, &info);
  vsyncInner = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  softwareInner = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlWindow::~SdlWindow() {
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
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 24)
    return 1.0 / mode.refresh_rate;
  return 1.0 / 60.0;
}

Vec2 SdlWindow::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(rendererInner, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlWindow::ToReference(float x, float y) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  const Vec2 pixels = outputSize();
  return Letterbox::Fit(pixels).WindowToReference({x, y}, {static_cast<float>(ww), static_cast<float>(wh)}, pixels);
}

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
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          redraw = true;
          SDL_GetWindowSize(window, &ww, &wh);
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointer.Cancel();
        break;
      case SDL_MOUSEBUTTONDOWN:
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

bool SdlWindow::TakeRedraw() {
  const bool r = redraw;
  redraw = false;
  return r;
}

void SdlWindow::Present() { SDL_RenderPresent(rendererInner); }

}  // namespace mino
