/*
 * Scales by the tighter axis and centres the result; the inverse mapping undoes both for the
 * pointer.
 */
#include "engine/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"

namespace mino {

Letterbox Letterbox::Fit(Vec2 pixels) {
  const Vec2 ref = Camera::screenSize;
  Letterbox l;
  if (pixels.x <= 0 || pixels.y <= 0) return l;
  // A 1920 x 1080 drawable gives min(1.78, 0.5625) = 0.5625, so the area is 608 x 1080 with x =
  // (1920 - 608) / 2 = 656.
  l.scale = std::min(pixels.x / ref.x, pixels.y / ref.y);
  l.width = std::min(static_cast<int>(pixels.x), static_cast<int>(std::lround(ref.x * l.scale)));
  l.height = std::min(static_cast<int>(pixels.y), static_cast<int>(std::lround(ref.y * l.scale)));
  l.x = (static_cast<int>(pixels.x) - l.width) / 2;
  l.y = (static_cast<int>(pixels.y) - l.height) / 2;
  return l;
}

Vec2 Letterbox::WindowToReference(Vec2 p, Vec2 windowSize, Vec2 pixels) const {
  const float sx = windowSize.x > 0 ? pixels.x / windowSize.x : 1;
  const float sy = windowSize.y > 0 ? pixels.y / windowSize.y : 1;
  const float s = scale > 0 ? scale : 1;
  return {(p.x * sx - x) / s, (p.y * sy - y) / s};
}

}  // namespace mino
