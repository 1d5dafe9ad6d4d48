#pragma once
#include <array>

#include "engine/Color.h"


namespace mino {

// The game's one visual style, as assets/style.json writes it down: the palette, the type sizes,
// corner radii, outlines and the panels' shadow. Sizes are interface units of the
// 1080 x 1920 reference screen. Every screen reads it through look::, the battle's elements too.
struct Style {
  struct Palette {
    Color background, backgroundGlow, panel, panelOutline, frame, frameOutline, boardInner;
    Color slot, slotOutline, slotShine;
    Color raised, raisedOutline;  // small raised elements: skill and artifact faces, info boxes, the hud
    Color textMain, textGold, textMuted, textShadow;
    Color accent;      // warm highlight: a selection, the button that moves on
    Color hpFill, manaText, armourText, expFill, barTrack;
    Color bad;  // hits, losses and the lost run
    std::array<Color, 7> pieces;  // the seven piece kinds in the vocabulary's order (I, Z, S, L, J, T, O)
  } palette;
  struct Type {
    float small, body, button, heading, title, number, bigNumber;  // smallest first
  } type;
  struct Radius {
    float slot, panel, button, card;
  } radius;
  struct Outline {
    float panel, button, card;
  } outline;
  struct Shadow {
    Color color;   // over the background; drawn opaque, precomposited
    float offset;  // down and to the right
    float blur;    // how far the soft rim reaches beyond the panel
  } shadow;
  struct Touch {
    float minTarget;  // a pressable element is at least this wide and tall
  } touch;
};

class Node;

namespace look {

// The style in use: loaded from assets/style.json when the scene is made (UseStyle), read by
// every builder and by the elements that recolour themselves in play. The names below are its
// palette's entries, kept short.
const Style& style();
void UseStyle(const Style& style);

// A dark dungeon: near-black violet stone, warm parchment text, tarnished gold frames.
inline const Color& background = style().palette.background;
inline const Color& backgroundGlow = style().palette.backgroundGlow;
inline const Color& panel = style().palette.panel;
inline const Color& panelOutline = style().palette.panelOutline;
inline const Color& frame = style().palette.frame;
inline const Color& frameOutline = style().palette.frameOutline;
inline const Color& boardInner = style().palette.boardInner;
inline const Color& slot = style().palette.slot;
inline const Color& slotOutline = style().palette.slotOutline;
inline const Color& slotShine = style().palette.slotShine;
inline const Color& textMain = style().palette.textMain;
inline const Color& textGold = style().palette.textGold;
inline const Color& textMuted = style().palette.textMuted;
inline const Color& textShadow = style().palette.textShadow;

// The seven piece kinds in the vocabulary's order (I, Z, S, L, J, T, O).
inline const std::array<Color, 7>& pieceColors = style().palette.pieces;

inline const float& slotRadius = style().radius.slot;

// `top` composited over the opaque `bottom`, as one opaque colour. Large backdrops use these
// instead of translucent layers: a software renderer blends a full screen in several ms.
constexpr Color Over(Color top, Color bottom) {
  return {bottom.r + (top.r - bottom.r) * top.a, bottom.g + (top.g - bottom.g) * top.a,
          bottom.b + (top.b - bottom.b) * top.a, 1};
}

// `from` moved the share `t` towards `to`, opaque.
constexpr Color Mix(Color from, Color to, float t) { return Over(to.WithAlpha(t), from.WithAlpha(1)); }

// Recolours the rims of a card frame (look::CardFrame) in the bevel of one piece colour: the
// dark rim and the lit rim offset up-left over it.
void TintCardFrame(Node* frame, Color piece);

}  // namespace look
}  // namespace mino
