/*
 * Checks how the local game service turns reported scores and achievements into records in a save
 * store, and how its sign-in and display hooks behave. Most tests report through a service and
 * then read back with the static BestScores and UnlockedAchievements, which are given the store
 * itself, so the stored state is what gets compared. The date comes from a function handed to the
 * service, which lets a test move time between two reports. One test closes and reopens a database
 * on disk to show that records last, and the final one checks the table of achievements.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/MemorySaveStore.h"
#include "engine/SqliteSaveStore.h"
#include "engine/TestDoubles.h"
#include "services/AchievementBook.h"
#include "services/LocalGameService.h"
#include "services/PlayServiceIds.h"

namespace mino {
namespace {

namespace fs = std::filesystem;
constexpr const char* kBoard = PlayServiceIds::leaderboard_highscore;

// A service over an in-memory store whose date the test sets.
struct Fixture {
  // Order matters here: members are built from top to bottom, and the service is given the store's
  // address and a function that reads the date, so both stand before it.
  MemorySaveStore store;
  std::string date = "2026-03-01";
  // The function looks at date each time it is called, so assigning f.date changes the stamp of
  // later reports. It captures this, so a copied Fixture would still read the date of the
  // original.
  LocalGameService service{&store, LocalGameService::SignInPlan::online, [this] { return date; }};
};

TEST(LocalGameServiceTest, EachOpponentKeepsItsBestScoreWithFloorAndDate) {
  struct Report {
    const char* tag;
    long long score;
    const char* date;
  };
  // In order; the board afterwards is checked against the best of each opponent.
  const Report reports[] = {
      {"infi:12", 300, "2026-03-01"},
      {"infi:9", 250, "2026-03-02"},    // lower: the best stays
      {"alice:13", 900, "2026-03-03"},
      {"infi:20", 300, "2026-03-04"},   // a tie keeps the first record
      {"infi:21", 301, "2026-03-05"},   // better: replaces it, with its own floor and date
      {"alice:4", 100, "2026-03-06"},
  };
  Fixture f;
  for (const Report& r : reports) {
    f.date = r.date;
    f.service.ReportScore(kBoard, r.score, r.tag);
  }
  const auto bests = LocalGameService::BestScores(f.store, kBoard);
  // Six reports leave two entries because the part of the tag before the colon is the key. The
  // best for infi goes 300, 300, 300, 301 and for alice 900, 900.
  ASSERT_EQ(bests.size(), 2u);
  EXPECT_EQ(bests.at("infi").score, 301);
  EXPECT_EQ(bests.at("infi").floor, 21);
  EXPECT_EQ(bests.at("infi").date, "2026-03-05");
  EXPECT_EQ(bests.at("alice").score, 900);
  EXPECT_EQ(bests.at("alice").floor, 13);
  EXPECT_EQ(bests.at("alice").date, "2026-03-03");
}

TEST(LocalGameServiceTest, AScoreWhoseTagDoesNotReadCountsAsAnEndlessRunOnFloorZero) {
  for (const char* tag : {"", "alice", ":3", "alice:x", "alice:3f"}) {
    // A fresh store for each tag: in a shared one the second 40 would only tie with the first, and
    // the checks would pass whatever became of it.
    Fixture f;
    f.service.ReportScore(kBoard, 40, tag);
    const auto bests = LocalGameService::BestScores(f.store, kBoard);
    ASSERT_EQ(bests.size(), 1u) << tag;
    EXPECT_EQ(bests.at("infi").score, 40) << tag;
    EXPECT_EQ(bests.at("infi").floor, 0) << tag;
  }
}

TEST(LocalGameServiceTest, AnAchievementKeepsTheDateItWasFirstUnlocked) {
  Fixture f;
  f.service.ReportAchievement(PlayServiceIds::achievement_19, 100);
  f.date = "2026-04-01";
  // The same unlock a month later must leave the entry at 2026-03-01, the date the fixture starts
  // with.
  f.service.ReportAchievement(PlayServiceIds::achievement_19, 100);
  f.service.ReportAchievement(PlayServiceIds::achievement_20, 99.5);  // not all the way: no unlock
  const auto unlocked = LocalGameService::UnlockedAchievements(f.store);
  ASSERT_EQ(unlocked.size(), 1u);
  EXPECT_EQ(unlocked.at(PlayServiceIds::achievement_19), "2026-03-01");
}

TEST(LocalGameServiceTest, AnUnknownAchievementIsDroppedAndLosesNothing) {
  Fixture f;
  // The known id goes first, so that the two refused reports have a record they could damage. The
  // second id is one past the 21 entries of the book, and the third names a leaderboard.
  f.service.ReportAchievement(PlayServiceIds::achievement, 100);
  f.service.ReportAchievement("achievement_22", 100);
  f.service.ReportAchievement(PlayServiceIds::leaderboard_highscore, 100);
  const auto unlocked = LocalGameService::UnlockedAchievements(f.store);
  ASSERT_EQ(unlocked.size(), 1u);
  EXPECT_TRUE(unlocked.contains(PlayServiceIds::achievement));
}

TEST(LocalGameServiceTest, AStoredValueThatIsNotARecordIsKeptAsideNotWrittenOver) {
  Fixture f;
  // Put straight into the store's map, past the service, so the service first meets the bad value
  // when it handles the next report.
  f.store.values[LocalGameService::achievementsKey] = "garbled";
  f.service.ReportAchievement(PlayServiceIds::achievement_6, 100);
  ASSERT_EQ(f.store.setAside.size(), 1u);
  EXPECT_EQ(f.store.setAside[0].second, "garbled");
  // The new unlock is not lost with the bad value: it starts a new record.
  EXPECT_EQ(LocalGameService::UnlockedAchievements(f.store).size(), 1u);
}

TEST(LocalGameServiceTest, OfflineTheFirstSignInFailsAndALaterOneSucceeds) {
  MemorySaveStore store;
  LocalGameService offline(&store, LocalGameService::SignInPlan::offline);
  std::vector<bool> answers;
  offline.SignIn([&](bool ok) { answers.push_back(ok); });
  EXPECT_FALSE(offline.IsSignedIn());
  offline.SignIn([&](bool ok) { answers.push_back(ok); });
  EXPECT_TRUE(offline.IsSignedIn());
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));

  // Without a plan the first sign-in succeeds, and an empty callback is accepted.
  LocalGameService online(&store);
  online.SignIn({});
  EXPECT_TRUE(online.IsSignedIn());
}

TEST(LocalGameServiceTest, ReportsWhileSignedOutAreStillKept) {
  MemorySaveStore store;
  LocalGameService offline(&store, LocalGameService::SignInPlan::offline);
  // This uses up the one attempt that fails, so the service is still signed out when both reports
  // arrive.
  offline.SignIn({});
  offline.ReportAchievement(PlayServiceIds::achievement_12, 100);
  offline.ReportScore(kBoard, 77, "betty:5");
  EXPECT_EQ(LocalGameService::UnlockedAchievements(store).size(), 1u);
  EXPECT_EQ(LocalGameService::BestScores(store, kBoard).at("betty").score, 77);
}

TEST(LocalGameServiceTest, TheDisplaysOpenThroughTheirHooks) {
  Fixture f;
  f.service.ShowLeaderboard();  // no hook yet: nothing happens
  int boards = 0, lists = 0;
  f.service.onShowLeaderboard = [&] { ++boards; };
  f.service.onShowAchievements = [&] { ++lists; };
  f.service.ShowLeaderboard();
  f.service.ShowAchievements();
  f.service.ShowAchievements();
  // One and not two: the call made before the hook was set is not caught up on later.
  EXPECT_EQ(boards, 1);
  EXPECT_EQ(lists, 2);
}

TEST(LocalGameServiceTest, RecordsOutliveTheProgramInTheSaveDatabase) {
  // The process id keeps test runs going on at the same time out of each other's folder;
  // remove_all then clears what an earlier run with the same id may have left.
  const fs::path dir = fs::temp_directory_path() / ("mino-play-service-" + std::to_string(getpid()));
  fs::remove_all(dir);
  {
    // The block ends the service and the store before the folder is opened again, so the second
    // store can only know what was saved.
    SqliteSaveStore store(dir);
    store.Save("highScoreinfi", nlohmann::json{{"_score", 5}});  // someone else's key stays as it is
    LocalGameService service(&store);
    service.ReportAchievement(PlayServiceIds::achievement_15, 100);
    service.ReportScore(kBoard, 512, "carrol:19");
  }
  {
    SqliteSaveStore store(dir);
    EXPECT_TRUE(LocalGameService::UnlockedAchievements(store).contains(PlayServiceIds::achievement_15));
    EXPECT_EQ(LocalGameService::BestScores(store, kBoard).at("carrol").floor, 19);
    EXPECT_EQ(store.Load("highScoreinfi"), (nlohmann::json{{"_score", 5}}));
    // A new launch reads what the last one kept, and does not unlock it twice.
    LocalGameService again(&store, LocalGameService::SignInPlan::online, [] { return std::string("2099-01-01"); });
    again.ReportAchievement(PlayServiceIds::achievement_15, 100);
    // The first unlock was stamped by the service's default date, which the test does not control,
    // so it can only check that the later launch's date did not replace it.
    EXPECT_NE(LocalGameService::UnlockedAchievements(store).at(PlayServiceIds::achievement_15), "2099-01-01");
  }
  fs::remove_all(dir);
}

TEST(AchievementBookTest, EveryIdentifierHasOneNamedEntryInOrder) {
  const auto entries = AchievementBook::Entries();
  ASSERT_EQ(entries.size(), 21u);
  EXPECT_EQ(entries[0].id, "achievement");
  for (size_t i = 1; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].id, "achievement_" + std::to_string(i + 1));
    EXPECT_FALSE(entries[i].name.empty());
    EXPECT_FALSE(entries[i].description.empty());
    for (size_t j = 0; j < i; ++j) EXPECT_NE(entries[i].name, entries[j].name);
  }
  // Pointers are compared, so Find must return the very element that Entries exposes, not a copy.
  // Numbers run one ahead of the index: achievement_7 is entries[6].
  EXPECT_EQ(AchievementBook::Find("achievement_7"), &entries[6]);
  EXPECT_EQ(AchievementBook::Find("achievement_0"), nullptr);
}

}  // namespace
}  // namespace mino
