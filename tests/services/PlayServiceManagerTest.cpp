/*
 * Drives the play service's buttons and panels through a whole game in the test harness: taps go
 * in, and the checks read what reached the game service and what the panels show. The first tests
 * use the harness's own service, which records sign-ins, scores and displays opened. The fixture's
 * tests put a LocalGameService over the harness's save store in its place and connect it to the
 * scene's panels, so a report travels into the store and comes back as text on a row. Tests that
 * tap a menu button first wait for the page to slide in.
 */
#include <gtest/gtest.h>

#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "core/TotalManager.h"
#include "engine/MemorySaveStore.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "run/MenuManager.h"
#include "save/SaveLoadManager.h"
#include "scene/PlayServiceBuilder.h"
#include "services/AchievementPanelScript.h"
#include "services/LeaderboardPanelScript.h"
#include "services/LocalGameService.h"
#include "services/PlayServiceIds.h"
#include "services/PlayServiceManager.h"
#include "support/Harness.h"

namespace mino {
namespace {

constexpr const char* kBoard = PlayServiceIds::leaderboard_highscore;
constexpr float kSlide = 0.5f;  // the menu's first page slides in before its buttons are under the pointer

// The instance is dereferenced unchecked, so a Harness has to be built before this is called.
PlayServiceManager& Play() { return *PlayServiceManager::instance; }
const MenuScreen& Menu(Harness& h) { return h.game().menuScreen(); }
// A node without a label reads as empty text, so a wrong node fails the comparison instead of
// crashing the test. The node itself must not be null.
std::string TextOf(const Node* node) { return node->labelIf() ? node->labelIf()->text() : std::string(); }

TEST(PlayServiceManagerTest, TheLoadingScreenStaysASecondThenFadesOverAboutASecond) {
  Harness h(1, Harness::Launch::firstLaunch);
  EXPECT_TRUE(h.gameService.activated);
  EXPECT_EQ(h.gameService.signIns, 1);
  Node* loading = Play().loadingScreen;
  ASSERT_TRUE(loading->activeInHierarchy());
  // The three holds add up: one step short of a second the screen is still opaque, at about 1.5
  // seconds it is under 0.6, and at about 2.05 it is gone.
  h.Hold(1.0f - Time::fixedStep);
  EXPECT_FLOAT_EQ(loading->fadeGroup().alpha, 1);
  h.Hold(0.5f);
  EXPECT_TRUE(loading->activeInHierarchy());
  EXPECT_LT(loading->fadeGroup().alpha, 0.6f);
  h.Hold(0.55f);
  EXPECT_FALSE(loading->activeInHierarchy());
  EXPECT_TRUE(Play().loadingDone());
}

TEST(PlayServiceManagerTest, TheLeaderboardButtonUploadsTheEndlessBestOrZeroThenOpensTheBoard) {
  struct Case {
    bool recorded;
    long long uploaded;
    const char* tag;
  };
  for (const Case c : {Case{false, 0, "infi:0"}, Case{true, 420, "infi:9"}}) {
    MemorySaveStore save;
    // The record goes into the store before the Harness is built from it, so the game has it from
    // the start. Without one the upload is still made, as score 0 with floor 0.
    if (c.recorded) save.values[SaveLoadManager::HighScoreKey(VsCharacter::infi)] = {{"_score", 420}, {"_floor", 9}};
    Harness h(1, save);
    h.Hold(kSlide);
    // Forgets the sounds played so far, so that the list checked below holds just the one clip of
    // the button press.
    h.audio.clips.clear();
    h.Tap(Harness::WorldOf(Menu(h).leaderboardButton));
    ASSERT_EQ(h.gameService.scores.size(), 1u);
    EXPECT_EQ(h.gameService.scores[0], std::make_pair(std::string(kBoard), c.uploaded));
    EXPECT_EQ(h.gameService.scoreTags[0], c.tag);
    EXPECT_EQ(h.gameService.leaderboardShown, 1);
    EXPECT_EQ(h.audio.clips, std::vector<int>{0});
  }
}

TEST(PlayServiceManagerTest, SignedOutTheButtonsOpenNothingAndTryToSignInAgain) {
  Harness h;
  h.Hold(kSlide);
  // Signed out by hand once the game is up, with further attempts set to fail, so each of the two
  // presses costs one sign-in and opens nothing.
  h.gameService.signedIn = false;
  h.gameService.signInSucceeds = false;
  const int before = h.gameService.signIns;
  h.Tap(Harness::WorldOf(Menu(h).achievementButton));
  h.Tap(Harness::WorldOf(Menu(h).leaderboardButton));
  EXPECT_EQ(h.gameService.signIns, before + 2);
  EXPECT_EQ(h.gameService.achievementsShown, 0);
  EXPECT_EQ(h.gameService.leaderboardShown, 0);
  EXPECT_TRUE(h.gameService.scores.empty());
  // Once a sign-in goes through, the same button opens the list.
  h.gameService.signInSucceeds = true;
  h.Tap(Harness::WorldOf(Menu(h).achievementButton));
  // Two presses but one list: the first only signs in, and the second finds the player signed in
  // and opens it.
  h.Tap(Harness::WorldOf(Menu(h).achievementButton));
  EXPECT_EQ(h.gameService.achievementsShown, 1);
}

TEST(PlayServiceManagerTest, ARunsScoreIsTaggedWithItsOpponentAndFloor) {
  Harness h;
  MenuManager& menu = *h.hub().menuManager;
  menu.OnGameStartButtonClick(VsCharacter::betty);
  // UploadMyScore is given the score alone, so both halves of the tag come from the game's state:
  // the opponent from the run just started, the floor from this field.
  menu.currentRealFloor = 7;
  Play().UploadMyScore(55);
  ASSERT_EQ(h.gameService.scoreTags.size(), 1u);
  EXPECT_EQ(h.gameService.scoreTags.back(), "betty:7");
  EXPECT_EQ(h.gameService.scores.back().second, 55);
}

// The local service in the scene: what play unlocks is in the save database and in its panels.
class LocalServicePanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The swap happens after the harness has been built, so local has not been signed in by the
    // game; tests that need it signed in call SignIn themselves.
    h.scene().services.gameService = &local;
    // Connects the service's displays to the scene's panels, so a press on a menu button ends in a
    // panel the tests can look at.
    PlayServiceBuilder::ConnectDisplays(local, h.game().playServicePanels());
    h.Hold(kSlide);
  }
  AchievementPanelScript& List() { return *h.hub().Find<AchievementPanelScript>(); }
  LeaderboardPanelScript& Board() { return *h.hub().Find<LeaderboardPanelScript>(); }
  Harness h;
  // Shares the harness's save store, so what it records can be read back from h.save. It takes
  // that store's address, which is why h is declared first.
  LocalGameService local{&h.save, LocalGameService::SignInPlan::online, [] { return std::string("2026-12-23"); }};
};

TEST_F(LocalServicePanelsTest, UnlockedAchievementsShowLitWithTheirDateAndTheRestGreyed) {
  local.SignIn({});
  h.hub().statusManager->setLv(10);  // unlocks achievement_19 and achievement_20
  EXPECT_EQ(LocalGameService::UnlockedAchievements(h.save).size(), 2u);
  h.Tap(Harness::WorldOf(Menu(h).achievementButton));
  ASSERT_TRUE(List().panel->activeInHierarchy());
  EXPECT_EQ(TextOf(List().countTextViewer), "달성 2 / 21");
  // Seven rows a page make three pages of 21 entries, so the last page begins at index 14, which
  // is achievement_15.
  EXPECT_EQ(TextOf(List().pageTextViewer), "1 / 3");
  EXPECT_EQ(TextOf(List().rows[0].date), "잠김");  // achievement: floor 5 of an endless run
  EXPECT_EQ(List().rows[0].icon->image().sprite, "lock");
  h.Tap(Harness::WorldOf(List().panel->Find("nextButton")));
  h.Tap(Harness::WorldOf(List().panel->Find("nextButton")));
  EXPECT_EQ(TextOf(List().pageTextViewer), "3 / 3");
  // Page 3 holds achievement_15 to achievement_21: 19 and 20 are its rows 4 and 5.
  EXPECT_EQ(TextOf(List().rows[4].date), "달성 2026-12-23");
  EXPECT_EQ(TextOf(List().rows[5].date), "달성 2026-12-23");
  EXPECT_EQ(TextOf(List().rows[6].date), "잠김");
  // Row 4 is unlocked and row 6 locked on the same page. Their colours are compared with each
  // other, so a new palette passes as long as the two states differ.
  EXPECT_NE(List().rows[4].name->label().color, List().rows[6].name->label().color);
  h.Tap(Harness::WorldOf(List().panel->Find("closeButton")));
  EXPECT_FALSE(List().panel->activeInHierarchy());
  EXPECT_EQ(h.hub().menuManager->currentPage, h.hub().menuManager->firstPage);
}

TEST_F(LocalServicePanelsTest, TheBoardListsTheBestOfEachRunKind) {
  local.SignIn({});
  // Reported straight to the service, as no run against alice is played here.
  local.ReportScore(kBoard, 1200, "alice:13");
  h.Tap(Harness::WorldOf(Menu(h).leaderboardButton));  // uploads the endless best: none yet, so 0
  ASSERT_TRUE(Board().panel->activeInHierarchy());
  // The zero uploaded by the press counts as a real record, so the endless row shows a score of 0,
  // while row 2, for which nothing was reported, shows the text for no record.
  EXPECT_EQ(TextOf(Board().rows[0].score), "0점");
  EXPECT_EQ(TextOf(Board().rows[1].score), "1200점");
  EXPECT_EQ(TextOf(Board().rows[1].floor), "13층");
  EXPECT_EQ(TextOf(Board().rows[1].date), "2026-12-23");
  EXPECT_EQ(TextOf(Board().rows[2].score), "기록 없음");
  EXPECT_EQ(TextOf(Board().rows[2].floor), "아직 도전하지 않았어요");
  EXPECT_NE(Board().rows[2].score->label().color, Board().rows[1].score->label().color);  // no score look
  EXPECT_FALSE(Board().rows[2].score->label().bold);
  // Bold goes with a recorded score, so row 1 has it and row 2 does not.
  EXPECT_TRUE(Board().rows[1].score->label().bold);
  h.Tap(Harness::WorldOf(Board().panel->Find("closeButton")));
  EXPECT_FALSE(Board().panel->activeInHierarchy());
}

TEST_F(LocalServicePanelsTest, OfflineTheFirstPressSignsInAndTheNextOpens) {
  LocalGameService offline(&h.save, LocalGameService::SignInPlan::offline);
  h.scene().services.gameService = &offline;
  // The displays are connected to one service object, so this second service needs its own
  // connection; the one made in SetUp belongs to local.
  PlayServiceBuilder::ConnectDisplays(offline, h.game().playServicePanels());
  offline.SignIn({});  // the launch's sign-in, which fails offline
  // The press finds the service signed out, and its attempt is the second one, which succeeds. It
  // still leaves the board closed: opening takes another press.
  h.Tap(Harness::WorldOf(Menu(h).leaderboardButton));
  EXPECT_FALSE(Board().panel->activeInHierarchy());
  EXPECT_TRUE(offline.IsSignedIn());
  h.Tap(Harness::WorldOf(Menu(h).leaderboardButton));
  EXPECT_TRUE(Board().panel->activeInHierarchy());
}

}  // namespace
}  // namespace mino
