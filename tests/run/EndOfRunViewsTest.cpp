/*
 * Drives the end-of-run panels through a fresh Harness in each test and reads the result back from
 * labels and active flags. The score test sets the score and the floor on the managers before
 * calling LoadEndGameScore, since its labels are read straight after that call. The reward test
 * opens and closes its panel by direct calls.
 */
#include <gtest/gtest.h>

#include "battle/StageManager.h"
#include "core/TotalManager.h"
#include "engine/MemorySaveStore.h"
#include "engine/Node.h"
#include "run/EndGameRewardViewer.h"
#include "run/EndGameScoreIndicatorScript.h"
#include "run/MenuManager.h"
#include "support/Harness.h"

namespace mino {
namespace {

TEST(EndGameScoreIndicatorScript, PointsAreTheWholeSquareRootOfTheScore) {
  // The pairs sit on both sides of a square: 3 gives 1 and 4 gives 2, 99 gives 9 and 100 gives 10.
  // Rounding to nearest would fail on 3 and 99.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {99, 9}, {100, 10}, {10000, 100}};
  for (auto [score, gain] : cases) EXPECT_EQ(EndGameScoreIndicatorScript::SpGainOf(score), gain) << score;
}

TEST(EndGameScoreIndicatorScript, ShowsTheRunAndItsPoints) {
  Harness h;
  EndGameScoreIndicatorScript& view = *h.hub().endGameScoreViewer;
  h.hub().stageManager->setScore(0);
  h.hub().menuManager->currentRealFloor = 3;
  view.LoadEndGameScore();
  EXPECT_TRUE(view.scoreViewingPanel->activeSelf());
  EXPECT_EQ(view.thisScoreViewer->label().text(), "0");
  EXPECT_EQ(view.thisFloorViewer->label().text(), "(3F)");
  EXPECT_EQ(view.spGainViewer->label().text(), "+0");
  // The points are banked with the run's record, not by the panel: showing it twice adds nothing.
  EXPECT_FALSE(h.save.HasKey("savedSp"));

  // The root of 150 is about 12.25, so the label reads +12.
  h.hub().stageManager->setScore(150);
  view.LoadEndGameScore();
  EXPECT_EQ(view.spGainViewer->label().text(), "+12");
  view.LoadEndGameScore();
  EXPECT_FALSE(h.save.HasKey("savedSp"));
}

TEST(EndGameRewardViewer, OpensAndClosesItsPanel) {
  Harness h;
  EndGameRewardViewer& viewer = *h.hub().endGameRewardViewer;
  ASSERT_FALSE(viewer.rewardPanel->activeSelf());
  viewer.MakeRewardPage();
  EXPECT_TRUE(viewer.rewardPanel->activeSelf());
  viewer.CloseRewardPage();
  EXPECT_FALSE(viewer.rewardPanel->activeSelf());
}

}  // namespace
}  // namespace mino
