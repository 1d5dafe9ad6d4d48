/*
 * Clamps the node's local y, writing it back only when it changed; std::clamp requires minY not
 * above maxY.
 */
#include "run/ScrollContentClamp.h"

#include <algorithm>

#include "engine/Node.h"

namespace mino {

void ScrollContentClamp::Update() {
  Vec3 p = node().localPosition();
  const float clamped = std::clamp(p.y, minY, maxY);
  if (clamped == p.y) return;
  p.y = clamped;
  node().setLocalPosition(p);
}

}  // namespace mino
