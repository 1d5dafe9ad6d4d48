/*
 * This puts a layer between SQLite and its default file system, passing calls on to the real one
 * and stepping in only at writes. Open places the real file behind ours and notes whether it lies
 * directly in the watched folder. Write then compares the growth of such a file with the folder's
 * present size and the budget. The constructor makes the layer SQLite's default and the destructor
 * restores the previous one, so databases to be limited must be opened between the two.
 */
#include "support/ByteBudgetVfs.h"

#include <system_error>

namespace mino {

namespace fs = std::filesystem;

// SQLite knows a file only by its sqlite3_file pointer, which is cast back to File. So base must
// stay the first member.
struct ByteBudgetVfs::File {
  sqlite3_file base;
  sqlite3_file* real;
  ByteBudgetVfs* owner;
  bool counted;  // one of the folder's files
};

namespace {

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<ByteBudgetVfs::File*>(file)->real; }
const sqlite3_io_methods& M(sqlite3_file* file) { return *Real(file)->pMethods; }

}  // namespace

// The layer SQLite would have used, behind ours.
sqlite3_vfs* ByteBudgetVfs::RealVfs(sqlite3_vfs* v) { return static_cast<ByteBudgetVfs*>(v->pAppData)->real; }

// The table announces version 3, so SQLite may call the shared memory and fetch entries whatever
// the real file supports. Entries that forward to newer methods therefore check the real file's
// version first.
const sqlite3_io_methods ByteBudgetVfs::methods = {
    3,
    [](sqlite3_file* f) { return M(f).xClose(Real(f)); },
    [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) { return M(f).xRead(Real(f), data, amount, offset); },
    &ByteBudgetVfs::Write,
    [](sqlite3_file* f, sqlite3_int64 size) { return M(f).xTruncate(Real(f), size); },
    [](sqlite3_file* f, int flags) { return M(f).xSync(Real(f), flags); },
    [](sqlite3_file* f, sqlite3_int64* size) { return M(f).xFileSize(Real(f), size); },
    [](sqlite3_file* f, int lock) { return M(f).xLock(Real(f), lock); },
    [](sqlite3_file* f, int lock) { return M(f).xUnlock(Real(f), lock); },
    [](sqlite3_file* f, int* out) { return M(f).xCheckReservedLock(Real(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return M(f).xFileControl(Real(f), op, arg); },
    [](sqlite3_file* f) { return M(f).xSectorSize(Real(f)); },
    [](sqlite3_file* f) { return M(f).xDeviceCharacteristics(Real(f)); },
    [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
      // Shared memory methods exist from version 2 on. With an older real file the mapping is
      // reported as failed rather than called through a missing pointer.
      return M(f).iVersion >= 2 ? M(f).xShmMap(Real(f), page, size, extend, out) : SQLITE_IOERR_SHMMAP;
    },
    [](sqlite3_file* f, int offset, int n, int flags) { return M(f).xShmLock(Real(f), offset, n, flags); },
    [](sqlite3_file* f) { M(f).xShmBarrier(Real(f)); },
    [](sqlite3_file* f, int deleteFlag) { return M(f).iVersion >= 2 ? M(f).xShmUnmap(Real(f), deleteFlag) : SQLITE_OK; },
    [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
      // A null page together with SQLITE_OK tells SQLite that no mapping is available, and it
      // reads through xRead instead.
      if (M(f).iVersion < 3) {
        *out = nullptr;
        return SQLITE_OK;
      }
      return M(f).xFetch(Real(f), offset, amount, out);
    },
    [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
      return M(f).iVersion >= 3 ? M(f).xUnfetch(Real(f), offset, page) : SQLITE_OK;
    },
};

// The real layer is looked up before ours is registered; afterwards the default would be this
// object, and calls would go round in circles. The folder is made canonical so that it can be
// compared with the parent of each opened path.
ByteBudgetVfs::ByteBudgetVfs(fs::path folderGiven, int64_t budgetGiven)
    : budget(budgetGiven), folder(fs::weakly_canonical(folderGiven)), real(sqlite3_vfs_find(nullptr)) {
  vfs.iVersion = 2;
  // SQLite allocates this many bytes per open file, so it must cover our File and the real layer's
  // own structure after it.
  vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
  vfs.mxPathname = real->mxPathname;
  vfs.zName = "mino-byte-budget";
  vfs.pAppData = this;
  vfs.xOpen = &ByteBudgetVfs::Open;
  vfs.xDelete = [](sqlite3_vfs* v, const char* name, int sync) { return RealVfs(v)->xDelete(RealVfs(v), name, sync); };
  vfs.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
    return RealVfs(v)->xAccess(RealVfs(v), name, flags, out);
  };
  vfs.xFullPathname = [](sqlite3_vfs* v, const char* name, int n, char* out) {
    return RealVfs(v)->xFullPathname(RealVfs(v), name, n, out);
  };
  vfs.xDlOpen = [](sqlite3_vfs* v, const char* name) { return RealVfs(v)->xDlOpen(RealVfs(v), name); };
  vfs.xDlError = [](sqlite3_vfs* v, int n, char* out) { RealVfs(v)->xDlError(RealVfs(v), n, out); };
  vfs.xDlSym = [](sqlite3_vfs* v, void* handle, const char* name) { return RealVfs(v)->xDlSym(RealVfs(v), handle, name); };
  vfs.xDlClose = [](sqlite3_vfs* v, void* handle) { RealVfs(v)->xDlClose(RealVfs(v), handle); };
  vfs.xRandomness = [](sqlite3_vfs* v, int n, char* out) { return RealVfs(v)->xRandomness(RealVfs(v), n, out); };
  vfs.xSleep = [](sqlite3_vfs* v, int micros) { return RealVfs(v)->xSleep(RealVfs(v), micros); };
  vfs.xCurrentTime = [](sqlite3_vfs* v, double* out) { return RealVfs(v)->xCurrentTime(RealVfs(v), out); };
  vfs.xGetLastError = [](sqlite3_vfs* v, int n, char* out) { return RealVfs(v)->xGetLastError(RealVfs(v), n, out); };
  vfs.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* out) { return RealVfs(v)->xCurrentTimeInt64(RealVfs(v), out); };
  sqlite3_vfs_register(&vfs, 1);
}

// Connections opened through this layer must be closed by now, since their files and SQLite itself
// still point at this object.
ByteBudgetVfs::~ByteBudgetVfs() {
  sqlite3_vfs_unregister(&vfs);
  sqlite3_vfs_register(real, 1);  // unregistering leaves some other layer the default
}

// Only regular files directly in the folder count, not those in subfolders. A folder that cannot
// be opened gives 0, and a file whose size cannot be read adds nothing.
int64_t ByteBudgetVfs::FolderBytes() const {
  int64_t total = 0;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const uintmax_t size = entry.is_regular_file(ec) ? entry.file_size(ec) : 0;
    if (!ec) total += static_cast<int64_t>(size);
  }
  return total;
}

int ByteBudgetVfs::Open(sqlite3_vfs* v, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  File& ours = *reinterpret_cast<File*>(file);
  // The real file starts in the bytes just past ours, the room szOsFile reserved.
  ours.real = reinterpret_cast<sqlite3_file*>(&ours + 1);
  ours.owner = static_cast<ByteBudgetVfs*>(v->pAppData);
  ours.counted = false;
  const int rc = RealVfs(v)->xOpen(RealVfs(v), name, ours.real, flags, outFlags);
  // SQLite passes a null name for temporary files. Those stay uncounted, so their writes are not
  // limited.
  if (name) {
    std::error_code ec;
    ours.counted = fs::weakly_canonical(fs::path(name), ec).parent_path() == ours.owner->folder;
  }
  // SQLite closes a file that failed to open only when it has methods.
  ours.base.pMethods = ours.real->pMethods ? &methods : nullptr;
  return rc;
}

// A refused write never reaches the real file, so nothing is written in part. A file outside the
// folder skips the check altogether.
int ByteBudgetVfs::Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  const File& ours = *reinterpret_cast<File*>(file);
  if (ours.counted) {
    sqlite3_int64 size = 0;
    M(file).xFileSize(Real(file), &size);
    // Only bytes past the present end count. For a file of 4096 bytes, writing 4096 at offset 4096
    // grows it by 4096, while the same write at offset 0 grows it by 0 and passes even when the
    // budget is used up. Growth that lands exactly on the budget is allowed.
    const int64_t growth = offset + amount - size;
    if (growth > 0 && ours.owner->FolderBytes() + growth > ours.owner->budget) {
      ++ours.owner->refused;
      return SQLITE_FULL;
    }
  }
  return M(file).xWrite(Real(file), data, amount, offset);
}

}  // namespace mino
