/*
 * Hands the hop over to the scene's tweens once, so no Update is needed.
 */
#include "fx/ArrowHighlightMopping.h"

#include "engine/Node.h"

namespace mino {

void ArrowHighlightMopping::Start() {
  scene().tweens.JumpLoop(&node(), Vec3{0, 0, 0}, jumpPower, 1, jumpDuration);
}

}  // namespace mino
