#include <gtest/gtest.h>
#include <grp.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <random>

#include "support/SaveFiles.h"
#include "e2e/RunClimber.h"
#include "e2e/SaveFolderGame.h"
#include "save/SaveNoticeScript.h"

namespace mino {
namespace {

namespace fs = std::filesystem;

using save_files::ReadBytes;
using save_files::WriteBytes;

// The save notices' banner over every screen.
SaveNoticeScript& Notices(Harness& h) {
  return *FindInTree(&h.scene().root(), "saveNotice")->GetBehaviour<SaveNoticeScript>();
}

// What the banner says now; empty while it is hidden.
std::string BannerText(Harness& h) {
  const SaveNoticeScript& notices = Notices(h);
  return notices.banner->activeInHierarchy() ? notices.textViewer->text() : "";
}

// A launch that starts a run against alice and leaves it saved on floor 1 (and its backup made).
void LeaveARunSaved(const fs::path& folder) {
  SaveFolderGame game(folder, 2);
  RunClimber(game.h, 2).StartAgainst(VsCharacter::alice);
  ASSERT_TRUE(game.store.HasKey(SaveLoadManager::localSaveDataKey));
}

// Ways a save file stops being ours, each with the bytes it leaves in place of the save.
struct BrokenFile {
  const char* what;
  std::string (*bytes)(const std::string& sound);
};

const BrokenFile kBrokenFiles[] = {
    {"zero-length", [](const std::string&) { return std::string(); }},
    {"truncated", [](const std::string& sound) { return sound.substr(0, sound.size() / 2); }},
    {"garbage",
     [](const std::string& sound) {
       std::mt19937 random(9);
       std::string bytes(sound.size(), '\0');
       for (char& c : bytes) c = static_cast<char>(random());
       return bytes;
     }},
    {"a bit flipped in its schema version",  // would read as a newer game's file
     [](const std::string& sound) {
       std::string bytes = sound;
       bytes[62] ^= 0x08;  // SQLite's user_version, bytes 60-63
       return bytes;
     }},
    {"another program's database",
     [](const std::string&) {
       const fs::path other = fs::temp_directory_path() / ("mino-foreign-" + std::to_string(getpid()) + ".db");
       sqlite3* db = nullptr;
       sqlite3_open(other.c_str(), &db);
       sqlite3_exec(db, "PRAGMA application_id=7; CREATE TABLE kv(key, value); INSERT INTO kv VALUES('localSaveData', 1)",
                    nullptr, nullptr, nullptr);
       sqlite3_close(db);
       std::string bytes = ReadBytes(other);
       fs::remove(other);
       return bytes;
     }},
};

// A launch over a broken save: the game starts on its menu, the file is kept aside byte for byte,
// the backup's run is offered and continues, and the player reads what happened on the menu.
TEST(DamagedSave, TheGameStartsOnTheBackupAndSaysSoOnTheMenu) {
  for (const BrokenFile& broken : kBrokenFiles) {
    SCOPED_TRACE(broken.what);
    TempFolder folder("damaged");
    LeaveARunSaved(folder.path);
    const fs::path database = folder.path / SqliteSaveStore::databaseName;
    const std::string bytes = broken.bytes(ReadBytes(database));
    WriteBytes(database, bytes);

    SaveFolderGame game(folder.path, 3);
    Harness& h = game.h;
    h.Hold(RunClimber::slideSeconds);
    MenuManager& menu = *h.hub().menuManager;
    EXPECT_EQ(h.hub().stageManager->interactiveState(), InteractiveState::menu);
    EXPECT_TRUE(menu.menuObj->activeInHierarchy());
    EXPECT_EQ(BannerText(h), SqliteSaveStore::restoredNotice);

    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(folder.path)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("save-damaged-") && name.ends_with(".db")) aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), bytes);

    ASSERT_TRUE(menu.loadGameButton->button().interactable);
    EXPECT_EQ(menu.loadButtonScoreViewer->label().text(), "진행기록 : 0(1층)");
    h.Tap(Harness::WorldOf(menu.loadGameButton));
    EXPECT_EQ(h.hub().stageManager->interactiveState(), InteractiveState::mapping);
    EXPECT_EQ(menu.currentVsChar(), VsCharacter::alice);
    EXPECT_EQ(menu.mapButtonList.size(), 13u);
  }
}

// Runs `body` in a forked child and returns what it reports: "ok", "skip: why", or what failed.
std::string InChild(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t pid = LaunchChild(fds[1], [&](int out) {
    std::string report;
    try {
      report = body();
    } catch (const std::exception& e) {
      report = std::string("threw: ") + e.what();
    }
    Report(out, report);
    _exit(0);
  });
  close(fds[1]);
  std::string report;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return "the child died of signal " + std::to_string(WTERMSIG(status));
  if (!report.empty() && report.back() == '\n') report.pop_back();
  return report;
}

// The game on a folder that takes no writes: it continues the saved run and plays on, tells the
// player once that saving failed, never shows a save as done, and leaves the last good save as it
// was. `blockWrites` makes the folder refuse writes from the moment it is called.
std::string PlayOnWithoutSaving(const fs::path& folder, bool continueSaved, const std::function<bool()>& blockWrites) {
  SaveFolderGame game(folder, 4);
  Harness& h = game.h;
  RunClimber climb(h, 4);
  MenuManager& menu = climb.menu();
  h.Hold(RunClimber::slideSeconds);
  if (continueSaved) {
    if (!menu.loadGameButton->button().interactable) return "the last good save is not offered";
    if (!blockWrites()) return "skip: cannot block the writes";
    h.Tap(Harness::WorldOf(menu.loadGameButton));
  } else {
    climb.StartAgainst(VsCharacter::alice);
    game.store.failedSaves();  // the start's backup is written before the disk fills
    if (!blockWrites()) return "skip: cannot block the writes";
  }
  if (climb.stage().interactiveState() != InteractiveState::mapping) return "the run did not start";
  climb.MakeSturdy();
  const SaveLoadManager& saves = *h.hub().saveLoadManager;
  // Floor 1's save (the continue's or the next floor's) fails: told once, marked failed.
  if (!continueSaved) climb.stage().GoUpOneFloorForMapButtonInit();
  // On a full disk the save itself may land in the log's kept room and only its backup fail, on
  // the backup's own thread: wait for that try, so a slow build reads the same as a fast one.
  game.store.failedSaves();
  h.Hold(1.5f);
  if (BannerText(h) != SqliteSaveStore::saveFailedNotice) return "not told: '" + BannerText(h) + "'";
  if (!saves.saveFailedIcon->activeInHierarchy() || saves.saveDoneIcon->activeInHierarchy())
    return "the failed save was not marked failed";
  h.Tap(Harness::WorldOf(Notices(h).banner));  // read and closed
  if (!BannerText(h).empty()) return "the banner does not close when pressed";
  // The run goes on, and the next failed save is not told again.
  if (!climb.PressCurrentNode()) return "the next floor cannot be pressed";
  if (climb.CurrentKind() == MapButtonDataClass::MapButtonType::battle) {
    if (climb.PlayBattle() == ScriptedPlayer::Outcome::unfinished) return "the battle did not end";
  } else {
    climb.Skip();
  }
  game.store.failedSaves();
  h.Hold(1.5f);
  if (!BannerText(h).empty()) return "told twice";
  if (!saves.saveFailedIcon->activeInHierarchy()) return "the second failed save was not marked failed";
  return "ok";
}

TEST(DamagedSave, AReadOnlyFolderKeepsTheLastGoodSaveAndTellsOnce) {
  TempFolder folder("read-only");
  LeaveARunSaved(folder.path);
  const fs::path database = folder.path / SqliteSaveStore::databaseName;
  const std::string bytes = ReadBytes(database);
  fs::permissions(folder.path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const std::string report = InChild([&]() -> std::string {
    // Root writes anywhere: become nobody, to whom the folder is as read-only as to a player.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
      return "skip: cannot leave root";
    return PlayOnWithoutSaving(folder.path, true, [&] { return access(folder.path.c_str(), W_OK) != 0; });
  });
  if (report.starts_with("skip: ")) GTEST_SKIP() << report;
  EXPECT_EQ(report, "ok");
  EXPECT_EQ(ReadBytes(database), bytes);
}

TEST(DamagedSave, AFullDiskKeepsTheLastGoodSaveAndTellsOnce) {
  TempFolder folder("full-disk");
  const fs::path tiny = folder.path / "tiny";
  fs::create_directories(tiny);
  const std::string report = InChild([&]() -> std::string {
    // A tiny file system of our own, seen by this child only and gone with it.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", tiny.c_str(), "tmpfs", 0, "size=1m") != 0)
      return "skip: cannot mount a tmpfs here (needs root)";
    std::string lastGood;
    const std::string played = PlayOnWithoutSaving(tiny, false, [&] {
      std::FILE* filler = std::fopen((tiny / "filler").c_str(), "wb");
      if (!filler) return false;
      const std::string block(4096, 'f');
      while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
      }
      std::fclose(filler);
      return true;
    });
    if (played != "ok") return played;
    // Room again: the next launch needs no repair and continues floor 1, the last good save.
    fs::remove(tiny / "filler");
    SaveFolderGame next(tiny, 5);
    next.h.Hold(RunClimber::slideSeconds);
    if (next.store.TakeNotice()) return "the database needed repair after the full disk";
    if (!next.h.hub().menuManager->loadGameButton->button().interactable) return "the last good save is gone";
    next.h.Tap(Harness::WorldOf(next.h.hub().menuManager->loadGameButton));
    if (next.h.hub().menuManager->currentRealFloor != 1) return "the last good save changed";
    return "ok";
  });
  if (report.starts_with("skip: ")) GTEST_SKIP() << report;
  EXPECT_EQ(report, "ok");
}

}  // namespace
}  // namespace mino
