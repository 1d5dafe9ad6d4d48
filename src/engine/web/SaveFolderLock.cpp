// One tab of the game at a time may hold the saves: the page takes the browser's lock for them
// (Web Locks) before the program starts, and a tab that finds it held is refused as a second copy
// is on the desktop.
#include "engine/SaveFolderLock.h"

#include <emscripten.h>

namespace mino {

SaveFolderBusy::SaveFolderBusy(const std::filesystem::path& folder)
    : std::runtime_error("another tab of the game is already using its saves in " + folder.string() +
                         " (미노 던전이 다른 탭에서 이미 실행 중입니다). Close it first.") {}

SaveFolderLock::SaveFolderLock(const std::filesystem::path& folder) {
  if (folder.empty()) return;
  if (EM_ASM_INT({ return Module.minoSavesHeldElsewhere ? 1 : 0; })) {
    EM_ASM({ if (Module.minoRefuseSecondTab) Module.minoRefuseSecondTab(); });
    throw SaveFolderBusy(folder);
  }
  fd = 0;  // held by the page for as long as it is open
}

SaveFolderLock::~SaveFolderLock() = default;

}  // namespace mino
