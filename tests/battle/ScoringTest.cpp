#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "FlowTestKit.h"
#include "battle/ScoringViewerScript.h"
#include "run/MapButtonScript.h"

namespace mino {
namespace {

using namespace flowtest;

// The real battle scene, stopped on a playable floor-1 battle (10 kills to win) with a clear
// field, so each case sets exactly the numbers it scores.
class Scoring : public ::testing::Test {
 protected:
  void SetUp() override {
    StartBattleAndWait(h, 1);
    WaitForFragments(h);
    ClearField(h);
    ASSERT_EQ(Stage(h).currentDefeatCount(), 10);
  }
  ScoringViewerScript& scoring() { return *h.hub().scoringManager; }
  std::vector<std::string> ShownBadges() {
    std::vector<std::string> shown;
    ScoringViewerScript& s = scoring();
    // The order of this list fixes the order of the names, which the expected vectors have to
    // follow.
    for (Node* badge : {s.multiKill, s.comboKill, s.fieldClear, s.lastOneShot})
      if (badge->activeSelf()) shown.push_back(badge->name());
    return shown;
  }
  Harness h;
};

struct ScoreCase {
  const char* what;
  float exp;
  int kills;        // multiKillCount before
  int comboBefore;  // killComboCount before
  int remained;     // enemies still to spawn
  int killed;       // enemyKillCount
  int points;       // -1: nothing scored
  std::vector<std::string> badges;
  int comboAfter;
  int killsAfter;
};

TEST_F(Scoring, OneActionScoresItsExperienceTimesItsFactors) {
  // The fraction is dropped first: 12.7 becomes 12, and 12 x 1.5 = 18. A cleared field is worth 5
  // and the last kill 10, so 4 x 5 x 10 = 200. The field is empty in each row; the clear is earned
  // just where kills and enemies left to spawn add up to 10, as 8 + 2 does and 3 + 5 does not.
  const ScoreCase cases[] = {
      {"two kills, first killing action", 12.7f, 2, 0, 5, 3, 18, {"multiKill"}, 1, 0},
      {"the next action kills one", 5, 1, 1, 5, 4, 10, {"comboKill"}, 2, 0},
      {"under 1 experience scores nothing", 0.7f, 1, 2, 5, 4, -1, {}, 2, 1},
      {"five kills earn no multi-kill factor", 10, 5, 0, 5, 3, 10, {}, 1, 0},
      {"a kill-less action breaks the chain", 6, 0, 3, 5, 3, 6, {}, 0, 0},
      {"the last kill with none left to spawn", 4, 1, 0, 0, 10, 200, {"fieldClear", "lastOneShot"}, 1, 0},
      {"every factor at once", 2, 3, 3, 0, 10, 1000, {"multiKill", "comboKill", "fieldClear", "lastOneShot"}, 4, 0},
      {"a cleared field without a kill", 8, 0, 0, 2, 8, 40, {"fieldClear"}, 0, 0},
      {"four kills", 3, 4, 0, 5, 3, 12, {"multiKill"}, 1, 0},
  };
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScoringViewerScript& s = scoring();
    Status(h).expStorage = c.exp;
    s.multiKillCount = c.kills;
    s.killComboCount = c.comboBefore;
    Stage(h).setRemainedEnemies(c.remained);
    Stage(h).enemyKillCount = c.killed;
    // Marks the label, so a row that scores nothing can show it was left alone. The bucket keeps
    // growing from row to row, which is why its difference is compared.
    s.pointTextViewer->label().setText("-");
    const int bucketBefore = s.scoreBucket;

    s.CalcScore();

    EXPECT_EQ(Status(h).expStorage, 0.f);
    EXPECT_EQ(s.killComboCount, c.comboAfter);
    EXPECT_EQ(s.multiKillCount, c.killsAfter);
    if (c.points < 0) {
      EXPECT_EQ(s.scoreBucket, bucketBefore);
      EXPECT_EQ(LabelOf(s.pointTextViewer), "-");
      continue;
    }
    EXPECT_EQ(s.scoreBucket - bucketBefore, c.points);
    EXPECT_EQ(LabelOf(s.pointTextViewer), "+" + std::to_string(c.points));
    EXPECT_EQ(ShownBadges(), c.badges);
    EXPECT_FLOAT_EQ(s.timer, 2.5f);
  }
}

TEST_F(Scoring, TheBankPaysIntoTheRunScoreAThirdAFrame) {
  ScoringViewerScript& s = scoring();
  s.scoreBucket = 10;
  const int start = Stage(h).score();
  std::vector<int> paid;
  for (int frame = 0; frame < 9; ++frame) {
    const int before = Stage(h).score();
    h.Step();
    if (Stage(h).score() != before) paid.push_back(Stage(h).score() - before);
  }
  // A third of 10 is 3, of 7 is 2, of 5 is 1. At 2 and 1 the third rounds down to 0, but one point
  // is still paid, so the bucket empties. The last two of the nine frames pay nothing.
  EXPECT_EQ(paid, (std::vector<int>{3, 2, 1, 1, 1, 1, 1}));
  EXPECT_EQ(s.scoreBucket, 0);
  EXPECT_EQ(LabelOf(Stage(h).scoreTextViewer), "SCORE " + std::to_string(start + 10));
}

// Deep in an endless climb the factors multiply past what an int holds: the points, the bank and
// the run score stop at the largest int, never wrapping round to a negative score.
TEST_F(Scoring, PointsPastTheLargestIntStopThereInsteadOfWrapping) {
  constexpr int most = std::numeric_limits<int>::max();
  struct Case {
    const char* what;
    int base, scoreBefore, bankBefore;
    const char* pointsLabel;
  };
  // Each scoring is a fourfold multi-kill in a ninefold combo that clears the field for the last
  // kill: the base times 1800.
  const Case cases[] = {
      {"one action worth more than an int", 50'000'000, 0, 0, "+2147483647"},
      {"a bank that would overflow", 1'000'000, 0, most - 10, "+1800000000"},
      {"a run score that would overflow", 1'000, most - 5, 0, "+1800000"},
  };
  for (const Case& c : cases) {
    ScoringViewerScript& s = scoring();
    Stage(h).setScore(c.scoreBefore);
    s.scoreBucket = c.bankBefore;
    s.DisplayScoring(c.base, {4, 9, true, true});
    EXPECT_EQ(LabelOf(s.pointTextViewer), c.pointsLabel) << c.what;
    EXPECT_GT(s.scoreBucket, 0) << c.what;
    for (int frame = 0; frame < 120 && Stage(h).score() < most; ++frame) {
      h.Step();
      ASSERT_GE(Stage(h).score(), c.scoreBefore) << c.what;
    }
    EXPECT_EQ(Stage(h).score(), most) << c.what;
    EXPECT_EQ(LabelOf(Stage(h).scoreTextViewer), "SCORE " + std::to_string(most)) << c.what;
    s.scoreBucket = 0;
  }
}

TEST_F(Scoring, InALastBossBattleTheBossKillCountsOnceAndAClearFieldIsOneWithoutMonsters) {
  MapButtonDataStruct boss = BattleLauncher::FloorNode(VsCharacter::alice, BattleLauncher::TopFloor(VsCharacter::alice));
  ASSERT_EQ(boss.mapButtonType, MapButtonDataClass::MapButtonType::lastBoss);
  auto* node = h.hub().mapButtonOp->MakeFromPool<MapButtonScript>();
  node->setCurrentMapButtonData(boss);
  Stage(h).currentMap = node;
  ScoringViewerScript& s = scoring();

  // A potion left on the field is no monster: the field counts as clear.
  PlaceToken(h, 3, TokenType::potion, 2);
  Tokens(h).isBossDefeated = true;
  Status(h).expStorage = 3;
  s.multiKillCount = 1;
  s.CalcScore();
  EXPECT_EQ(LabelOf(s.pointTextViewer), "+150");  // 3 x 5 x 10
  EXPECT_EQ(ShownBadges(), (std::vector<std::string>{"fieldClear", "lastOneShot"}));

  // Scored again by the end sequence: the boss's death is not the last kill twice.
  PlaceToken(h, 5, TokenType::skeleton, 4);
  // The first scoring set multiKillCount back to 0, and the skeleton keeps the field from being
  // clear, so no factor is left and 2 stays 2.
  Status(h).expStorage = 2;
  s.CalcScore();
  EXPECT_EQ(LabelOf(s.pointTextViewer), "+2");
  EXPECT_TRUE(ShownBadges().empty());
}

TEST_F(Scoring, ABattleStartResetsBothKillCounters) {
  ScoringViewerScript& s = scoring();
  s.killComboCount = 4;
  s.multiKillCount = 3;
  // No frame is stepped afterwards, so the reset must happen inside this call.
  BattleLauncher::StartBattle(h.hub(), 2, VsCharacter::alice);
  EXPECT_EQ(s.killComboCount, 0);
  EXPECT_EQ(s.multiKillCount, 0);
}

}  // namespace
}  // namespace mino
