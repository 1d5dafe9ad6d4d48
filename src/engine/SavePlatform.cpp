#include "engine/SavePlatform.h"

namespace mino {

// A write-ahead log: a write costs one sync, and the backup's reader never blocks the game.
const char* SavePlatform::journalMode() { return "wal"; }

void SavePlatform::Flush(const std::filesystem::path&) {}

int SavePlatform::TakeFailedFlushes() { return 0; }

}  // namespace mino
