/*
 * Computes the height from the clock, not step by step, so no error builds up. With amount 20 it
 * runs between 910 and 950.
 */
#include "fx/CharPortraitIdleAnim.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/Time.h"

namespace mino {

void CharPortraitIdleAnim::Awake() {
  if (!rect) rect = &node();
}

void CharPortraitIdleAnim::Update() {
  const float t = static_cast<float>(time().time);
  rect->setSizeDelta({rect->sizeDelta().x, baseHeight - amount + amount * std::sin(speed * t)});
}

}  // namespace mino
