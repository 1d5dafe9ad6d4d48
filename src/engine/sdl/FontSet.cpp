/*
 * Opens the text and emoji faces and hands them out in the size and style asked for. Once
 * constructed, both text faces are open, while the emoji face may be null. Text changes a shared
 * font in place, so a returned pointer keeps its size and style only until the next Text call for
 * the same weight.
 */
#include "engine/sdl/FontSet.h"

#include <SDL_ttf.h>

#include <cstdio>

namespace mino {

namespace {

TTF_Font* Open(const std::string& file, int size) {
  TTF_Font* f = TTF_OpenFont(file.c_str(), size);
  if (!f) std::fprintf(stderr, "minodungeon: cannot open font %s: %s\n", file.c_str(), TTF_GetError());
  return f;
}

}  // namespace

FontSet::FontSet(const FontFiles& files) {
  regular.font = Open(files.regular, 32);
  if (!regular.font) throw FontError("The Korean font " + files.regular + " cannot be opened. " + FontError::installHint);
  regular.pixels = 32;
  if (files.bold != files.regular) bold.font = Open(files.bold, 32);
  if (bold.font) {
    bold.pixels = 32;
  } else {
    // Opens the regular file a second time, so that bold keeps a size and style of its own;
    // fakeBold then makes Text add the bold style.
    bold.font = Open(files.regular, 32);
    if (!bold.font) throw FontError("The Korean font " + files.regular + " cannot be opened. " + FontError::installHint);
    bold.pixels = 32;
    bold.fakeBold = true;
  }
  if (!files.emoji.empty()) emojiFont = Open(files.emoji, emojiSize);
}

FontSet::~FontSet() {
  if (regular.font) TTF_CloseFont(regular.font);
  if (bold.font) TTF_CloseFont(bold.font);
  if (emojiFont) TTF_CloseFont(emojiFont);
}

TTF_Font* FontSet::Text(bool isBold, int pixels, bool italic) {
  Face& f = isBold ? bold : regular;
  if (f.pixels != pixels) {
    TTF_SetFontSize(f.font, pixels);
    f.pixels = pixels;
  }
  const int style = (italic ? TTF_STYLE_ITALIC : 0) | (f.fakeBold ? TTF_STYLE_BOLD : 0);
  if (f.style != style) {
    TTF_SetFontStyle(f.font, style);
    f.style = style;
  }
  return f.font;
}

bool FontSet::TextHas(bool isBold, char32_t cp) const {
  return TTF_GlyphIsProvided32((isBold ? bold : regular).font, cp) != 0;
}

bool FontSet::EmojiHas(char32_t cp) const { return emojiFont && TTF_GlyphIsProvided32(emojiFont, cp) != 0; }

}  // namespace mino
