/*
 * Plays and seeds runs and checks that what is stored about them afterwards, the history, its
 * statistics and the compendium, agrees with independent evidence. The largest test lets an
 * autoplay session write a save folder, its report lines and an event log, then reopens the folder
 * and compares the three; small helpers turn the log into sets of names for that. The remaining
 * tests drive the game through the harness on an in-memory store: one drops a run for a new start,
 * one fills the history by hand to scroll and open it, one gives the compendium a short list of
 * met entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "bot/AutoplaySession.h"
#include "core/EnumNames.h"
#include "core/TotalManager.h"
#include "engine/MemorySaveStore.h"
#include "engine/SaveChange.h"
#include "run/MenuManager.h"
#include "engine/Node.h"
#include "engine/SqliteSaveStore.h"
#include "save/CompendiumBook.h"
#include "save/CompendiumPanelScript.h"
#include "save/HistoryPanelScript.h"
#include "save/RunDetailPanelScript.h"
#include "save/RunHistoryBook.h"
#include "save/RunHistoryRecord.h"
#include "save/SaveLoadManager.h"
#include "save/StatsPanelScript.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

namespace mino {
namespace {

// Reads one JSON value from each line and keeps their order, which the history test relies on to
// pair lines with runs. A blank or malformed line makes parse throw, so a damaged report or log
// fails the test instead of being passed over.
std::vector<nlohmann::json> JsonLines(std::istream& in) {
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

using Names = std::set<std::string>;

// What the event log says the runs met: the tokens that came onto the field, and the specials,
// skills and artifacts dealt, offered or taken.
struct Met {
  // Sets, because the same name turns up in many events and counts once, and because their sorted
  // order is what Within needs.
  Names tokens, specials, skills, artifacts;
};

// Goes through the events once and files each name under its kind. An event of another sort adds
// nothing.
Met MetInLog(const std::vector<nlohmann::json>& events) {
  Met met;
  for (const nlohmann::json& e : events) {
    const std::string name = e["event"];
    if (name == "spawnLaunched") met.tokens.insert(e["token"].get<std::string>());
    // The event's name is tested before its cards are read, since indexing a const JSON object by
    // a key it lacks is undefined. Other events get an empty array, so the loop body doesn't run
    // for them.
    for (const nlohmann::json& c : name == "bagDealt" ? e["cards"] : nlohmann::json::array())
      met.specials.insert(c["special"].get<std::string>());
    if (name == "skillUsed") met.skills.insert(e["skill"].get<std::string>());
    if (name == "artifactFired") met.artifacts.insert(e["artifact"].get<std::string>());
    // Guarded in the same way as the dealt cards. A choice is sorted by the key it carries,
    // whether or not the player went on to take it.
    for (const nlohmann::json& c : name == "rewardOffered" ? e["choices"] : nlohmann::json::array()) {
      if (!c.is_object()) continue;  // an empty place on the reward page
      if (c.contains("special")) met.specials.insert(c["special"].get<std::string>());
      if (c.contains("skill")) met.skills.insert(c["skill"].get<std::string>());
      if (c.contains("artifact")) met.artifacts.insert(c["artifact"].get<std::string>());
    }
  }
  return met;
}

// A page the book doesn't have yet counts as empty, so a comparison then fails with a readable
// difference instead of an exception.
Names Listed(const nlohmann::json& book, const char* page) {
  Names names;
  for (const nlohmann::json& n : book.value(page, nlohmann::json::array())) names.insert(n.get<std::string>());
  return names;
}

// std::includes needs both ranges sorted the same way, which two sets of strings guarantee. An
// empty part lies within any whole.
bool Within(const Names& part, const Names& whole) {
  return std::includes(whole.begin(), whole.end(), part.begin(), part.end());
}

// Twenty runs played into one save folder, as one player would: the history holds each run as
// its line reports it, the statistics add the lines up, and the compendium holds what the event
// log shows the runs met.
TEST(RunHistoryEndToEnd, TwentyRunsInOneSaveFolderAreKeptAsTheirLinesSay) {
  const TempFolder folder("history-twenty");
  AutoplaySession::Settings settings;
  settings.games = 20;
  settings.mode = AutoplaySession::Mode::run;
  settings.opponent = VsCharacter::alice;
  settings.opponentName = "alice";
  settings.seed = 11;
  settings.saveDir = folder.path / "save";
  settings.eventLogPath = (folder.path / "events.jsonl").string();
  std::stringstream out;
  ASSERT_EQ(AutoplaySession(settings).Run(out), 0) << out.str();
  std::vector<nlohmann::json> lines = JsonLines(out);
  lines.pop_back();  // the summary
  ASSERT_EQ(lines.size(), 20u);

  // Opened only after the session has returned, so the entries are read back from the folder and
  // not from the session's own memory.
  SqliteSaveStore store(settings.saveDir);
  const std::vector<RunHistoryEntry> entries = RunHistoryBook::Load(store);
  ASSERT_EQ(entries.size(), 20u);
  int wins = 0, bestFloor = 0, bestScore = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const nlohmann::json& line = lines[i];
    const RunHistoryEntry& e = entries[lines.size() - 1 - i];  // newest first
    SCOPED_TRACE(line.dump());
    const std::string result = line["result"];
    ASSERT_TRUE(result == "win" || result == "loss");
    EXPECT_EQ(e.result, result == "win" ? RunHistoryEntry::Result::won : RunHistoryEntry::Result::lost);
    EXPECT_EQ(e.floor, line["floor"]);
    EXPECT_EQ(e.score, line["score"]);
    EXPECT_EQ(e.turns, line["turns"]);
    EXPECT_EQ(e.level, line["level"]);
    EXPECT_EQ(e.opponent, VsCharacter::alice);
    EXPECT_EQ(e.mode, GameMode::normal);
    EXPECT_FALSE(e.startedAt.empty());
    EXPECT_FALSE(e.finishedAt.empty());
    EXPECT_GT(e.playSeconds, 0);
    EXPECT_FALSE(e.contentVersion.empty());
    EXPECT_FALSE(e.kit.InventoryList_Card.empty());
    EXPECT_FALSE(e.kit.InventoryList_Skill.empty());
    if (result == "win") {
      EXPECT_EQ(e.endedBy, "lastBoss");
    } else {
      // A loss names either a token type, recognised by its enum name, or the full field. In both
      // cases the last floor mark must show no hp left.
      EXPECT_TRUE(FromName<TokenDataClass::TokenType>(e.endedBy) || e.endedBy == "fullField") << e.endedBy;
      EXPECT_EQ(e.floors.back().hp, 0);
    }
    // Counts the floor the run ended on too, so a run that ended on floor 6 has six marks and the
    // last one carries the final score.
    ASSERT_EQ(e.floors.size(), static_cast<size_t>(e.floor)) << "a mark for every floor reached";
    EXPECT_EQ(e.floors.back().score, e.score);
    wins += result == "win";
    bestFloor = std::max(bestFloor, line["floor"].get<int>());
    bestScore = std::max(bestScore, line["score"].get<int>());
  }
  EXPECT_EQ(entries.back().seed, settings.seed) << "the first run began from the session's seed";

  const RunHistoryBook::Statistics stats = RunHistoryBook::Count(entries);
  // The statistics keep one line per opponent, indexed by the enum's own value.
  const RunHistoryBook::OpponentLine& alice = stats.opponents[static_cast<size_t>(VsCharacter::alice)];
  EXPECT_EQ(alice.played, 20);
  EXPECT_EQ(alice.won, wins);
  EXPECT_EQ(alice.bestFloor, bestFloor);
  EXPECT_EQ(alice.bestScore, bestScore);
  EXPECT_EQ(stats.lastRuns.size(), 20u);
  // The chart's runs go from oldest to newest, the reverse of the entries, so the last report line
  // is compared with back().
  EXPECT_EQ(stats.lastRuns.back().score, lines.back()["score"]) << "the chart's last bar is the last run";

  std::ifstream log(settings.eventLogPath);
  const Met met = MetInLog(JsonLines(log));
  const std::optional<nlohmann::json> book = store.Load(CompendiumBook::bookKey);
  ASSERT_TRUE(book);
  // Monsters must match the log exactly. The three kinds below are only checked for containment,
  // so the book may list more than the log's events reveal.
  EXPECT_EQ(Listed(*book, "monsters"), met.tokens) << book->dump();
  EXPECT_TRUE(Within(met.specials, Listed(*book, "specials"))) << book->dump();
  EXPECT_TRUE(Within(met.skills, Listed(*book, "skills"))) << book->dump();
  EXPECT_TRUE(Within(met.artifacts, Listed(*book, "artifacts"))) << book->dump();
}

// A run left on the map and dropped by a new start is kept as abandoned, with the floors it had.
TEST(RunHistoryEndToEnd, ARunLeftBehindByANewStartIsKeptAsAbandoned) {
  Harness h(5);
  h.Step();
  MenuManager& menu = *h.hub().menuManager;
  menu.OnGameStartButtonClick(VsCharacter::betty);
  h.Step(30);
  // Makes sure the first run really was under way; without its journal the second start would have
  // nothing to leave behind.
  ASSERT_TRUE(h.save.HasKey("runJournal"));
  menu.OnGameStartButtonClick(VsCharacter::alice);
  h.Step();
  const std::vector<RunHistoryEntry> entries = RunHistoryBook::Load(h.save);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].result, RunHistoryEntry::Result::abandoned);
  EXPECT_EQ(entries[0].opponent, VsCharacter::betty);
  EXPECT_EQ(entries[0].floor, 1);
}

// Writes the entries straight into the store, oldest first. Run i scores 100 * (i + 1) and ends on
// floor 1 + i % 13, so of 15 runs the newest (i = 14) has 1500 points and floor 2. The minutes
// start at 10 to keep two digits, which holds for up to 50 runs.
MemorySaveStore WithRuns(int count) {
  MemorySaveStore save;
  for (int i = 0; i < count; ++i) {
    RunHistoryEntry e;
    e.mode = GameMode::normal;
    e.opponent = VsCharacter::alice;
    e.result = i % 2 ? RunHistoryEntry::Result::won : RunHistoryEntry::Result::lost;
    e.score = 100 * (i + 1);
    e.floor = 1 + i % 13;
    for (int f = 1; f <= e.floor; ++f) e.floors.push_back({f, 20 + f, f, 10 * f});
    e.finishedAt = "2027-01-02 10:" + std::to_string(10 + i);
    save.CommitWithHistory({}, {0, RunHistoryRecord::version, RunHistoryRecord::Encode(e), {}}, RunHistoryRecord::kept);
  }
  return save;
}

// The menu's book button, then the history: newest first; a drag scrolls the list without
// opening anything; a press opens the run it lands on, its chart a point per floor.
TEST(RunHistoryEndToEnd, TheHistoryListScrollsByDragAndOpensTheRunPressed) {
  Harness h(3, WithRuns(15));
  h.Step(130);  // the menu has slid in
  const RecordsScreens& records = h.game().records();
  h.Tap(Harness::WorldOf(records.menuButton));
  ASSERT_TRUE(records.recordsPage->activeInHierarchy());
  h.Tap(Harness::WorldOf(records.historyButton));
  HistoryPanelScript& history = *records.history;
  ASSERT_TRUE(history.panel->activeInHierarchy());
  ASSERT_EQ(history.entries().size(), 15u);
  EXPECT_EQ(history.entries().front().score, 1500) << "newest first";
  EXPECT_EQ(history.rows[0].score->label().text(), "1,500점");

  const Vec2 start = Harness::WorldOf(history.rows[3].plate);
  h.Press(start);
  h.DragTo(start + Vec2{0, 3.0f}, 10);  // three world units up: 576 of the page's units
  h.Release();
  // One world unit is 192 page units, so the drag covers 3 * 192 = 576. The scroll stops at the
  // list's end, hence the smaller of the two.
  EXPECT_NEAR(history.scroll(), std::min(576.f, history.maxScroll()), 1.f);
  EXPECT_FALSE(records.runDetail->panel->activeInHierarchy()) << "a drag opens nothing";

  // The row of the fifth run now stands where the pointer presses.
  const Vec2 rowAt{0, history.RowCentre(4) / 192.f};
  // The position is worked out after the drag and turned from page units back into world units.
  // Entry 4 of the newest-first list is run i = 10, with 1100 points and floor 11, so its charts
  // have 11 points each.
  h.Tap(rowAt);
  RunDetailPanelScript& detail = *records.runDetail;
  ASSERT_TRUE(detail.panel->activeInHierarchy());
  EXPECT_EQ(detail.entry().score, history.entries()[4].score);
  EXPECT_EQ(detail.hpPoints().size(), static_cast<size_t>(detail.entry().floor));
  EXPECT_EQ(detail.scorePoints().size(), detail.hpPoints().size());
  EXPECT_TRUE(detail.hpLine.dots[0]->activeInHierarchy());
}

// The compendium counts what was met on each page, shows a silhouette and "???" for the rest,
// and gives a met entry's text as the info panel does.
TEST(RunHistoryEndToEnd, TheCompendiumShowsWhatWasMetAndHidesTheRest) {
  MemorySaveStore save;
  // nlohmann::json turns a brace list of pairs that each begin with a string into an object, and
  // the inner lists into arrays. Two monsters and one artifact are met, which gives the 2 and the
  // 1 in the counts below.
  save.values[CompendiumBook::bookKey] = {{"monsters", {"skeleton", "slime"}}, {"artifacts", {"hoof"}}};
  Harness h(3, std::move(save));
  h.Step(2);
  CompendiumPanelScript& book = *h.game().records().compendium;
  book.Open();
  EXPECT_EQ(book.countTextViewer->label().text(), "2 / 11");
  const auto& entries = book.entries();
  const auto skeleton = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.sprite == "skull"; });
  ASSERT_NE(skeleton, entries.end());
  book.Select(static_cast<int>(skeleton - entries.begin()));
  // rfind with position 0 can match only at the very start, so this checks that the text opens
  // with the name and a line break, whatever follows.
  EXPECT_EQ(book.detailTextViewer->label().text().rfind("해골\n", 0), 0u) << book.detailTextViewer->label().text();
  // Takes the first entry not met, whichever it is; with 2 of 11 met there must be one. Its place
  // in the entries is also the number of its cell.
  const auto golem = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return !e.met; });
  ASSERT_NE(golem, entries.end());
  const int cell = static_cast<int>(golem - entries.begin());
  EXPECT_TRUE(book.cells[static_cast<size_t>(cell)]->Find("icon")->image().tinted);
  EXPECT_TRUE(book.cells[static_cast<size_t>(cell)]->Find("unknown")->activeSelf());
  book.Select(cell);
  EXPECT_EQ(book.detailTextViewer->label().text(), "???");
  book.ShowPage(CompendiumBook::Page::artifacts);
  // The total is read after the page has changed, so it is the number of artifacts and not of
  // monsters.
  EXPECT_EQ(book.countTextViewer->label().text(), "1 / " + std::to_string(book.entries().size()));
}

}  // namespace
}  // namespace mino
