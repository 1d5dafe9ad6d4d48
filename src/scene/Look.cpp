/*
 * Builds the shared interface shapes from plain nodes that carry an image or a label. Panel is the
 * base: shadows, bevels, buttons, glows and card frames are panels stacked in drawing order,
 * coloured from the common style. Shadow and glow colours are blended once, at build time, and
 * stored as the panels' own colours, so a shape suits only the backdrop it was built for.
 */
#include "scene/Look.h"

#include <algorithm>

#include "engine/Node.h"
#include "fx/TextShadowScript.h"

namespace mino::look {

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

namespace {
constexpr Color kWhite = Color::Rgb(0xFFFFFF);
constexpr float kBevelLight = 0.07f;   // how much lighter a bevel's lit half is
constexpr float kShadowRim = 0.4f;     // the soft rim's share of the shadow's darkness
}  // namespace

Node* Shadow(Node* parent, std::string name, Vec2 localPos, Vec2 size, float radius, Color under) {
  const Style::Shadow& s = style().shadow;
  const Vec2 at = localPos + Vec2(s.offset, -s.offset);
  const Color rim = Over(s.color.WithAlpha(s.color.a * kShadowRim), under);
  // Blur is added on both sides and to the corner radius: with a blur of 10, a 100 by 50 panel
  // gets a 120 by 70 rim whose corners run parallel to the core's.
  Node* shadow = Panel(parent, std::move(name), at, size + Vec2(2 * s.blur, 2 * s.blur), rim, radius + s.blur);
  Panel(shadow, "core", {}, size, Over(s.color, under), radius);
  return shadow;
}

Node* RaisedPanel(Node* parent, std::string name, Vec2 localPos, Vec2 size, Color color, float radius,
                  Color outline, float outlineWidth) {
  // Comes first because siblings draw in order, and because the next call moves name away.
  Shadow(parent, name + ".shadow", localPos, size, radius, background);
  return Panel(parent, std::move(name), localPos, size, color, radius, outline, outlineWidth);
}

Node* Bevel(Node* panel) {
  const Image& image = panel->image();
  const Vec2 size = panel->sizeDelta();
  const float inset = image.outlineWidth + 3;
  // The band runs from the panel's middle to inset below its top edge. For a 240 by 120 panel with
  // outline 4, inset is 7 and height 53, centred at 26.5, so it covers 0 to 53 of the 60 above the
  // middle.
  const float height = size.y / 2 - inset;
  return Panel(panel, "bevel", {0, size.y / 4 - inset / 2}, {size.x - 2 * inset, height},
               Mix(image.color, kWhite, kBevelLight), std::max(0.f, image.cornerRadius - inset));
}

Node* Button(Node* parent, std::string name, Vec2 localPos, Vec2 size, std::string_view caption, float fontSize) {
  Node* b = Panel(parent, std::move(name), localPos, size, frame, style().radius.button, frameOutline, style().outline.button);
  Bevel(b);
  b->button();
  // Added after the bevel, which would otherwise be drawn over the caption.
  Text(b, "label", {0, 0}, size, caption, fontSize, textMain, true);
  return b;
}

void Glow(Node* parent, std::string name, Vec2 localPos, float diameter, Color tint, Color under) {
  constexpr int kRings = 7;
  constexpr float kStep = 0.03f;  // each ring's share of the tint over the one outside it
  Color ring = under;
  for (int i = 0; i < kRings; ++i) {
    const float d = diameter * (1 - 0.12f * static_cast<float>(i));
    // Blends over the previous ring's colour, so the tint builds up: seven steps of 0.03 leave
    // about 19% of it in the middle (1 - 0.97^7), while diameters shrink from 100% to 28%.
    ring = Over(tint.WithAlpha(kStep), ring);
    Panel(parent, name + std::to_string(i), localPos, {d, d}, ring, d / 2);
  }
}

Node* CardFrame(Node* parent, std::string name, Vec2 size, float radius) {
  // Rings over one face: a card may be drawn faded, and a faded layer costs its whole area.
  const float rim = style().outline.card;
  // The palette is spelled out because this local hides look::frame, even inside its own
  // initialiser.
  Node* frame = Panel(parent, std::move(name), {}, size, style().palette.frame, radius, frameOutline, rim);
  // The clear fill lets the face show through. With a rim of 6 this ring is 6 smaller and shifted
  // 2 up-left, so it lies 1 inside the left and top edges but 5 inside the right and bottom.
  Panel(frame, "lit", {-rim / 3, rim / 3}, size - Vec2(rim, rim), {0, 0, 0, 0}, radius, frameOutline, rim / 2);
  return frame;
}

Node* Icon(Node* parent, std::string name, Vec2 localPos, float size, std::string sprite) {
  Node* n = parent->AddChild(std::move(name));
  n->setLocalPosition(localPos);
  n->setSizeDelta({size, size});
  n->image().sprite = std::move(sprite);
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
