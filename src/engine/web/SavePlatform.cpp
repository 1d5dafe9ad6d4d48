// The page's save folder is a file system in memory that the browser's IndexedDB keeps.
#include "engine/SavePlatform.h"

#include <emscripten.h>

namespace mino {

// The rollback journal, deleted when each write commits: WAL needs memory shared between the two
// connections, which the page's file system cannot share, and between writes a deleted journal
// leaves only the whole database file to copy, so each flush stores one committed state.
const char* SavePlatform::journalMode() { return "delete"; }

// The flush is one IndexedDB transaction, stored whole or not at all: a reload, a closed tab or a
// power cut loses at most the write being flushed. It runs after the frame; writes made while one
// is under way are flushed together by the next.
void SavePlatform::Flush(const std::filesystem::path& folder) {
  if (!folder.empty()) EM_ASM({ if (Module.minoFlushSaves) Module.minoFlushSaves(); });
}

// Counted by the page as each flush ends; nothing under Node, which writes the disk itself.
int SavePlatform::TakeFailedFlushes() {
  return EM_ASM_INT({
    var failed = Module.minoFailedFlushes | 0;
    Module.minoFailedFlushes = 0;
    return failed;
  });
}

}  // namespace mino
