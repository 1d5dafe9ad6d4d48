#include "scene/Look.h"

#include "engine/Node.h"
#include "fx/TextShadowScript.h"

namespace mino::look {

namespace {
Style& Active() {
  static Style active{};
  return active;
}
}  // namespace

const Style& style() { return Active(); }
void UseStyle(const Style& style) { Active() = style; }

Node* Panel(Node* parent, std::string name, Vec2 localPos, Vec2 size, Color color, float radius,
            Color outline, float outlineWidth) {
  Node* n = parent->AddChild(std::move(name));
  n->setLocalPosition(localPos);
  n->setSizeDelta(size);
  Image& image = n->image();
  image.color = color;
  image.cornerRadius = radius;
  image.outlineColor = outline;
  image.outlineWidth = outlineWidth;
  return n;
}

Node* Text(Node* parent, std::string name, Vec2 localPos, Vec2 size, std::string_view text,
           float fontSize, Color color, bool bold) {
  Node* n = parent->AddChild(std::move(name));
  n->setLocalPosition(localPos);
  n->setSizeDelta(size);
  Label& label = n->label();
  label.setText(text);
  label.fontSize = fontSize;
  label.color = color;
  label.bold = bold;
  return n;
}

Node* ShadowedText(Node* parent, std::string name, Vec2 localPos, Vec2 size, std::string_view text,
                   float fontSize, Color color, float shadowOffset) {
  // The shadow is drawn first: it is a sibling placed before the front text, and follows the
  // front's text and visibility (a game rewrites and hides only the front).
  Node* shadow = Text(parent, name + ".shadow", localPos + Vec2(shadowOffset, -shadowOffset), size, text, fontSize,
                      textShadow, true);
  Node* front = Text(parent, std::move(name), localPos, size, text, fontSize, color, true);
  front->AddBehaviour<TextShadowScript>()->shadow = shadow;
  return front;
}

}  // namespace mino::look
