#include <gtest/gtest.h>

#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "bot/AutoplaySession.h"
#include "bot/BotPlayer.h"
#include "bot/RunPlayer.h"
#include "core/TotalManager.h"
#include "engine/MemorySaveStore.h"
#include "engine/Node.h"
#include "run/MenuManager.h"
#include "save/HistoryPanelScript.h"
#include "save/RunDetailPanelScript.h"
#include "save/RunJournal.h"
#include "save/RunTapeRecorder.h"
#include "save/SaveLoadManager.h"
#include "save/RunHistoryBook.h"
#include "scene/RunWatch.h"
#include "support/Harness.h"

namespace mino {
namespace {

const std::string& StateLine(const RunWatch& watch) { return watch.stateTextViewer->label().text(); }

// A run played by the pointer to its end, watched again from its page at 4x, ends where the
// run itself ended, and the player's save is as it was.
TEST(WatchRun, AWatchedRunEndsInTheStateTheRunEndedIn) {
  Harness h(11);
  h.Step();
  BotPlayer bot(h.game(), 11);
  RunPlayer run(h.game(), bot, VsCharacter::betty);
  ASSERT_NE(run.PlayRun(AutoplaySession::maxFramesPerGame, BotPlayer::defaultStallFrames), RunPlayer::Outcome::unfinished)
      << run.stallReport;
  const auto saveBefore = h.save.values;
  const RecordsScreens& records = h.game().records();
  RunWatch& watch = *records.watch;
  records.history->Open();
  h.Step();
  ASSERT_EQ(records.history->entries().size(), 1u);
  {
    records.history->OpenEntry(0);
    h.Step();
    const RunHistoryEntry entry = records.runDetail->entry();
    ASSERT_TRUE(entry.hasTape);
    ASSERT_GT(entry.floor, 1) << "a run of a few floors";
    h.Tap(Harness::WorldOf(records.runDetail->watchButton));
    ASSERT_TRUE(watch.isOpen());
    ASSERT_NE(watch.watched(), nullptr);
    h.Tap(Harness::WorldOf(watch.speedButton));
    h.Tap(Harness::WorldOf(watch.speedButton));
    EXPECT_EQ(watch.speed(), 4);
    ASSERT_TRUE(h.RunUntil([&] { return watch.isOver(); }, 60 * 60 * 60, "the watch's end"));
    TotalManager& watched = watch.watched()->hub();
    EXPECT_EQ(watched.stageManager->score(), entry.score);
    EXPECT_EQ(watched.menuManager->currentRealFloor, entry.floor);
    EXPECT_EQ(watched.statusManager->lv(), entry.level);
    EXPECT_EQ(StateLine(watch), RunWatch::sameEndLine);
    h.Tap(Harness::WorldOf(watch.backButton));
    EXPECT_FALSE(watch.isOpen());
    EXPECT_EQ(watch.watched(), nullptr);
    EXPECT_TRUE(records.runDetail->panel->activeInHierarchy());
    EXPECT_EQ(TotalManager::instance, &h.hub());
  }
  EXPECT_EQ(h.save.values, saveBefore);
}

// A tape kept by other content, or a damaged one, is refused with its line: nothing is played.
TEST(WatchRun, ATapeOfOtherContentOrDamagedIsRefused) {
  Harness h(3);
  h.Step();
  MenuManager& menu = *h.hub().menuManager;
  menu.OnGameStartButtonClick(VsCharacter::alice);
  h.Step(30);
  SaveLoadManager& saves = *h.hub().saveLoadManager;
  const std::string tape = saves.recorder->Finish();
  ASSERT_FALSE(tape.empty());
  RunHistoryEntry entry = saves.journal->entry();
  entry.hasTape = true;  // as its history row will say
  RunWatch& watch = *h.game().records().watch;

  struct Case {
    const char* what;
    std::string contentVersion, tape;
    const char* line;
  };
  const Case cases[] = {
      {"played", entry.contentVersion, tape, RunWatch::playingLine},
      {"older content", "0.0.1+0000000000000000", tape, RunWatch::otherVersionLine},
      {"damaged", entry.contentVersion, tape.substr(0, tape.size() / 2), RunWatch::damagedLine},
      {"none kept", entry.contentVersion, "", RunWatch::noTapeLine},
  };
  for (const Case& c : cases) {
    entry.contentVersion = c.contentVersion;
    watch.Watch(entry, c.tape);
    EXPECT_EQ(StateLine(watch), c.line) << c.what;
    EXPECT_EQ(watch.watched() != nullptr, c.line == RunWatch::playingLine) << c.what;
    watch.Back();
  }
}

}  // namespace
}  // namespace mino
