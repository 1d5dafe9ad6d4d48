#pragma once
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Widgets.h"
#include "engine/sdl/RichText.h"
#include "engine/sdl/TextLayout.h"

struct SDL_Surface;

namespace mino {

class FontSet;

// Draws label text into a picture: parses the rich text, wraps it to the box width, shrinks the
// size until it fits the box height, and draws each line aligned, falling back to the emoji font
// for what the text font lacks. Keeps its buffers, so only the rasterising itself allocates.
class TextRasterizer : private TextMetrics {
 public:
  static constexpr int minPixels = 6;

  explicit TextRasterizer(FontSet& fonts) : fonts(fonts) {}

  struct Request {
    std::string_view text;
    Color color;  // of untagged text; its opacity is applied when drawn, not here
    bool richText = true;
    bool bold = false;
    int pixels = 32;             // wanted font size
    float boxWidth = 0;          // <= 0: no wrapping
    float boxHeight = 0;         // <= 0: no shrinking
    Label::Align align = Label::Align::center;
  };

  // A new ARGB picture of exactly the text block (the caller frees it), or null when there is
  // nothing to draw. `usedPixels` is the font size it settled on.
  SDL_Surface* Render(const Request& request, int& usedPixels);

 private:
  float Width(std::string_view utf8, bool italic, bool emoji) override;
  bool UsesEmojiFont(char32_t cp) override;
  float LineHeight() override;
  const char* Terminated(std::string_view s);
  float EmojiScale();

  FontSet& fonts;
  RichText rich;
  TextLayout layout;
  std::string scratch;
  bool bold = false;
  int pixels = 0;
};

}  // namespace mino
