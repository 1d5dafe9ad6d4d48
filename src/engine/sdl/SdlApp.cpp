/*
 * Raises the quit flag, then posts SDL_QUIT if events are initialised.
 */
#include "engine/sdl/SdlApp.h"

#include <SDL.h>

namespace mino {

void SdlApp::Quit() {
  quit = true;
  if (SDL_WasInit(SDL_INIT_EVENTS)) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  }
}

}  // namespace mino
