#include "engine/Camera.h"

#include "engine/Node.h"

namespace mino {

Vec2 Camera::center() const { return rig ? rig->position().xy() : Vec2{}; }

Vec2 Camera::ScreenToWorld(Vec2 s) const {
  const Vec2 c = center();
  return {c.x + (s.x - screenSize.x / 2) / pixelsPerUnit, c.y + (screenSize.y / 2 - s.y) / pixelsPerUnit};
}

Vec2 Camera::WorldToScreen(Vec2 w) const {
  const Vec2 c = center();
  return {screenSize.x / 2 + (w.x - c.x) * pixelsPerUnit, screenSize.y / 2 - (w.y - c.y) * pixelsPerUnit};
}

Vec2 Camera::DrawnAt(Vec2 w) const { return WorldToScreen(w - shake); }

}  // namespace mino
