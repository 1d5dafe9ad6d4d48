#include <gtest/gtest.h>

#include "battle/StageManager.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "run/EndGameScoreIndicatorScript.h"
#include "run/MenuManager.h"
#include "save/SaveLoadManager.h"
#include "support/Harness.h"

namespace mino {
namespace {

class SaveLoadManagerTest : public ::testing::Test {
 protected:
  // Ends a run against `vs` with `score` on `floor`; returns whether a first win was recorded.
  bool EndRun(VsCharacter vs, int score, int floor, bool won) {
    h.hub().menuManager->setCurrentVsChar(vs);
    h.hub().menuManager->currentRealFloor = floor;
    h.hub().stageManager->setScore(score);
    return h.hub().saveLoadManager->SaveHighScoreForInfinite(won);
  }
  HighScoreData Stored(VsCharacter vs) { return h.hub().saveLoadManager->LoadSpecificHighScoreData(vs); }
  const std::string& Label(Node* n) { return n->label().text(); }

  Harness h;
};

TEST_F(SaveLoadManagerTest, KeysAreTheOpponentsNames) {
  EXPECT_EQ(SaveLoadManager::HighScoreKey(VsCharacter::infi), "highScoreinfi");
  EXPECT_EQ(SaveLoadManager::HighScoreKey(VsCharacter::dorothy), "highScoredorothy");
}

TEST_F(SaveLoadManagerTest, AFirstEndlessRunRecordsItsScoreAndFloor) {
  EXPECT_FALSE(EndRun(VsCharacter::infi, 0, 4, false));
  ASSERT_TRUE(h.save.HasKey("highScoreinfi"));
  EXPECT_EQ(Stored(VsCharacter::infi), (HighScoreData{0, 4, "", false}));
  // The score went to the leaderboard.
  ASSERT_EQ(h.gameService.scores.size(), 1u);
  EXPECT_EQ(h.gameService.scores[0], std::make_pair(std::string("leaderboard_highscore"), 0LL));
}

TEST_F(SaveLoadManagerTest, TheBetterOrEqualScoreIsKeptAndThePreviousBestShown) {
  EndRun(VsCharacter::infi, 100, 5, false);
  EndRun(VsCharacter::infi, 100, 7, false);  // equal: this run's floor replaces the stored one
  EXPECT_EQ(Stored(VsCharacter::infi)._floor, 7);
  EndRun(VsCharacter::infi, 40, 9, false);  // worse: kept as it was
  EXPECT_EQ(Stored(VsCharacter::infi), (HighScoreData{100, 7, "", false}));
  // The end-of-run panel shows the best as it stood before this run.
  const EndGameScoreIndicatorScript& view = *h.hub().endGameScoreViewer;
  EXPECT_EQ(Label(view.hiScoreViewer), "100");
  EXPECT_EQ(Label(view.hiFloorViewer), "(7F)");
}

TEST_F(SaveLoadManagerTest, OnlyTheFirstWinOverAnOpponentOpensTheReward) {
  EXPECT_TRUE(EndRun(VsCharacter::alice, 300, 13, true));
  EXPECT_FALSE(EndRun(VsCharacter::alice, 350, 13, true));
  // A later lost run with a higher score keeps the opponent beaten.
  EXPECT_FALSE(EndRun(VsCharacter::alice, 900, 6, false));
  EXPECT_EQ(Stored(VsCharacter::alice), (HighScoreData{900, 6, "", true}));
  // A win with a worse score still marks the record and keeps the better score.
  EXPECT_FALSE(EndRun(VsCharacter::betty, 500, 3, false));
  EXPECT_TRUE(EndRun(VsCharacter::betty, 10, 16, true));
  EXPECT_EQ(Stored(VsCharacter::betty), (HighScoreData{500, 3, "", true}));
}

TEST_F(SaveLoadManagerTest, AMissingRecordLoadsEmpty) {
  EXPECT_EQ(Stored(VsCharacter::ellie), HighScoreData{});
}

}  // namespace
}  // namespace mino
