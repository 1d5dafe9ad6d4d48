#pragma once
#include <memory>
#include <optional>

namespace mino {

// The frames of a program with a window. On the desktop a loop calls them and sleeps between;
// in a browser's page the browser calls each at its display's refresh, and Run never returns.
class MainLoop {
 public:
  class Body {
   public:
    virtual ~Body() = default;
    // One frame. Returns the seconds to sleep before the next (where the loop paces itself), or
    // nothing once the program is to end.
    virtual std::optional<double> Frame() = 0;
  };

  // Runs frames until one returns nothing, then destroys `body`.
  static void Run(std::unique_ptr<Body> body);
};

}  // namespace mino
