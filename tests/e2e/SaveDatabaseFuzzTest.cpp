#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/SaveFiles.h"
#include "scene/BattleInvariants.h"
#include "e2e/RunClimber.h"
#include "e2e/SaveFolderGame.h"
#include "support/FuzzBudget.h"

namespace mino {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using save_files::ReadBytes;
using save_files::WriteBytes;

// A save folder as a real game leaves it: a run against alice saved, and its backup.
struct SoundFolder {
  std::string database, backup;
  json run;
};

const SoundFolder& Sound() {
  static const SoundFolder sound = [] {
    SoundFolder s;
    TempFolder folder("db-fuzz-source");
    {
      SaveFolderGame game(folder.path, 21);
      RunClimber(game.h, 21).StartAgainst(VsCharacter::alice);
      s.run = game.store.Load(SaveLoadManager::localSaveDataKey).value();
    }
    s.database = ReadBytes(folder.path / SqliteSaveStore::databaseName);
    s.backup = ReadBytes(folder.path / SqliteSaveStore::backupName);
    return s;
  }();
  return sound;
}

// Damage of the kinds disks and interrupted copies do, to a database's bytes.
class ByteDamage {
 public:
  explicit ByteDamage(uint64_t seed) : random(seed) {}
  size_t Below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random); }
  bool OneIn(size_t n) { return Below(n) == 0; }

  std::string Damage(std::string bytes) {
    constexpr size_t page = 4096;
    const size_t pages = std::max<size_t>(1, bytes.size() / page);
    switch (Below(7)) {
      case 0:  // bits flipped, often in the header that says what the file is
        for (size_t n = 1 + Below(16); n > 0 && !bytes.empty(); --n)
          bytes[OneIn(2) ? Below(std::min<size_t>(100, bytes.size())) : Below(bytes.size())] ^=
              static_cast<char>(1u << Below(8));
        break;
      case 1: bytes.resize(OneIn(2) ? Below(pages) * page : Below(bytes.size())); break;  // cut short
      case 2: {  // a page zeroed or filled with noise
        const size_t at = Below(pages) * page;
        const bool noise = OneIn(2);
        for (size_t i = at; i < std::min(bytes.size(), at + page); ++i) bytes[i] = noise ? static_cast<char>(random()) : 0;
        break;
      }
      case 3: {  // a page written where another belongs
        const size_t from = Below(pages) * page, to = Below(pages) * page;
        if (from + page <= bytes.size() && to + page <= bytes.size()) bytes.replace(to, page, bytes.substr(from, page));
        break;
      }
      case 4: bytes += std::string(Below(3 * page), static_cast<char>(random())); break;  // trailing junk
      case 5:  // a run of bytes somewhere overwritten
        for (size_t at = Below(bytes.size()), n = Below(64); n > 0 && at < bytes.size(); --n, ++at)
          bytes[at] = static_cast<char>(random());
        break;
      default: bytes.assign(Below(2 * page), static_cast<char>(random())); break;  // not a database at all
    }
    return bytes;
  }

 private:
  std::mt19937_64 random;
};

// Whether some file in `folder` holds exactly `bytes`.
bool KeptSomewhere(const fs::path& folder, const std::string& bytes) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && entry.file_size() == bytes.size() && ReadBytes(entry.path()) == bytes) return true;
  return false;
}

// The folder's files and sizes, for a failure's message.
std::string Listing(const fs::path& folder) {
  std::string list;
  for (const auto& entry : fs::directory_iterator(folder))
    list += " " + entry.path().filename().string() + "(" + std::to_string(entry.is_regular_file() ? entry.file_size() : 0) + ")";
  return list;
}

// Damaged save folders opened by the store and then by the game: a database that is not sound is
// set aside byte for byte and the backup restored when it is sound (or a fresh start made), one
// that is sound opens as it is; either way nothing is deleted, saves work afterwards, the next
// launch needs no repair, and the game reaches its menu without breaking an invariant.
TEST(SaveDatabaseFuzz, ADamagedFolderIsSetAsideAndRestoredNeverLost) {
  const SoundFolder& sound = Sound();
  TempFolder root("db-fuzz");
  FuzzBudget budget(4.0, 1);
  long restored = 0, fresh = 0, opened = 0;
  for (uint64_t seed; budget.Next(seed);) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ByteDamage damage(seed);
    const fs::path folder = root.path / std::to_string(seed);
    fs::create_directories(folder);
    const std::string database = damage.Damage(sound.database);
    const bool hasBackup = !damage.OneIn(5);
    const bool backupDamaged = hasBackup && damage.OneIn(4);
    const std::string backup = backupDamaged ? damage.Damage(sound.backup) : sound.backup;
    const bool hasWal = damage.OneIn(5);
    const std::string wal = damage.OneIn(2) ? damage.Damage(sound.database) : std::string(1 + damage.Below(5000), '\x5a');
    WriteBytes(folder / SqliteSaveStore::databaseName, database);
    if (hasBackup) WriteBytes(folder / SqliteSaveStore::backupName, backup);
    if (hasWal) WriteBytes(folder / (std::string(SqliteSaveStore::databaseName) + "-wal"), wal);

    {
      SqliteSaveStore store(folder);
      std::vector<std::string> notices;
      while (auto n = store.TakeNotice()) notices.push_back(*n);
      ASSERT_LE(notices.size(), 1u);
      const std::string notice = notices.empty() ? "" : notices[0];
      ASSERT_TRUE(notice.empty() || notice == SqliteSaveStore::restoredNotice ||
                  notice == SqliteSaveStore::freshStartNotice)
          << notice;
      if (notice.empty()) {
        ++opened;
      } else {
        // Set aside, byte for byte, with what lay beside it.
        ASSERT_TRUE(KeptSomewhere(folder, database)) << Listing(folder);
        if (hasWal) ASSERT_TRUE(KeptSomewhere(folder, wal)) << "wal of " << wal.size() << ":" << Listing(folder);
        ++(notice == SqliteSaveStore::restoredNotice ? restored : fresh);
      }
      if (hasBackup) ASSERT_TRUE(KeptSomewhere(folder, backup)) << Listing(folder);
      if (!notice.empty() && hasBackup && !backupDamaged) {
        ASSERT_EQ(notice, SqliteSaveStore::restoredNotice);
        ASSERT_EQ(store.Load(SaveLoadManager::localSaveDataKey), sound.run);
      }
      (void)store.Load(SaveLoadManager::localSaveDataKey);
      ASSERT_TRUE(store.Save("fuzzProbe", json{{"seed", seed}})) << "notice \"" << notice << "\":" << Listing(folder);
      ASSERT_EQ(store.Load("fuzzProbe"), (json{{"seed", seed}}));
    }
    {
      // The repaired folder stays repaired: the next launch opens it as it is.
      SaveFolderGame game(folder, seed);
      ASSERT_EQ(game.store.TakeNotice(), std::nullopt);
      ASSERT_EQ(game.store.Load("fuzzProbe"), (json{{"seed", seed}}));
      game.h.Hold(RunClimber::slideSeconds);
      ASSERT_EQ(game.h.hub().stageManager->interactiveState(), InteractiveState::menu);
      ASSERT_EQ(BattleInvariants::Check(game.h.hub()), "");
      MenuManager& menu = *game.h.hub().menuManager;
      if (menu.loadGameButton->button().interactable) {
        game.h.Tap(Harness::WorldOf(menu.loadGameButton));
        ASSERT_EQ(game.h.hub().stageManager->interactiveState(), InteractiveState::mapping);
        ASSERT_EQ(BattleInvariants::Check(game.h.hub()), "");
      }
    }
    fs::remove_all(folder);
  }
  std::cout << "database fuzz: " << budget.cases() << " cases, " << restored << " restored, " << fresh
            << " fresh starts, " << opened << " opened sound\n";
}

}  // namespace
}  // namespace mino
