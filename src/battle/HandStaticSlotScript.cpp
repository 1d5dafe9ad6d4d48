/*
 * Eases the owned holder towards this position in x and y, so a gap of 100 shrinks to 80, then 64.
 */
#include "battle/HandStaticSlotScript.h"

#include "battle/HandSlotScript.h"
#include "engine/Node.h"

namespace mino {

void HandStaticSlotScript::Update() {
  if (!belongedSlot) return;
  Node& holder = belongedSlot->node();
  const Vec3 target = node().position();
  const Vec3 at = holder.position();
  holder.setPosition({at.x + glide * (target.x - at.x), at.y + glide * (target.y - at.y), at.z});
}

}  // namespace mino
