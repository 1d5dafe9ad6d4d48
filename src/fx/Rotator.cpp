/*
 * Scales the turn by the frame time, so the rate is independent of the frame rate.
 */
#include "fx/Rotator.h"

#include "engine/Node.h"
#include "engine/Time.h"

namespace mino {

void Rotator::Update() { node().setRotation(node().rotation() + speed * time().deltaTime); }

}  // namespace mino
