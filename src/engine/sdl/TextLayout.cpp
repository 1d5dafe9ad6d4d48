/*
 * Turns parsed text into lines, each made of pieces that share one style and one font. Build first
 * has BuildClusters cut the text into clusters that must not be split, then walks them once,
 * adding word after word until one no longer fits, and calls EmitLine at every break and at the
 * end. Positions passed between these steps are indices into the cluster list; bytes return only
 * for measuring and in the finished pieces. Text is measured once to choose the breaks and again
 * when a line is emitted, so the metrics must keep the same font size throughout a Build.
 */
#include "engine/sdl/TextLayout.h"

#include <algorithm>

#include "engine/sdl/RichText.h"
#include "engine/sdl/Utf8.h"

namespace mino {

namespace {

bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == U'\u3000'; }

// Code points that attach to the one before them and never start a line.
bool Attaches(char32_t cp) {
  // 0x200D is the zero-width joiner: it attaches here, and BuildClusters also makes it pull in
  // whatever code point follows.
  return (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0x1F3FB && cp <= 0x1F3FF) ||
         (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x20D0 && cp <= 0x20FF) ||
         (cp >= 0xE0020 && cp <= 0xE007F) || cp == 0x200D;
}

bool IsRegionalIndicator(char32_t cp) { return cp >= 0x1F1E6 && cp <= 0x1F1FF; }

// Added to the limit wherever a fit is tested: with a limit of 200, a line of 200.4 still fits.
constexpr float fitSlack = 0.5f;  // pixels: rounding in the font's own measures

}  // namespace

void TextLayout::BuildClusters(const RichText& text, TextMetrics& metrics) {
  clusters.clear();
  const std::string_view plain = text.plain();
  const auto& runs = text.runs();
  for (uint32_t r = 0; r < runs.size(); ++r) {
    // Cut at the run's end but still starting at byte 0, so offsets stay valid for the whole text
    // and no cluster spans two runs.
    const std::string_view s = plain.substr(0, runs[r].end);
    size_t i = runs[r].begin;
    while (i < s.size()) {
      const auto begin = static_cast<uint32_t>(i);
      const char32_t cp = NextCodePoint(s, i);
      bool joinNext = false;
      while (i < s.size()) {
        size_t peek = i;
        const char32_t next = NextCodePoint(s, peek);
        // An indicator takes four bytes in UTF-8, so the second joins at i - begin = 4 and a
        // third, at 8, starts a new cluster: four in a row give two flags.
        const bool pairFlag = IsRegionalIndicator(cp) && IsRegionalIndicator(next) && i - begin <= 4;
        if (!joinNext && !Attaches(next) && !pairFlag) break;
        joinNext = next == 0x200D;
        i = peek;
      }
      Cluster c;
      c.begin = begin;
      c.end = static_cast<uint32_t>(i);
      c.run = r;
      c.newline = cp == U'\n';
      c.space = IsSpace(cp);
      // The first code point picks the font for the whole cluster, so its marks are never
      // separated from it.
      c.emoji = !c.newline && !c.space && metrics.UsesEmojiFont(cp);
      clusters.push_back(c);
    }
  }
}

float TextLayout::ClusterWidth(const RichText& text, TextMetrics& metrics, size_t from, size_t to) {
  float w = 0;
  const auto& runs = text.runs();
  while (from < to) {
    size_t k = from + 1;
    while (k < to && clusters[k].run == clusters[from].run && clusters[k].emoji == clusters[from].emoji) ++k;
    // A stretch of one run and one font is measured as one string, the same way EmitLine cuts its
    // pieces.
    const std::string_view bytes =
        std::string_view(text.plain()).substr(clusters[from].begin, clusters[k - 1].end - clusters[from].begin);
    w += metrics.Width(bytes, runs[clusters[from].run].italic, clusters[from].emoji);
    from = k;
  }
  return w;
}

void TextLayout::EmitLine(const RichText& text, TextMetrics& metrics, size_t from, size_t to) {
  while (to > from && clusters[to - 1].space) --to;  // trailing spaces take no room
  // When nothing is left in the range, the line is still added with no pieces and zero width,
  // which is how blank lines keep their height.
  TextLine line;
  line.firstPiece = static_cast<uint32_t>(piecesInner.size());
  const auto& runs = text.runs();
  while (from < to) {
    size_t k = from + 1;
    while (k < to && clusters[k].run == clusters[from].run && clusters[k].emoji == clusters[from].emoji) ++k;
    TextPiece p;
    p.begin = clusters[from].begin;
    p.end = clusters[k - 1].end;
    p.run = clusters[from].run;
    p.emoji = clusters[from].emoji;
    p.x = line.width;
    p.width = metrics.Width(std::string_view(text.plain()).substr(p.begin, p.end - p.begin),
                            runs[p.run].italic, p.emoji);
    line.width += p.width;
    piecesInner.push_back(p);
    from = k;
  }
  line.pieceCount = static_cast<uint32_t>(piecesInner.size()) - line.firstPiece;
  widthInner = std::max(widthInner, line.width);
  linesInner.push_back(line);
}

void TextLayout::Build(const RichText& text, TextMetrics& metrics, float maxWidth) {
  linesInner.clear();
  piecesInner.clear();
  widthInner = 0;
  tooWideInner = false;
  BuildClusters(text, metrics);
  const bool limited = maxWidth > 0;
  const size_t n = clusters.size();
  size_t lineStart = 0;
  float lineWidth = 0;
  bool lineHasWord = false;
  bool wrapped = false;  // the current line began where the one above was broken
  auto newLine = [&](size_t at, bool byWrap) {
    lineStart = at;
    lineWidth = 0;
    lineHasWord = false;
    wrapped = byWrap;
  };
  size_t i = 0;
  while (i < n) {
    if (clusters[i].newline) {
      EmitLine(text, metrics, lineStart, i);
      // The newline belongs to neither line. Spaces after it are kept, unlike those at a wrap.
      newLine(i + 1, false);
      ++i;
      continue;
    }
    size_t j = i + 1;
    if (clusters[i].space) {
      while (j < n && clusters[j].space) ++j;
      if (wrapped && !lineHasWord) {
        lineStart = j;  // a broken line does not start with the spaces it broke at
      } else {
        lineWidth += ClusterWidth(text, metrics, i, j);
      }
      i = j;
      continue;
    }
    while (j < n && !clusters[j].space && !clusters[j].newline) ++j;
    const float w = ClusterWidth(text, metrics, i, j);
    if (!limited || lineWidth + w <= maxWidth + fitSlack) {
      lineWidth += w;
      lineHasWord = true;
      i = j;
      continue;
    }
    if (lineHasWord) {
      // With a limit of 100, a word of 60, a space of 5 and a word of 50 make 115, so the line
      // ends before the second word. The space is still in the range and EmitLine trims it.
      EmitLine(text, metrics, lineStart, i);
      newLine(i, true);
      continue;  // the word tries again on the new line
    }
    // The word alone is wider than a line: break it between characters.
    for (size_t k = i; k < j; ++k) {
      // Reached only with a limit. Characters of 30 against a limit of 100 go three to a line, as
      // the fourth would make 120. The lineHasWord test lets a character wider than the limit take
      // a line instead of breaking forever.
      const float cw = ClusterWidth(text, metrics, k, k + 1);
      if (lineHasWord && lineWidth + cw > maxWidth + fitSlack) {
        EmitLine(text, metrics, lineStart, k);
        newLine(k, true);
      }
      if (cw > maxWidth + fitSlack) tooWideInner = true;
      lineWidth += cw;
      lineHasWord = true;
    }
    i = j;
  }
  // Runs even for empty text, so a layout has at least one line.
  EmitLine(text, metrics, lineStart, n);
  heightInner = static_cast<float>(linesInner.size()) * metrics.LineHeight();
}

}  // namespace mino
