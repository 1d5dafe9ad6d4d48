/*
 * Asks fontconfig for the files of the regular, bold and emoji faces. Match makes one query and
 * returns an empty string when the answer lacks the probe character. FindFonts decides what such a
 * miss means: an exception for regular, the regular file again for bold, a message on stderr for
 * emoji.
 */
#include "engine/sdl/FontSet.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>

namespace mino {

namespace {

// The file fontconfig picks for `family`, if it covers `probe`.
std::string Match(const char* family, int weight, const char* lang, FcChar32 probe) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, weight);
  if (lang) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
  // FcFontMatch expects a pattern that has been through both substitutions: the configuration's
  // rules, then the defaults for what is still unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::string file;
  if (match) {
    FcChar8* path = nullptr;
    FcCharSet* chars = nullptr;
    // fontconfig offers its nearest font even when the family is not installed, so coverage of
    // probe decides. The path belongs to match and must be copied before match is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, probe))
      file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(match);
  }
  return file;
}

}  // namespace

FontFiles FindFonts() {
  if (!FcInit()) throw FontError(std::string("fontconfig could not start, so no Korean font was found. ") + FontError::installHint);
  constexpr FcChar32 hangul = 0xD55C;  // 한
  FontFiles files;
  files.regular = Match("NanumGothic", FC_WEIGHT_REGULAR, "ko", hangul);
  if (files.regular.empty())
    throw FontError(std::string("No Korean font found (looked for NanumGothic, or any font with Hangul, "
                                "through fontconfig). ") + FontError::installHint);
  files.bold = Match("NanumGothic", FC_WEIGHT_BOLD, "ko", hangul);
  if (files.bold.empty()) files.bold = files.regular;
  files.emoji = Match("Noto Color Emoji", FC_WEIGHT_REGULAR, nullptr, 0x1F600);
  if (files.emoji.empty())
    std::fprintf(stderr, "minodungeon: no colour emoji font found; icons show as placeholders "
                         "(sudo apt-get install -y fonts-noto-color-emoji)\n");
  return files;
}

}  // namespace mino
