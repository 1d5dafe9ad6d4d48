// The browser has no fontconfig: the page's data brings the faces, cut to the game's texts, in /fonts.
#include <filesystem>
#include <string>

#include "engine/sdl/FontSet.h"

namespace mino {

FontFiles FindFonts() {
  const std::filesystem::path folder = "/fonts";
  FontFiles files{(folder / "NanumGothic.ttf").string(), (folder / "NanumGothicBold.ttf").string(),
                  (folder / "NotoColorEmoji.ttf").string()};
  std::error_code ec;
  if (!std::filesystem::exists(files.regular, ec))
    throw FontError("The page's data has no Korean font (" + files.regular + "): build the site with tools/web-build");
  if (!std::filesystem::exists(files.bold, ec)) files.bold = files.regular;
  if (!std::filesystem::exists(files.emoji, ec)) files.emoji.clear();
  return files;
}

}  // namespace mino
