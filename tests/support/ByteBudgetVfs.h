#pragma once
#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

namespace mino {

// A small disk for SQLite: while this object lives, every database SQLite opens goes through a
// file layer that refuses (SQLITE_FULL, as a full disk does) any write that would take the files
// of `folder` together past `budget` bytes. The files are counted as they lie on disk, whoever
// made them, so a backup renamed into place counts as much as a log SQLite grows. The default
// layer is the default again afterwards.
class ByteBudgetVfs {
 public:
  ByteBudgetVfs(std::filesystem::path folder, int64_t budget);
  ~ByteBudgetVfs();
  ByteBudgetVfs(const ByteBudgetVfs&) = delete;
  ByteBudgetVfs& operator=(const ByteBudgetVfs&) = delete;

  // The bytes the folder's files take now.
  int64_t FolderBytes() const;

  std::atomic<int64_t> budget;
  std::atomic<int> refused{0};  // writes turned away so far

  // The file SQLite holds: ours, with the real one right behind it.
  struct File;

 private:
  static sqlite3_vfs* RealVfs(sqlite3_vfs* v);
  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
  static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset);

  std::filesystem::path folder;
  sqlite3_vfs* real = nullptr;
  sqlite3_vfs vfs{};
  static const sqlite3_io_methods methods;
};

}  // namespace mino
