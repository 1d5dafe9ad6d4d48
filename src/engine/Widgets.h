#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/Vec.h"

namespace mino {

// A picture drawn as a quad of its node's size: a plain or rounded coloured rectangle, or a
// named sprite (an icon name the backend resolves). Fill amount crops it for bars and gauges.
struct Image {
  enum class Fill : int32_t { horizontal, vertical };
  std::string sprite;     // empty: a coloured rectangle
  Color color;
  float cornerRadius = 0;  // interface units
  float fillAmount = 1;
  Fill fillMethod = Fill::horizontal;
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;  // interface units; 0 draws no outline
  bool enabled = true;
  bool raycastTarget = false;  // swallows presses meant for buttons below it
  // A sprite takes its picture's opacity only, its own colours being the point of it; a tinted
  // one is multiplied by `color` (a dark tint draws its silhouette).
  bool tinted = false;
};

// Text drawn inside its node's rectangle. Setting the same text again is free; a changed text
// bumps `version` so a renderer re-rasterises only then.
class Label {
 public:
  enum class Align : int32_t { left, center, right };
  enum class VAlign : int32_t { top, middle, bottom };

  const std::string& text() const { return textInner; }
  void setText(std::string_view value) {
    if (value == textInner) return;
    textInner.assign(value);
    ++versionInner;
  }
  uint32_t version() const { return versionInner; }

  Color color;
  float fontSize = 48;  // interface units
  bool bold = false;
  bool richText = true;  // <color=name>, <color=#RRGGBB>, </color>, <I>, </I>
  Align align = Align::center;
  VAlign valign = VAlign::middle;
  bool enabled = true;

 private:
  std::string textInner;
  uint32_t versionInner = 0;
};

// A pressable element: fires onClick when released inside after being pressed inside. One that
// is not interactable is drawn dimmed (unless it shows its state another way) and the scene
// reports a press on it, so the game can refuse it aloud and say why.
struct Button {
  static constexpr float dimmedAlpha = 0.4f;
  bool interactable = true;
  bool dimmedWhenOff = true;
  std::string_view refusedHint;  // why a press is refused, for the hint line; static text
  Event<> onClick;
};

// Multiplies the opacity of everything below it; can stop its subtree from taking input.
struct FadeGroup {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Places the active children of its node in a row, a column or a grid, on RebuildImmediate().
struct Layout {
  enum class Kind : int32_t { horizontal, vertical, grid };
  Kind kind = Kind::horizontal;
  float spacing = 0;     // interface units between children
  Vec2 cellSize{0, 0};   // grid cells; horizontal/vertical use each child's own size
  int columns = 1;       // grid only
  bool centered = true;  // centre the run of children on the node; else start at its top left
};

}  // namespace mino
