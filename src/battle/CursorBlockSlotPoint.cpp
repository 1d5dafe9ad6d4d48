/*
 * Prepares one square when it wakes: an existing centre child is reused, and squares that are not
 * pointing get a fully transparent overlay.
 */
#include "battle/CursorBlockSlotPoint.h"

#include "engine/Node.h"

namespace mino {

void CursorBlockSlotPoint::Awake() {
  centerPoint = node().Find("center");
  if (!centerPoint) centerPoint = node().AddChild("center");
  centerPoint->setLocalPosition({});
  overlay = &node().image();
  overlay->color = isPointing ? Color{0, 0.5f, 0.1f, 0.35f} : Color{0, 0, 0, 0};
}

}  // namespace mino
