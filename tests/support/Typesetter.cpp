/*
 * Measures the size a label's text ends up drawn at by rasterizing it and throwing the picture
 * away. A FontError leaves `text` null, so ready() has to be checked before DrawnSize. Sizes are
 * kept for the object's lifetime.
 */
#include "support/Typesetter.h"

#include <SDL.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/sdl/FontSet.h"
#include "engine/sdl/TextRasterizer.h"

namespace mino {

Typesetter::Typesetter() {
  try {
    fonts = std::make_unique<FontSet>(FindFonts());
    text = std::make_unique<TextRasterizer>(*fonts);
  } catch (const FontError&) {
  }
}

// The rasterizer was built on a reference to the fonts, so it goes first.
Typesetter::~Typesetter() {
  text.reset();
  fonts.reset();
}

int Typesetter::DrawnSize(const Label& l, float size, Vec2 box) {
  TextRasterizer::Request r;
  r.text = l.text();
  r.richText = l.richText;
  r.bold = l.bold;
  r.pixels = static_cast<int>(std::lround(size));
  // Whole pixels, as the renderer keys its pictures.
  r.boxWidth = std::round(box.x);
  r.boxHeight = std::round(box.y);
  r.align = l.align;
  // Holds each field the request sets; without one, unlike labels would share a size.
  const Key key{l.text(), r.pixels, static_cast<int>(r.boxWidth), static_cast<int>(r.boxHeight), r.richText, r.bold,
                static_cast<int>(r.align)};
  if (const auto known = drawn.find(key); known != drawn.end()) return known->second;
  int used = 0;
  if (SDL_Surface* s = text->Render(r, used)) SDL_FreeSurface(s);
  drawn.emplace(key, used);
  return used;
}

float Typesetter::UnitScale(const Node& n) { return std::fabs(n.lossyScale().y) * Camera::pixelsPerUnit; }

}  // namespace mino
