#include "battle/ConcentrateHighlighter.h"

#include <algorithm>

#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "engine/Node.h"
#include "engine/Time.h"

namespace mino {

namespace {
// Opacity steps of 5/60 add up with a rounding hair in float: twelve of them make 0.99999994.
constexpr float kAlphaHair = 1e-5f;
}  // namespace

bool ConcentrateHighlighter::IsLifted(const Node* element) const {
  return std::any_of(highLightList.begin(), highLightList.end(),
                     [element](const ConcentrateHighlightStruct& s) { return s.moveThing == element; });
}

void ConcentrateHighlighter::MakeHighLight(Node* element) {
  // Lifting twice would record the highlight layer as the old parent, and putting the records
  // back would then strand the element in front of the veil.
  if (!element || !element->parent() || IsLifted(element)) return;
  Node* oldParent = element->parent();
  const int oldIndex = element->siblingIndex();
  const Vec3 oldLocal = element->localPosition();
  const Vec2 oldScale = element->localScale();
  element->SetParent(highlightParent, true);

  Node& placeholder = op->MakeObjectFromPool()->node();
  placeholder.SetParent(oldParent, false);
  placeholder.SetSiblingIndex(oldIndex);
  placeholder.setSizeDelta(element->sizeDelta());
  placeholder.setLocalPosition(oldLocal);
  placeholder.setLocalScale(oldScale);

  gradientOn = true;
  highLightList.push_back({&placeholder, element, oldParent});
  highlightParent->RebuildImmediate();
}

void ConcentrateHighlighter::EndHighLightAll() {
  while (!highLightList.empty()) {
    const ConcentrateHighlightStruct record = highLightList.front();
    const int index = record.buffer->siblingIndex();
    record.buffer->SetParent(&node(), false);
    record.buffer->GetBehaviour<ObjectPooledScript>()->DisableThisToPool();
    record.moveThing->SetParent(record.originalParent, true);
    record.moveThing->SetSiblingIndex(index);
    highLightList.erase(highLightList.begin());
  }
  gradientOn = false;
}

void ConcentrateHighlighter::Update() {
  if (!cg || !image) return;  // no veil wired: nothing to fade
  const float step = veilSpeed * time().deltaTime;
  if (gradientOn && cg->alpha < 1) {
    image->enabled = true;
    cg->alpha = cg->alpha + step >= 1 - kAlphaHair ? 1 : cg->alpha + step;
  } else if (!gradientOn && cg->alpha > 0) {
    cg->alpha = cg->alpha - step <= kAlphaHair ? 0 : cg->alpha - step;
    if (cg->alpha <= 0) image->enabled = false;
  }
}

}  // namespace mino
