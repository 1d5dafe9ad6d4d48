#pragma once
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Vec.h"

namespace mino {

class Node;

// The game's look: the palette and the few element shapes every screen is built from, so that
// screens laid out by different Parts read as one game. Sizes are interface units.
namespace look {

// A dark dungeon: near-black violet stone, warm parchment text, tarnished gold frames.
inline constexpr Color background = Color::Rgb(0x14121C);
inline constexpr Color backgroundGlow = Color::Rgb(0x3A2F5C, 0.18f);
inline constexpr Color panel = Color::Rgb(0x1E1A2B);
inline constexpr Color panelOutline = Color::Rgb(0x3B3452);
inline constexpr Color frame = Color::Rgb(0x2B2538);
inline constexpr Color frameOutline = Color::Rgb(0x9C8456);
inline constexpr Color boardInner = Color::Rgb(0x0E0C14);
inline constexpr Color slot = Color::Rgb(0x262232);
inline constexpr Color slotOutline = Color::Rgb(0x3E3852);
inline constexpr Color slotShine = Color::Rgb(0xFFFFFF, 0.04f);
inline constexpr Color textMain = Color::Rgb(0xF2E6C8);
inline constexpr Color textGold = Color::Rgb(0xE0B862);
inline constexpr Color textMuted = Color::Rgb(0x9C93B8);
inline constexpr Color textShadow = Color::Rgb(0x000000, 0.6f);

// The seven piece kinds in the vocabulary's order (I, Z, S, L, J, T, O).
inline constexpr Color pieceColors[7] = {
    Color::Rgb(0x4FC8E8), Color::Rgb(0xE85A5A), Color::Rgb(0x6CD07A), Color::Rgb(0xF0A040),
    Color::Rgb(0x5A7CE8), Color::Rgb(0xB068E0), Color::Rgb(0xF0D84A)};

inline constexpr float slotRadius = 22;

// `top` composited over the opaque `bottom`, as one opaque colour. Large backdrops use these
// instead of translucent layers: a software renderer blends a full screen in several ms.
constexpr Color Over(Color top, Color bottom) {
  return {bottom.r + (top.r - bottom.r) * top.a, bottom.g + (top.g - bottom.g) * top.a,
          bottom.b + (top.b - bottom.b) * top.a, 1};
}

// A rectangle picture at a local position: a plain or rounded, optionally outlined, panel.
Node* Panel(Node* parent, std::string name, Vec2 localPos, Vec2 size, Color color, float radius = 0,
            Color outline = {0, 0, 0, 0}, float outlineWidth = 0);

// A text label in a rectangle at a local position, centred.
Node* Text(Node* parent, std::string name, Vec2 localPos, Vec2 size, std::string_view text,
           float fontSize, Color color, bool bold = false);

// A text with a drop shadow under it: a dark copy offset down-right, added as the sibling just
// before the front label (so it is drawn first), that keeps the front's text and visibility.
// Returns the front label's node.
Node* ShadowedText(Node* parent, std::string name, Vec2 localPos, Vec2 size, std::string_view text,
                   float fontSize, Color color, float shadowOffset = 6);

}  // namespace look
}  // namespace mino
