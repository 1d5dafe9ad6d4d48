/*
 * Averages the scale with 1 each frame: 2, 1.5, 1.25, 1.125 and so on.
 */
#include "fx/ScalePopUp.h"

#include "engine/Node.h"

namespace mino {

void ScalePopUp::OnEnable() { node().setLocalScale({2, 2}); }

void ScalePopUp::Update() {
  const Vec2 s = node().localScale();
  node().setLocalScale({(s.x + 1) / 2, (s.y + 1) / 2});
}

}  // namespace mino
