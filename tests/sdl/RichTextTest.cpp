/*
 * Parses marked-up label text with RichText and checks the two things it yields: the plain text
 * without recognised tags, and the runs that give each stretch its colour and slant. Further tests
 * cover tags that must stay as text, line breaks, buffer reuse between parses and the colour
 * parser on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdl/RichText.h"

namespace mino {
namespace {

struct Span {
  std::string text;
  Color color;
  bool italic;
  bool operator==(const Span&) const = default;
};

// Copies each run's text into its own string, so the result does not depend on the parser's
// buffers.
std::vector<Span> Spans(const RichText& rt) {
  std::vector<Span> out;
  for (const TextRun& r : rt.runs()) out.push_back({std::string(rt.RunText(r)), r.color, r.italic});
  return out;
}

constexpr Color base{0.9f, 0.9f, 0.8f, 1};
constexpr Color red = Color::Rgb(0xFF0000);

TEST(RichText, TagsBecomeRunsAndLeaveThePlainText) {
  RichText rt;
  // The upper-case tag pair shows that tag names are matched without regard to case.
  rt.Parse("피해 <color=red>12</color> 입힘 <I>기울임</I>", base);
  EXPECT_EQ(rt.plain(), "피해 12 입힘 기울임");
  EXPECT_EQ(Spans(rt), (std::vector<Span>{{"피해 ", base, false}, {"12", red, false}, {" 입힘 ", base, false},
                                          {"기울임", base, true}}));
}

TEST(RichText, ClosingAColourReturnsToTheOneBefore) {
  RichText rt;
  // Colours nest: the first closing tag goes back to the green around it, and only the second to
  // the base colour.
  rt.Parse("a<color=#00FF00>b<color=blue>c</color>d</color>e", base);
  EXPECT_EQ(Spans(rt), (std::vector<Span>{{"a", base, false},
                                          {"b", Color::Rgb(0x00FF00), false},
                                          {"c", Color::Rgb(0x0000FF), false},
                                          {"d", Color::Rgb(0x00FF00), false},
                                          {"e", base, false}}));
}

TEST(RichText, UnknownTagsAndBadColoursStayAsText) {
  RichText rt;
  // The unknown opening tag stays in the text, but its closing tag is still taken out, and a lone
  // "<" is kept.
  rt.Parse("<b>굵게</b> <color=nosuch>x</color> 3 < 4", base);
  EXPECT_EQ(rt.plain(), "<b>굵게</b> <color=nosuch>x 3 < 4");
  ASSERT_EQ(rt.runs().size(), 1u);  // one style throughout: the stray </color> closed nothing
}

TEST(RichText, BothFormsOfLineBreakBecomeNewlines) {
  RichText rt;
  // The first break is a backslash followed by an n, as two characters; the second is a real
  // newline.
  rt.Parse("첫 줄\\n둘째 줄\n셋째", base);
  EXPECT_EQ(rt.plain(), "첫 줄\n둘째 줄\n셋째");
}

TEST(RichText, PlainLabelsKeepTheirTags) {
  RichText rt;
  // The last argument turns tag handling off.
  rt.Parse("<color=red>x</color>", base, false);
  EXPECT_EQ(rt.plain(), "<color=red>x</color>");
}

TEST(RichText, ReparsingReusesItsBuffers) {
  RichText rt;
  rt.Parse("<color=red>long enough text to need a real buffer</color> and more", base);
  const char* buffer = rt.plain().data();
  const TextRun* runs = rt.runs().data();
  // This text is shorter than the first, so it fits the existing storage and the addresses can
  // stay the same.
  rt.Parse("<color=red>short</color> one", base);
  EXPECT_EQ(rt.plain().data(), buffer);
  EXPECT_EQ(rt.runs().data(), runs);
}

TEST(RichText, ColourNamesAndHexValues) {
  struct Case {
    const char* text;
    // No value means that the text is rejected as a colour.
    std::optional<Color> color;
  };
  const Case cases[] = {
      {"red", Color::Rgb(0xFF0000)},     {"Yellow", Color::Rgb(0xFFFF00)},   {"orange", Color::Rgb(0xFFA500)},
      {"grey", Color::Rgb(0x808080)},    {"gray", Color::Rgb(0x808080)},     {"purple", Color::Rgb(0x800080)},
      {"cyan", Color::Rgb(0x00FFFF)},    {"magenta", Color::Rgb(0xFF00FF)},  {"#12AbEf", Color::Rgb(0x12ABEF)},
      {"\"white\"", Color::Rgb(0xFFFFFF)}, {"#FF000080", Color{1, 0, 0, 128 / 255.f}},
      {"#FFF", std::nullopt},            {"#GG0000", std::nullopt},          {"pink", std::nullopt},
  };
  // Names match in any case and may be quoted; hex needs six or eight digits, so "#FFF" is
  // refused.
  for (const Case& c : cases) EXPECT_EQ(RichText::ParseColor(c.text), c.color) << c.text;
}

}  // namespace
}  // namespace mino
