#pragma once

namespace mino {

// SDL, SDL_ttf and SDL_image for the life of the program. Without video, nothing touches a
// display or a sound device (screenshots draw into memory). Throws std::runtime_error.
class SdlLibrary {
 public:
  explicit SdlLibrary(bool video);
  ~SdlLibrary();
  SdlLibrary(const SdlLibrary&) = delete;
  SdlLibrary& operator=(const SdlLibrary&) = delete;
};

}  // namespace mino
