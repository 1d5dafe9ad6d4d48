/*
 * Stores a window's size and place as JSON, reads them back with checks, and adapts them to the
 * displays at hand. Decoding stops at the first bad field and returns nothing rather than a partly
 * filled placement. Fitting works on a copy: it picks the display that shows the window best,
 * limits the size to suit it, and only then sets the position, which depends on the final size.
 */
#include "engine/sdl/WindowPlacement.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace mino {

using nlohmann::json;

namespace {
// With the limits Decode applies, the sums and areas in FittedTo fit an int: 16384 * 16384 is
// about 268 million.
constexpr int kMaxSide = 16384;
constexpr int kMaxPosition = 1 << 20;
constexpr int kGrip = 100;  // window units that must show on a display for the window to be reachable

bool ReadInt(const json& j, const char* name, int low, int high, int& out, std::string& fault) {
  auto it = j.find(name);
  // Compared as int64_t, so 4294967836 is refused instead of being narrowed to 540. A number
  // written as 540.0 is refused too, and `out` is set only on success.
  if (it == j.end() || !it->is_number_integer() || it->get<int64_t>() < low || it->get<int64_t>() > high) {
    fault = std::string(name) + " is missing or not a whole number from " + std::to_string(low) + " to " +
            std::to_string(high) + (it == j.end() ? std::string() : ": " + it->dump());
    return false;
  }
  out = it->get<int>();
  return true;
}

// Length shared by two spans, zero when they are apart: 0 to 540 and 500 to 2000 share 40.
int Overlap(int a0, int a1, int b0, int b1) { return std::max(0, std::min(a1, b1) - std::max(a0, b0)); }
}  // namespace

json WindowPlacement::Encode(const WindowPlacement& p) {
  json j{{"width", p.width}, {"height", p.height}, {"fullscreen", p.fullscreen}};
  if (p.x && p.y) {
    j["x"] = *p.x;
    j["y"] = *p.y;
  }
  return j;
}

std::optional<WindowPlacement> WindowPlacement::Decode(const json& stored, std::string& fault) {
  if (!stored.is_object()) {
    fault = "the window placement is not an object: " + stored.dump();
    return std::nullopt;
  }
  WindowPlacement p;
  if (!ReadInt(stored, "width", minWidth, kMaxSide, p.width, fault) ||
      !ReadInt(stored, "height", minHeight, kMaxSide, p.height, fault))
    return std::nullopt;
  auto full = stored.find("fullscreen");
  if (full == stored.end() || !full->is_boolean()) {
    fault = "fullscreen is missing or not true or false";
    return std::nullopt;
  }
  p.fullscreen = full->get<bool>();
  // One coordinate without the other is refused; with neither, the position stays empty and
  // FittedTo centres the window.
  if (stored.contains("x") || stored.contains("y")) {
    int x = 0, y = 0;
    if (!ReadInt(stored, "x", -kMaxPosition, kMaxPosition, x, fault) ||
        !ReadInt(stored, "y", -kMaxPosition, kMaxPosition, y, fault))
      return std::nullopt;
    p.x = x;
    p.y = y;
  }
  return p;
}

WindowPlacement WindowPlacement::FittedTo(std::span<const Rect> displays) const {
  WindowPlacement p = *this;
  if (displays.empty()) return p;
  // The display showing most of the window, if any shows enough of it to grab.
  const Rect* home = nullptr;
  int best = 0;
  if (p.x && p.y) {
    for (const Rect& d : displays) {
      const int w = Overlap(*p.x, *p.x + p.width, d.x, d.x + d.width);
      const int h = Overlap(*p.y, *p.y + p.height, d.y, d.y + d.height);
      // At x = 1900 on a display 1920 wide only 20 units show, so it does not count. On equal
      // areas the earlier display wins.
      if (w >= std::min(kGrip, p.width) && h >= std::min(kGrip, p.height) && w * h > best) {
        best = w * h;
        home = &d;
      }
    }
  }
  const Rect& on = home ? *home : displays.front();
  // The inner min and max keep the bounds in order on a display below the minimum size, as
  // std::clamp requires.
  p.width = std::clamp(p.width, std::min(minWidth, on.width), std::max(minWidth, on.width));
  p.height = std::clamp(p.height, std::min(minHeight, on.height), std::max(minHeight, on.height));
  if (!home) {
    // A width of 540 on a display 1920 wide starts 690 from its left edge.
    p.x = on.x + (on.width - p.width) / 2;
    p.y = on.y + (on.height - p.height) / 2;
  } else {
    // Pulled back inside when shrunk to the display, so its whole title bar shows.
    p.x = std::clamp(*p.x, on.x, std::max(on.x, on.x + on.width - p.width));
    // A height of 960 on a display of 1040 allows at most 80 below its top. A window taller than
    // the display is set to the top edge.
    p.y = std::clamp(*p.y, on.y, std::max(on.y, on.y + on.height - p.height));
  }
  return p;
}

}  // namespace mino
