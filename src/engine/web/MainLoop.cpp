// In the page the browser drives the frames (requestAnimationFrame), one call at a time.
#include "engine/sdl/MainLoop.h"

#include <emscripten.h>

#include <exception>
#include <iostream>

namespace mino {

namespace {

void Step(void* context) {
  auto* body = static_cast<MainLoop::Body*>(context);
  bool more = false;
  try {
    more = body->Frame().has_value();
  } catch (const std::exception& e) {
    std::cerr << "minodungeon: " << e.what() << "\n";
  }
  if (more) return;
  emscripten_cancel_main_loop();
  delete body;
  EM_ASM({ if (Module.minoEnded) Module.minoEnded(); });
}

}  // namespace

// Never returns (emscripten unwinds to the browser instead), so nothing the caller made is
// destroyed; what the frames use lives in `body`, on the heap.
void MainLoop::Run(std::unique_ptr<Body> body) { emscripten_set_main_loop_arg(Step, body.release(), 0, true); }

}  // namespace mino
