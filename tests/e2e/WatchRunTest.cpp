#include <gtest/gtest.h>

#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "bot/AutoplaySession.h"
#include "bot/BotPlayer.h"
#include "bot/GameStateDump.h"
#include "bot/RunPlayer.h"
#include "core/TotalManager.h"
#include "engine/MemorySaveStore.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "run/MenuManager.h"
#include "run/SettingsManager.h"
#include "scene/MenuScreenBuilder.h"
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

// The whole game state but the scene's frame count (a watched game counts its own frames).
nlohmann::ordered_json StateOf(GameScene& game) {
  nlohmann::ordered_json state = GameStateDump::Of(game);
  state.erase("frame");
  return state;
}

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

// Runs played one after another in one scene, each watched again from its page: a later run
// ends in the very state it ended in too, though the runs before it left the scene's pools,
// counters and item weights used, and the watch plays it in a game of its own.
TEST(WatchRun, EveryRunOfASessionIsWatchedToTheStateItEndedIn) {
  Harness h(7);
  h.Step();
  const VsCharacter opponents[] = {VsCharacter::betty, VsCharacter::infi, VsCharacter::alice};
  std::vector<nlohmann::ordered_json> ends;  // the state after the frame each run was kept in
  for (uint32_t i = 0; i < std::size(opponents); ++i) {
    BotPlayer bot(h.game(), 20 + i);
    bot.onFrame = [&] {
      if (h.save.history.size() > ends.size()) ends.push_back(StateOf(h.game()));
    };
    RunPlayer run(h.game(), bot, opponents[i]);
    ASSERT_NE(run.PlayRun(AutoplaySession::maxFramesPerGame, BotPlayer::defaultStallFrames), RunPlayer::Outcome::unfinished)
        << run.stallReport;
  }
  ASSERT_EQ(ends.size(), std::size(opponents));
  const RecordsScreens& records = h.game().records();
  RunWatch& watch = *records.watch;
  records.history->Open();
  h.Step();
  for (size_t i = 0; i < ends.size(); ++i) {
    records.history->OpenEntry(ends.size() - 1 - i);  // newest first
    h.Step();
    h.Tap(Harness::WorldOf(records.runDetail->watchButton));
    ASSERT_NE(watch.watched(), nullptr) << "run " << i;
    h.Tap(Harness::WorldOf(watch.speedButton));
    h.Tap(Harness::WorldOf(watch.speedButton));
    ASSERT_TRUE(h.RunUntil([&] { return watch.isOver(); }, 60 * 60 * 60, "the watch's end"));
    EXPECT_EQ(StateLine(watch), RunWatch::sameEndLine) << "run " << i;
    EXPECT_EQ(StateOf(*watch.watched()), ends[i]) << "run " << i;
    h.Tap(Harness::WorldOf(watch.backButton));
    records.runDetail->Back();
    h.Step();
  }
}

// At 4x a frame takes four steps, and a press is taken in the first of them: a run started by
// one goes on with three steps of that frame. A run left on its map for another is watched to
// the press that left it, which the watched game takes as the run did, and ends where it was left.
TEST(WatchRun, ARunLeftForAnotherAt4xIsWatchedToWhereItWasLeft) {
  Harness h(5);
  h.hub().settingsManager->OnSpeedSelected(4);
  h.Hold(1);
  const MenuScreen& menu = h.game().menuScreen();
  auto tapSettled = [&h](const Node* button) {
    h.Hold(1);  // pages and the map slide in first
    h.Tap(Harness::WorldOf(button));
  };
  tapSettled(menu.vsButton);
  tapSettled(menu.vsStartButtons[0]);  // alice
  ASSERT_EQ(h.hub().stageManager->interactiveState(), InteractiveState::mapping);
  tapSettled(h.hub().stageManager->mapObjWithInventory->Find("menuButton"));
  tapSettled(menu.startButton);  // the endless climb, asked first: the run left is still saved
  tapSettled(menu.confirmYesButton);
  ASSERT_EQ(h.save.history.size(), 1u) << "the run left behind is kept";
  const nlohmann::ordered_json left = StateOf(h.game());

  const RecordsScreens& records = h.game().records();
  RunWatch& watch = *records.watch;
  records.history->Open();
  h.Step();
  records.history->OpenEntry(0);
  records.runDetail->Watch();  // its button, under the new run's map
  ASSERT_TRUE(h.RunUntil([&] { return watch.isOver(); }, 60 * 60, "the watch's end"));
  EXPECT_EQ(StateLine(watch), RunWatch::sameEndLine);
  EXPECT_EQ(StateOf(*watch.watched()), left);
}

// A quick double tap on the start button gives the run's frames a press the start's frame has
// not taken yet: the tape starts with it, after the pointer's place, so the watch presses too.
TEST(WatchRun, ATapeBeginsWithThePointerAsTheStartLeftIt) {
  Harness h(3);
  h.Hold(1);  // the menu's page has slid in
  Input& input = h.scene().input;
  const Vec2 start = h.scene().camera.WorldToScreen(Harness::WorldOf(h.game().menuScreen().startButton));
  const Vec2 next{300, 900};
  for (const Input::PointerEvent& e : {Input::PointerEvent{Input::PointerEvent::Kind::down, start},
                                       Input::PointerEvent{Input::PointerEvent::Kind::up, start},
                                       Input::PointerEvent{Input::PointerEvent::Kind::down, next},
                                       Input::PointerEvent{Input::PointerEvent::Kind::up, next}})
    input.Push(e);
  h.Step(2);  // the press, then the release that starts the run
  SaveLoadManager& saves = *h.hub().saveLoadManager;
  ASSERT_TRUE(saves.recorder->isRecording());
  std::string error;
  const std::optional<RunTape> tape = RunTape::Unpack(saves.recorder->Finish(), error);
  ASSERT_TRUE(tape) << error;
  ASSERT_GE(tape->entries.size(), 3u);
  using Kind = Input::PointerEvent::Kind;
  const std::pair<Kind, Vec2> expected[] = {{Kind::move, start}, {Kind::down, next}, {Kind::up, next}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(tape->entries[i].frame, 0) << i;
    EXPECT_EQ(tape->entries[i].event.kind, expected[i].first) << i;
    EXPECT_EQ(tape->entries[i].event.screen.x, expected[i].second.x) << i;
    EXPECT_EQ(tape->entries[i].event.screen.y, expected[i].second.y) << i;
  }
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
