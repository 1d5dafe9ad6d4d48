#include "engine/AssetFolder.h"

#include <system_error>

namespace mino {

namespace fs = std::filesystem;

namespace {
// The running program's own folder, or empty when the system cannot tell.
fs::path ProgramDir() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self.parent_path();
}
}  // namespace

fs::path AssetFolder::Resolve(const fs::path& programDir, const fs::path& relative, const fs::path& fallback) {
  if (programDir.empty()) return fallback;
  std::error_code ec;
  const fs::path beside = (programDir / relative).lexically_normal();
  // An installed folder is the one, whole or not: a file missing there is reported by whoever reads
  // it, never quietly taken from the source tree the program happened to be built from.
  if (fs::is_directory(beside, ec)) return beside;
  return fallback;
}

const fs::path& AssetFolder::Find() {
  static const fs::path folder = Resolve(ProgramDir(), MINO_ASSET_RELATIVE, MINO_ASSET_DIR);
  return folder;
}

}  // namespace mino
