/*
 * Moves the cover's alpha by 1 a second towards the end that isFadeIn selects; the two Make calls
 * only set the direction and, on request, the starting alpha.
 */
#include "fx/FadeInOutScript.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Time.h"

namespace mino {

void FadeInOutScript::Awake() {
  if (!cg) cg = &node().fadeGroup();
}

void FadeInOutScript::MakeFadeIn(bool SetInitialBlack) {
  // Without the flag the fade goes on from the current alpha, so reversing midway causes no jump.
  if (SetInitialBlack) cg->alpha = 1;
  isFadeIn = true;
}

void FadeInOutScript::MakeFadeOut(bool SetInitialWhite) {
  if (SetInitialWhite) cg->alpha = 0;
  isFadeIn = false;
}

void FadeInOutScript::Update() {
  const float dt = time().deltaTime;
  if (isFadeIn && cg->alpha > 0) cg->alpha = std::max(0.f, cg->alpha - dt);
  if (!isFadeIn && cg->alpha < 1) cg->alpha = std::min(1.f, cg->alpha + dt);
}

}  // namespace mino
