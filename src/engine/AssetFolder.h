#pragma once
#include <filesystem>

namespace mino {

// Where the game's assets are. An installed program finds them beside itself, at the same place
// relative to its own folder as the install put them (../share/minodungeon/assets); a program run
// from its build folder falls back to the source tree it was built from.
class AssetFolder {
 public:
  // The folder for this program, found once.
  static const std::filesystem::path& Find();
  // The rule itself: `programDir / relative` when that folder exists, else `fallback`.
  static std::filesystem::path Resolve(const std::filesystem::path& programDir, const std::filesystem::path& relative,
                                       const std::filesystem::path& fallback);
};

}  // namespace mino
