#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>

namespace mino {

// Another copy of the program holds the save folder: its files are not shared.
class SaveFolderBusy : public std::runtime_error {
 public:
  explicit SaveFolderBusy(const std::filesystem::path& folder);
};

// An exclusive lock on a save folder, held for the object's life (the kernel lets it go when the
// process ends, however it ends). Taken before anything in the folder is read or moved. The lock
// is on the folder itself, so it needs no file of its own: a read-only folder is held as surely.
class SaveFolderLock {
 public:
  // Throws SaveFolderBusy when another process, or another lock in this one, holds the folder.
  // A folder that cannot be opened (missing, not ours to read) holds nothing: nothing can be
  // read or written there either.
  explicit SaveFolderLock(const std::filesystem::path& folder);
  ~SaveFolderLock();
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;

  bool held() const { return fd >= 0; }

 private:
  int fd = -1;
};

}  // namespace mino
