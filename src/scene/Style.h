#pragma once
#include <array>

#include "engine/Color.h"

namespace mino {

// The game's one visual style, as assets/style.json writes it down: the palette, the type sizes,
// corner radii, outlines and the panels' shadow. Sizes are interface units of the
// 1080 x 1920 reference screen. Every screen reads it through look::.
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

}  // namespace mino
