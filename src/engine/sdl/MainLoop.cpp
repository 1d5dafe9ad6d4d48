/*
 * Calls a body's frames in turn, sleeping between them as each asks.
 */
#include "engine/sdl/MainLoop.h"

#include <SDL.h>

namespace mino {

void MainLoop::Run(std::unique_ptr<Body> body) {
  while (const std::optional<double> wait = body->Frame())
    if (*wait > 0.001) SDL_Delay(static_cast<Uint32>(*wait * 1000.0));
}

}  // namespace mino
