#pragma once
#include <stdexcept>
#include <string>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace mino {

// Start-up cannot go on without a font that has Korean: the message names the package.
class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  static constexpr const char* installHint =
      "Install it with: sudo apt-get install -y fonts-nanum (Debian's package fonts-nanum)";
};

// Font files found on this machine.
struct FontFiles {
  std::string regular;  // Korean text
  std::string bold;     // Korean text, bold (may equal regular: bold is then synthesised)
  std::string emoji;    // colour emoji; empty when none is installed
};

// Looks the faces up through fontconfig: NanumGothic / NanumGothicBold first, else any face that
// covers Hangul; Noto Color Emoji for icons. Throws FontError when no face covers Hangul. (In the
// browser: the faces the page's data brings.)
FontFiles FindFonts();

// The open faces. Text faces change size and slant on request (cheap when they already match);
// the colour emoji face is a bitmap font with one fixed size, scaled when drawn.
class FontSet {
 public:
  static constexpr int emojiSize = 109;  // the one strike Noto Color Emoji has

  explicit FontSet(const FontFiles& files);  // throws FontError when a text face cannot be opened
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  TTF_Font* Text(bool bold, int pixels, bool italic);
  TTF_Font* emoji() const { return emojiFont; }  // null when there is none
  bool TextHas(bool bold, char32_t cp) const;
  bool EmojiHas(char32_t cp) const;

 private:
  struct Face {
    TTF_Font* font = nullptr;
    int pixels = 0;
    int style = 0;
    bool fakeBold = false;
  };
  Face regular, bold;
  TTF_Font* emojiFont = nullptr;
};

}  // namespace mino
