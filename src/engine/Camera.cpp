/*
 * Converts between pixels and world units around the rig, flipping y: pixel (540, 768) is one unit
 * above centre.
 */
#include "engine/Camera.h"

#include "engine/Node.h"

namespace mino {

Vec2 Camera::center() const { return rig ? rig->position().xy() : Vec2{}; }

Vec2 Camera::ScreenToWorld(Vec2 s) const {
  const Vec2 c = center();
  return {c.x + (s.x - screenSize.x / 2) / pixelsPerUnit, c.y + (screenSize.y / 2 - s.y) / pixelsPerUnit};
}

}  // namespace mino
