#include "text/UpperAlertMesseage.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Time.h"

namespace mino {

void UpperAlertMesseage::Awake() {
  if (!cg) cg = &node().fadeGroup();
  if (!textViewer) textViewer = &node().label();
  cg->alpha = std::clamp(alpha, 0.f, 1.f);
}

void UpperAlertMesseage::SetText(std::string_view text) {
  textViewer->setText(text);
  alpha = shownAlpha;
  cg->alpha = 1;  // at once: the caller's Update may run after ours this frame
}

void UpperAlertMesseage::Update() {
  if (alpha <= 0) return;
  alpha -= time().deltaTime;
  cg->alpha = std::clamp(alpha, 0.f, 1.f);
}

}  // namespace mino
