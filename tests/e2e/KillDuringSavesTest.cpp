#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include "support/SaveFiles.h"
#include "e2e/RunClimber.h"
#include "e2e/SaveFolderGame.h"

namespace mino {
namespace {

using save_files::QuickCheck;

// The game on the folder, continuing the saved run when there is one (else starting one against
// alice), then saving as fast as it can: each save one more point, every seventh one a floor up,
// each acknowledged save reported with its score.
void SaveForever(const std::filesystem::path& folder, int out) {
  SaveFolderGame game(folder, 31);
  Harness& h = game.h;
  RunClimber climb(h, 31);
  h.Hold(RunClimber::slideSeconds);
  MenuManager& menu = climb.menu();
  if (menu.loadGameButton->button().interactable) h.Tap(Harness::WorldOf(menu.loadGameButton));
  else climb.StartAgainst(VsCharacter::alice);
  if (climb.stage().interactiveState() != InteractiveState::mapping) return Report(out, "not on the map");
  SaveLoadManager& saves = *h.hub().saveLoadManager;
  for (int n = 1;; ++n) {
    climb.stage().setScore(climb.stage().score() + 1);
    if (n % 7 == 0 && menu.currentFloor() > 1) climb.stage().GoUpOneFloorForMapButtonInit();
    if (saves.SaveDataToLocal()) Report(out, std::to_string(climb.stage().score()));
  }
}

// The program killed (SIGKILL) again and again in the middle of saving a run, each new launch
// continuing the run the last one saved: the database always passes SQLite's check, needs no
// repair, and holds the last acknowledged run (or the one after it, acknowledged as the kill fell).
TEST(KillDuringSaves, TheDatabaseStaysSoundAndHoldsTheLastAcknowledgedRun) {
  TempFolder folder("kill-loop");
  const std::filesystem::path database = folder.path / SqliteSaveStore::databaseName;
  const std::filesystem::path backup = folder.path / SqliteSaveStore::backupName;
  std::mt19937 random(20261223);
  int acknowledged = 0;
  for (int launch = 0; launch < 40; ++launch) {
    SCOPED_TRACE("launch " + std::to_string(launch));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = LaunchChild(pipeFds[1], [&](int out) { SaveForever(folder.path, out); });
    close(pipeFds[1]);
    std::string reports, line;
    // One launch in four is killed anywhere from its start (opening the folder, continuing the run);
    // the others once they have saved, at any moment among the saves that follow. Timed from the
    // first save, not from the launch, so that a loaded machine still kills among saves.
    const bool amongSaves = launch % 4 != 0;
    if (amongSaves) {
      for (char c; read(pipeFds[0], &c, 1) == 1;) {
        reports += c;
        if (c == '\n') break;
      }
    }
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, amongSaves ? 30000 : 80000)(random)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) reports.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int lastThisLaunch = 0;
    for (size_t at = 0, end; (end = reports.find('\n', at)) != std::string::npos; at = end + 1) {
      line = reports.substr(at, end - at);
      ASSERT_NE(line, "not on the map");
      lastThisLaunch = std::stoi(line);
    }
    if (amongSaves) {
      ASSERT_GT(lastThisLaunch, 0);  // the launch reached its saves
    }
    if (lastThisLaunch > 0) {
      ASSERT_GE(lastThisLaunch, acknowledged);
      acknowledged = lastThisLaunch;
    }

    if (!std::filesystem::exists(database)) {
      ASSERT_EQ(acknowledged, 0);  // killed before the store had made its file
      continue;
    }
    ASSERT_EQ(QuickCheck(database, false), "ok");
    if (std::filesystem::exists(backup)) {
      ASSERT_EQ(QuickCheck(backup, true), "ok");
    }
    SqliteSaveStore store(folder.path);
    ASSERT_EQ(store.TakeNotice(), std::nullopt);
    const std::optional<nlohmann::json> slot = store.Load(SaveLoadManager::localSaveDataKey);
    if (!slot) {
      ASSERT_EQ(acknowledged, 0);  // killed before the run's first save
      continue;
    }
    std::string fault;
    const std::optional<LocalSaveData> run = RunRecord::Decode(*slot, fault);
    ASSERT_TRUE(run.has_value()) << fault;
    ASSERT_GE(run->score, acknowledged);
    ASSERT_LE(run->score, acknowledged + 1);
    ASSERT_EQ(run->currentRealFloor, 13 - run->currentFloor);  // floor and node saved together
    acknowledged = run->score;
  }
  RecordProperty("acknowledgedSaves", acknowledged);

  // One more launch continues the last run.
  SaveFolderGame last(folder.path, 41);
  last.h.Hold(RunClimber::slideSeconds);
  MenuManager& menu = *last.h.hub().menuManager;
  ASSERT_TRUE(menu.loadGameButton->button().interactable);
  last.h.Tap(Harness::WorldOf(menu.loadGameButton));
  EXPECT_EQ(last.h.hub().stageManager->score(), acknowledged);
}

}  // namespace
}  // namespace mino
