/*
 * Holds a save folder through a non-blocking flock on the folder's own descriptor, which the lock
 * object keeps open until its destructor closes it.
 */
#include "engine/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace mino {

SaveFolderBusy::SaveFolderBusy(const std::filesystem::path& folder)
    : std::runtime_error("another copy of the game is already using the save folder " + folder.string() +
                         " (미노 던전이 이미 실행 중입니다). Close it first, or start this one with "
                         "--save-dir and another folder.") {}

SaveFolderLock::SaveFolderLock(const std::filesystem::path& folder) {
  if (folder.empty()) return;
  // Close-on-exec: a started helper program must not keep the folder locked after we end.
  fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return;
  // Saved first because close may overwrite errno; closed here because a constructor that throws
  // never runs its destructor.
  const int error = errno;
  close(fd);
  fd = -1;
  // Any other flock failure returns normally with held() false.
  if (error == EWOULDBLOCK) throw SaveFolderBusy(folder);
}

SaveFolderLock::~SaveFolderLock() {
  if (fd >= 0) close(fd);
}

}  // namespace mino
