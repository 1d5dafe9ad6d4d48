#pragma once
#include <string>
#include <string_view>

#include <array>

#include "engine/Color.h"
#include "engine/Vec.h"
#include "core/Style.h"

namespace mino {

class Node;

// The game's look: the palette and the few element shapes every screen is built from, so that
// screens laid out by different builders read as one game. Sizes are interface units.
namespace look {

// A rectangle picture at a local position: a plain or rounded, optionally outlined, panel.
Node* Panel(Node* parent, std::string name, Vec2 localPos, Vec2 size, Color color, float radius = 0,
            Color outline = {0, 0, 0, 0}, float outlineWidth = 0);

// A soft shadow for a panel of this size at localPos, to be added just before the panel (siblings
// are drawn in order). Two opaque layers precomposited over `under`: a blended shadow would cost a
// software renderer a full blend of its area every frame.
Node* Shadow(Node* parent, std::string name, Vec2 localPos, Vec2 size, float radius, Color under);

// A panel lifted off the plain background by a soft shadow under it. The shadow is a sibling, so
// use it for panels that move only with their parent.
Node* RaisedPanel(Node* parent, std::string name, Vec2 localPos, Vec2 size, Color color, float radius,
                  Color outline, float outlineWidth);

// A lit upper half inside a panel's outline: an opaque band a shade lighter than the panel, so
// buttons and frames read as bevelled. Add it before the panel's contents.
Node* Bevel(Node* panel);

// The game's button: a bevelled frame-coloured panel with its caption in bold, pressable.
Node* Button(Node* parent, std::string name, Vec2 localPos, Vec2 size, std::string_view caption, float fontSize);

// Soft light of `tint` behind something at localPos: nested opaque discs over `under`, each a
// shade brighter towards the middle (a gradient with no blending).
void Glow(Node* parent, std::string name, Vec2 localPos, float diameter, Color tint, Color under);

// A card frame in the bevel of one piece colour: the face in a dark rim, and a lit rim offset
// up-left over it. Returns the frame's root (its size); look::TintCardFrame recolours the rims.
Node* CardFrame(Node* parent, std::string name, Vec2 size, float radius);

// A square picture of `sprite`, `size` units a side, at a local position.
Node* Icon(Node* parent, std::string name, Vec2 localPos, float size, std::string sprite);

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
