/*
 * Starts SDL, SDL_ttf and SDL_image in that order and shuts them down in reverse.
 */
#include "engine/sdl/SdlLibrary.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace mino {

SdlLibrary::SdlLibrary(bool video) {
  if (SDL_Init(video ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0) != 0)
    throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
  if (TTF_Init() != 0) {
    // The destructor does not run when the constructor throws, so SDL is closed here.
    SDL_Quit();
    throw std::runtime_error(std::string("SDL_ttf could not start: ") + TTF_GetError());
  }
  IMG_Init(IMG_INIT_PNG);
}

SdlLibrary::~SdlLibrary() {
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
}

}  // namespace mino
