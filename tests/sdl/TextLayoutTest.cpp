/*
 * Checks how parsed rich text is broken into lines and styled pieces. A string goes through
 * RichText::Parse, then TextLayout::Build measures it with metrics of fixed sizes, so widths and
 * break points can be worked out by hand. Lines are index ranges into the layout's pieces, and
 * pieces are ranges into the parsed plain text, so the RichText has to stay around while the
 * results are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdl/RichText.h"
#include "engine/sdl/TextLayout.h"
#include "engine/sdl/Utf8.h"

namespace mino {
namespace {

// Every code point is 10 pixels wide, emoji 20; lines are 12 pixels high.
class FixedMetrics : public TextMetrics {
 public:
  float Width(std::string_view utf8, bool italic, bool emoji) override {
    float w = 0;
    for (size_t i = 0; i < utf8.size();) {
      const char32_t cp = NextCodePoint(utf8, i);
      // The variation selector U+FE0F takes no room of its own, so an emoji followed by it
      // measures 20, not 40.
      if (cp != 0xFE0F) w += emoji ? 20 : 10;
    }
    ++calls;
    return w;
  }
  bool UsesEmojiFont(char32_t cp) override { return cp >= 0x1F300; }
  float LineHeight() override { return 12; }
  int calls = 0;
};

// Rebuilds each line's text from its pieces. A space dropped at a break lies in no piece, so it is
// absent here too: "abc def ghi" at 75 gives "abc def" (70 pixels) and "ghi".
std::vector<std::string> Lines(const RichText& rt, const TextLayout& layout) {
  std::vector<std::string> out;
  for (const TextLine& line : layout.lines()) {
    std::string s;
    for (uint32_t k = 0; k < line.pieceCount; ++k) {
      const TextPiece& p = layout.pieces()[line.firstPiece + k];
      s += rt.plain().substr(p.begin, p.end - p.begin);
    }
    out.push_back(s);
  }
  return out;
}

struct Wrap {
  const char* text;
  float width;
  std::vector<std::string> lines;
};

TEST(TextLayout, WrapsAtSpacesAndBreaksOverlongWords) {
  const Wrap cases[] = {
      {"abc def ghi", 0, {"abc def ghi"}},                 // no limit
      {"abc def ghi", 75, {"abc def", "ghi"}},             // the space at the break is dropped
      {"abc def ghi", 30, {"abc", "def", "ghi"}},
      {"abcdefgh", 30, {"abc", "def", "gh"}},               // a word wider than the line
      {"가나 다라마바사", 40, {"가나", "다라마바", "사"}},  // Korean breaks per character only when it must
      {"ab\n\ncd", 100, {"ab", "", "cd"}},                 // explicit breaks, an empty line kept
      {"ab   ", 100, {"ab"}},                              // trailing spaces take no room
  };
  for (const Wrap& c : cases) {
    RichText rt;
    rt.Parse(c.text, {});
    FixedMetrics m;
    TextLayout layout;
    layout.Build(rt, m, c.width);
    EXPECT_EQ(Lines(rt, layout), c.lines) << c.text << " in " << c.width;
    EXPECT_FLOAT_EQ(layout.height(), 12.f * static_cast<float>(c.lines.size())) << c.text;
  }
}

TEST(TextLayout, LinesNeverExceedTheWidthUnlessOneCharacterDoes) {
  RichText rt;
  rt.Parse("하나 둘 셋 넷 다섯 여섯 일곱 여덟 아홉 열", {});
  FixedMetrics m;
  TextLayout layout;
  layout.Build(rt, m, 55);
  for (const TextLine& line : layout.lines()) EXPECT_LE(line.width, 55.f);
  EXPECT_FALSE(layout.tooWide());
  // One 10 pixel character cannot fit into 5 pixels and cannot be split, so the layout has to
  // report the overflow.
  layout.Build(rt, m, 5);
  EXPECT_TRUE(layout.tooWide());
}

TEST(TextLayout, StylesAndEmojiMakeSeparatePieces) {
  RichText rt;
  rt.Parse("불 <color=red>🔥️</color>x", {});
  FixedMetrics m;
  TextLayout layout;
  layout.Build(rt, m, 0);
  ASSERT_EQ(layout.lines().size(), 1u);
  const auto& p = layout.pieces();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_FALSE(p[0].emoji);
  EXPECT_TRUE(p[1].emoji);  // the variation selector stays with its emoji
  EXPECT_EQ(rt.plain().substr(p[1].begin, p[1].end - p[1].begin), "🔥️");
  EXPECT_EQ(p[1].run, 1u);
  // The first piece is 불 with its space, 20 pixels. The emoji adds 20, so x starts at 40 and the
  // line ends at 50.
  EXPECT_FLOAT_EQ(p[1].x, 20);
  EXPECT_FLOAT_EQ(p[2].x, 40);
  EXPECT_FLOAT_EQ(layout.width(), 50);
}

}  // namespace
}  // namespace mino
