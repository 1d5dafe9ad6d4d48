#pragma once
#include <filesystem>

namespace mino {

// What the save store leaves to the platform it runs on: how SQLite journals a write, and what
// makes a finished write last beyond the program (nothing more on a desktop's disk, where SQLite
// syncs it itself; a flush to the browser's storage in a page).
class SavePlatform {
 public:
  // A journal_mode pragma value, in SQLite's lower case ("wal").
  static const char* journalMode();
  // Called after every write that reached the save folder, and once it is opened.
  static void Flush(const std::filesystem::path& folder);
  // Flushes that failed since last asked, each of which may have carried several writes: those
  // writes will not last, though they reached the folder. Cheap enough to ask every frame.
  static int TakeFailedFlushes();
};

}  // namespace mino
