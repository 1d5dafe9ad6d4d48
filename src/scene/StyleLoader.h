#pragma once
#include <filesystem>

#include "core/Style.h"

namespace mino {

// Reads and checks the style file. Every field is required: a missing or malformed one throws
// ContentError naming the file and the field's path ("palette.panel", "type.small"), so a broken
// style stops the start the way a broken catalogue does.
class StyleLoader {
 public:
  static Style Load(const std::filesystem::path& file);
  // The style shipped with the game (assets/style.json of the source tree).
  static std::filesystem::path DefaultFile();
};

}  // namespace mino
