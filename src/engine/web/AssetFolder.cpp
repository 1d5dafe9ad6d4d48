// The page's assets come in its data package, at /assets; Node reads the build's own folder from
// the disk it sees whole.
#include "engine/AssetFolder.h"

#include <emscripten.h>

namespace mino {

namespace fs = std::filesystem;

const fs::path& AssetFolder::Find() {
  static const fs::path folder = EM_ASM_INT({ return typeof window === "undefined"; }) ? fs::path(MINO_ASSET_DIR)
                                                                                        : fs::path("/assets");
  return folder;
}

}  // namespace mino
