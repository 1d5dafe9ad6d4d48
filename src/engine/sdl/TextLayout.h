#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace mino {

class RichText;

// What a layout needs to know about the fonts at the current size.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Advance width in pixels of `utf8` drawn in one style.
  virtual float Width(std::string_view utf8, bool italic, bool emoji) = 0;
  // True when the text font lacks `cp` and the emoji font has it.
  virtual bool UsesEmojiFont(char32_t cp) = 0;
  virtual float LineHeight() = 0;
};

// A stretch of one line drawn in one style: bytes [begin, end) of the parsed plain text.
struct TextPiece {
  uint32_t begin = 0, end = 0;
  uint32_t run = 0;  // index into RichText::runs()
  bool emoji = false;
  float x = 0, width = 0;  // from the line's left edge
};

struct TextLine {
  uint32_t firstPiece = 0, pieceCount = 0;
  float width = 0;
};

// Breaks parsed text into lines no wider than a limit. Words wrap at spaces; a word wider than a
// whole line (long Korean words, text with no spaces) breaks between characters. Code points
// the text font lacks go to the emoji font, with the marks that belong to them (variation
// selectors, skin tones, joined sequences). Buffers are kept between builds.
class TextLayout {
 public:
  // maxWidth <= 0: no limit.
  void Build(const RichText& text, TextMetrics& metrics, float maxWidth);

  const std::vector<TextLine>& lines() const { return linesInner; }
  const std::vector<TextPiece>& pieces() const { return piecesInner; }
  float width() const { return widthInner; }    // widest line
  float height() const { return heightInner; }  // lines x line height
  // A single character is wider than the limit: only a smaller font can fit.
  bool tooWide() const { return tooWideInner; }

 private:
  struct Cluster {
    uint32_t begin, end, run;
    bool emoji, space, newline;
  };
  void BuildClusters(const RichText& text, TextMetrics& metrics);
  float ClusterWidth(const RichText& text, TextMetrics& metrics, size_t from, size_t to);
  void EmitLine(const RichText& text, TextMetrics& metrics, size_t from, size_t to);

  std::vector<Cluster> clusters;
  std::vector<TextLine> linesInner;
  std::vector<TextPiece> piecesInner;
  float widthInner = 0, heightInner = 0;
  bool tooWideInner = false;
};

}  // namespace mino
