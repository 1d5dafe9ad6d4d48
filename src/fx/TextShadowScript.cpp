#include "fx/TextShadowScript.h"

#include "engine/Node.h"

namespace mino {

void TextShadowScript::OnEnable() {
  if (!shadow) return;
  shadow->SetActive(true);
  CopyText();
}

void TextShadowScript::OnDisable() {
  if (shadow) shadow->SetActive(false);
}

// Rewritten only when the front text changed, so a steady label costs one comparison a frame.
void TextShadowScript::Update() {
  if (shadow && node().label().version() != copiedVersion) CopyText();
}

void TextShadowScript::CopyText() {
  copiedVersion = node().label().version();
  shadow->label().setText(node().label().text());
}

}  // namespace mino
