#pragma once
#include <filesystem>
#include <string>

// What the save tests do to a save folder's files from outside the game, as another program would.
namespace mino::save_files {

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// "ok" when the database at `path` passes SQLite's own check, read without changing anything.
// `immutable` reads the main file alone; otherwise its WAL is applied, as the game would open it.
std::string QuickCheck(const std::filesystem::path& path, bool immutable = true);

}  // namespace mino::save_files
