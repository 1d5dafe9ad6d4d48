#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Window;

namespace mino {

// The game's icon, drawn in code: a dark stone tile in a gold frame holding the 4 x 4 field with a
// blue J piece on it, as the title screen shows. The window wears it and the install ships it.
class WindowIcon {
 public:
  static constexpr int installSize = 256;  // the size the desktop entry's icon is written at
  static constexpr int windowSize = 64;

  // size x size pixels as 0xAARRGGBB, row by row from the top; the corners are transparent.
  static std::vector<uint32_t> Pixels(int size);
  // Sets the icon of `window` (a no-op where the system shows none).
  static void Apply(SDL_Window* window);
  // Writes the icon as a PNG. False with the reason in `error`.
  static bool WritePng(const std::filesystem::path& file, int size, std::string& error);

 private:
  // A surface over `pixels` (which must outlive it); free it with SDL_FreeSurface.
  static SDL_Surface* Wrap(std::vector<uint32_t>& pixels, int size);
};

}  // namespace mino
