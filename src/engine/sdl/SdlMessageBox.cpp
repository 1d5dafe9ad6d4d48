#include "engine/sdl/SdlMessageBox.h"

#include <SDL.h>

namespace mino {

bool SdlMessageBox::ShowError(const std::string& title, const std::string& text) {
  // Needs no SDL_Init: the box opens its own connection to the display.
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace mino
