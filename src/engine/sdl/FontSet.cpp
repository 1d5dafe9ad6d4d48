/*
 * Finds font files through fontconfig and keeps them open as SDL_ttf faces. FindFonts picks the
 * files, the constructor opens them, and Text then adjusts the one shared handle per weight to the
 * size and slant asked for. Only the regular Korean face is required: bold falls back to a
 * synthesised one and emoji may be absent. SDL_ttf must be initialised before a FontSet is made
 * and shut down only after it is gone.
 */
#include "engine/sdl/FontSet.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>

namespace mino {

namespace {

constexpr const char* installHint =
    "Install it with: sudo apt-get install -y fonts-nanum (Debian's package fonts-nanum)";

// The file fontconfig picks for `family`, if it covers `probe`.
std::string Match(const char* family, int weight, const char* lang, FcChar32 probe) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, weight);
  if (lang) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
  // Both substitutions are required before FcFontMatch: they apply the user's configuration and
  // fill in unset properties.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::string file;
  if (match) {
    FcChar8* path = nullptr;
    FcCharSet* chars = nullptr;
    // fontconfig returns its nearest font even when the family is not installed, so the character
    // set is checked before the file is accepted. The path belongs to `match`, hence the copy
    // before that is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, probe))
      file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(match);
  }
  return file;
}

TTF_Font* Open(const std::string& file, int size) {
  TTF_Font* f = TTF_OpenFont(file.c_str(), size);
  if (!f) std::fprintf(stderr, "minodungeon: cannot open font %s: %s\n", file.c_str(), TTF_GetError());
  return f;
}

}  // namespace

FontFiles FindFonts() {
  if (!FcInit()) throw FontError(std::string("fontconfig could not start, so no Korean font was found. ") + installHint);
  constexpr FcChar32 hangul = 0xD55C;  // 한
  FontFiles files;
  files.regular = Match("NanumGothic", FC_WEIGHT_REGULAR, "ko", hangul);
  if (files.regular.empty())
    throw FontError(std::string("No Korean font found (looked for NanumGothic, or any font with Hangul, "
                                "through fontconfig). ") + installHint);
  files.bold = Match("NanumGothic", FC_WEIGHT_BOLD, "ko", hangul);
  if (files.bold.empty()) files.bold = files.regular;
  files.emoji = Match("Noto Color Emoji", FC_WEIGHT_REGULAR, nullptr, 0x1F600);
  if (files.emoji.empty())
    std::fprintf(stderr, "minodungeon: no colour emoji font found; icons show as placeholders "
                         "(sudo apt-get install -y fonts-noto-color-emoji)\n");
  return files;
}

FontSet::FontSet(const FontFiles& files) {
  regular.font = Open(files.regular, 32);
  if (!regular.font) throw FontError("The Korean font " + files.regular + " cannot be opened. " + installHint);
  regular.pixels = 32;
  if (files.bold != files.regular) bold.font = Open(files.bold, 32);
  if (bold.font) {
    bold.pixels = 32;
  } else {
    // A second handle on the regular file, not a shared one: size and style are cached per face,
    // and the destructor closes each handle once.
    bold.font = Open(files.regular, 32);
    if (!bold.font) throw FontError("The Korean font " + files.regular + " cannot be opened. " + installHint);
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

// Callers asking for the same weight get the same handle, so a later call with another size or
// slant changes the font returned earlier.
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
