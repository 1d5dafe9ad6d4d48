/*
 * Reads and writes whole files as raw bytes, and runs SQLite's quick check over a read-only
 * connection of its own.
 */
#include "support/SaveFiles.h"

#include <sqlite3.h>

#include <fstream>
#include <iterator>

namespace mino::save_files {

// A file that cannot be opened reads as an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string QuickCheck(const std::filesystem::path& path, bool immutable) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  const std::string uri = "file:" + path.string() + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    else
      result = sqlite3_errmsg(db);
    sqlite3_finalize(s);
  }
  // Closed after a failed open too, since SQLite usually hands back a handle even then.
  sqlite3_close(db);
  return result;
}

}  // namespace mino::save_files
