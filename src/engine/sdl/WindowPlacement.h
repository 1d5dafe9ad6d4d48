#pragma once
#include <optional>
#include <span>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace mino {

// Where the window was and how large, kept under "window" beside the settings so the game opens
// where the player left it. Positions are the desktop's, in window units.
struct WindowPlacement {
  static constexpr const char* key = "window";
  static constexpr int minWidth = 270, minHeight = 480;  // a quarter of the portrait reference
  static constexpr int defaultWidth = 540, defaultHeight = 960;

  struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
  };

  std::optional<int> x, y;  // none: centred on the first display
  int width = defaultWidth, height = defaultHeight;
  bool fullscreen = false;

  bool operator==(const WindowPlacement&) const = default;

  static nlohmann::json Encode(const WindowPlacement& placement);
  // The placement, or nothing with `fault` saying why it was refused.
  static std::optional<WindowPlacement> Decode(const nlohmann::json& stored, std::string& fault);

  // This placement made to fit the displays there are now (their usable areas, the first one the
  // main): no larger than the display it is on, and centred on the main display when too little
  // of it would show on any (a display since unplugged, a smaller one), so it is never lost.
  WindowPlacement FittedTo(std::span<const Rect> displays) const;
};

}  // namespace mino
