#pragma once
#include "engine/Services.h"

namespace mino {

// The application for the program: Quit ends the game loop (and, with a window, posts the
// window's own quit so an event wait wakes up).
class SdlApp : public App {
 public:
  void Quit() override;
  bool quitRequested() const override { return quit; }

 private:
  bool quit = false;
};

}  // namespace mino
