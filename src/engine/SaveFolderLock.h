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
// process ends, however it ends). Taken before anything in the folder is read or moved.
class SaveFolderLock {
 public:
  static constexpr const char* fileName = "save.lock";

  // Throws SaveFolderBusy when another process, or another lock in this one, holds the folder.
  // In a folder where the lock file can be neither made nor opened (read-only, missing) it holds
  // nothing: nothing can be written there either.
  explicit SaveFolderLock(const std::filesystem::path& folder);
  ~SaveFolderLock();
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;

  bool held() const { return fd >= 0; }

 private:
  int fd = -1;
};

}  // namespace mino
