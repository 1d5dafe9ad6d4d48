#pragma once
#include <string_view>

namespace mino {

// Reads the code point starting at byte `i` of `s` (i < s.size()) and moves `i` past it. A
// malformed or cut sequence reads as U+FFFD and moves one byte, so a bad string still ends.
inline char32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  const int extra = (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : 0;
  if (extra == 0 || i + extra >= s.size()) {
    ++i;
    return U'\uFFFD';
  }
  char32_t cp = b0 & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b >> 6) != 2) {
      ++i;
      return U'\uFFFD';
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += 1 + extra;
  return cp;
}

}  // namespace mino
