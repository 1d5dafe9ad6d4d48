#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace mino {

// One stretch of label text drawn in one colour and slant: bytes [begin, end) of RichText::plain.
struct TextRun {
  uint32_t begin = 0, end = 0;
  Color color;
  bool italic = false;
};

// Parses a label's text into plain text and styled runs. Tags: <color=name>, <color=#RRGGBB>
// (or #RRGGBBAA), </color> (back to the colour before), <I> and </I> (either case); a tag it
// does not know stays as literal text. Line breaks are '\n' or the two characters \n as content
// tables write them; both become '\n' in plain(). Buffers are kept between calls, so parsing a
// label again allocates nothing once warm.
class RichText {
 public:
  void Parse(std::string_view text, Color base, bool richText = true);

  const std::string& plain() const { return plainInner; }
  const std::vector<TextRun>& runs() const { return runsInner; }
  std::string_view RunText(const TextRun& run) const {
    return std::string_view(plainInner).substr(run.begin, run.end - run.begin);
  }

  // A colour named in a tag: a known name (red, green, blue, yellow, white, black, orange,
  // cyan, magenta, grey/gray, purple) or #RRGGBB / #RRGGBBAA; nothing for anything else.
  static std::optional<Color> ParseColor(std::string_view value);

 private:
  void Append(std::string_view bytes);
  size_t ReadTag(std::string_view text, size_t at);  // bytes consumed by a known tag, or 0

  std::string plainInner;
  std::vector<TextRun> runsInner;
  std::vector<Color> colorStack;
  Color base;
  int italicDepth = 0;
};

}  // namespace mino
