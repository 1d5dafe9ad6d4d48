/*
 * Shows a frame at full alpha on request, then lowers the alpha by elapsed time down to 0.
 */
#include "fx/FrameFlashScript.h"

#include <algorithm>

#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/Time.h"

namespace mino {

void FrameFlashScript::Awake() {
  if (!cg) cg = &node().fadeGroup();
}

void FrameFlashScript::SetFlash() {
  // With flashes turned off, a frame already fading still fades out.
  if (!TotalManager::instance->flashesOn()) return;
  cg->alpha = 1;
}

void FrameFlashScript::Update() {
  if (cg->alpha > 0) cg->alpha = std::max(0.f, cg->alpha - fadeSpeed * time().deltaTime);
}

}  // namespace mino
