/*
 * Turns marked-up text into plain bytes plus a list of styled runs over byte offsets. Parse walks
 * the text once, handing literal stretches to Append and each '<' to ReadTag, which changes the
 * current style: a stack of colours and a depth of italics. Append stamps that style on the bytes
 * it adds, so pending text must be flushed before a tag is read. Tags that are not understood stay
 * in the text as written.
 */
#include "engine/sdl/RichText.h"

#include <array>

namespace mino {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// `prefix` must be lower case already, since only `s` is folded.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (Lower(s[i]) != prefix[i]) return false;
  return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithNoCase(a, b);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct NamedColor {
  std::string_view name;
  int rgb;
};
// The names rich-text authors use, with the values they expect from them.
constexpr std::array<NamedColor, 14> namedColors{{
    {"red", 0xFF0000}, {"green", 0x008000}, {"blue", 0x0000FF}, {"yellow", 0xFFFF00},
    {"white", 0xFFFFFF}, {"black", 0x000000}, {"orange", 0xFFA500}, {"cyan", 0x00FFFF},
    {"aqua", 0x00FFFF}, {"magenta", 0xFF00FF}, {"grey", 0x808080}, {"gray", 0x808080},
    {"purple", 0x800080}, {"lime", 0x00FF00},
}};

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#') {
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    std::array<int, 4> ch{0, 0, 0, 255};
    // Each pass reads one channel of two digits: in #FF8000 the second pass, i = 2, reads '8' and
    // '0' into ch[1] as 8 * 16 + 0 = 128. With six digits alpha keeps its 255.
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
      const int hi = HexDigit(v[i + 1]), lo = i + 2 < v.size() ? HexDigit(v[i + 2]) : -1;
      if (hi < 0 || lo < 0) return std::nullopt;
      ch[i / 2] = hi * 16 + lo;
    }
    return Color{ch[0] / 255.f, ch[1] / 255.f, ch[2] / 255.f, ch[3] / 255.f};
  }
  for (const NamedColor& c : namedColors)
    if (EqualsNoCase(v, c.name)) return Color::Rgb(c.rgb);
  return std::nullopt;
}

void RichText::Append(std::string_view bytes) {
  if (bytes.empty()) return;
  const Color color = colorStack.empty() ? base : colorStack.back();
  const bool italic = italicDepth > 0;
  const auto at = static_cast<uint32_t>(plainInner.size());
  plainInner.append(bytes);
  if (!runsInner.empty()) {
    TextRun& last = runsInner.back();
    // Text in the same style extends the run before it, so a rejected tag does not split the text
    // into needless runs.
    if (last.end == at && last.color == color && last.italic == italic) {
      last.end = static_cast<uint32_t>(plainInner.size());
      return;
    }
  }
  runsInner.push_back({at, static_cast<uint32_t>(plainInner.size()), color, italic});
}

// Returns the bytes the tag takes up, or 0 to leave it as text, in which case no style has
// changed. A stray closing tag is swallowed.
size_t RichText::ReadTag(std::string_view text, size_t at) {
  const std::string_view rest = text.substr(at);
  const size_t close = rest.find('>');
  if (close == std::string_view::npos) return 0;
  const std::string_view body = rest.substr(1, close - 1);
  if (EqualsNoCase(body, "i")) {
    ++italicDepth;
  } else if (EqualsNoCase(body, "/i")) {
    if (italicDepth > 0) --italicDepth;
  } else if (EqualsNoCase(body, "/color")) {
    if (!colorStack.empty()) colorStack.pop_back();
  } else if (StartsWithNoCase(body, "color=")) {
    const std::optional<Color> c = ParseColor(body.substr(6));
    if (!c) return 0;
    colorStack.push_back(*c);
  } else {
    return 0;
  }
  return close + 1;
}

void RichText::Parse(std::string_view text, Color baseColor, bool richText) {
  plainInner.clear();
  runsInner.clear();
  colorStack.clear();
  italicDepth = 0;
  base = baseColor;
  size_t plainFrom = 0;  // start of the literal stretch not yet appended
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      Append(text.substr(plainFrom, i - plainFrom));
      Append("\n");
      i += 2;
      plainFrom = i;
      continue;
    }
    if (richText && text[i] == '<') {
      // Flush the literal stretch first: it keeps the style in force before the tag.
      Append(text.substr(plainFrom, i - plainFrom));
      plainFrom = i;
      if (const size_t used = ReadTag(text, i)) {
        i += used;
        plainFrom = i;
        continue;
      }
    }
    // A rejected '<' is only stepped over, so a tag further on is still found: in "a < b <i>c" the
    // first '<' stays literal and the second starts italics.
    ++i;
  }
  Append(text.substr(plainFrom));
}

}  // namespace mino
