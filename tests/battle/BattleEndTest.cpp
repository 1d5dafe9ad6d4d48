/*
 * Each test starts a real floor-1 battle, forces an ending by writing the kill counter, hp or boss
 * flag directly, and then steps frames to watch what follows. One step makes the decision and
 * moves the state to `mapping` for a win or `menu` for a loss. The end sequence then plays out
 * over seconds, so the tests check it by counting frames from that step. A normal win clears,
 * scores, drains mana and climbs a floor. A loss and a last-boss win each lead to a screen of
 * their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/MemorySaveStore.h"
#include "FlowTestKit.h"
#include "battle/ScoringViewerScript.h"
#include "run/EndGameRewardViewer.h"
#include "run/EndGameScoreIndicatorScript.h"
#include "run/MapButtonScript.h"
#include "run/MenuManager.h"
#include "services/AudioManager.h"

namespace mino {
namespace {

using namespace flowtest;

constexpr int kSecond = 60;  // frames

// Starts the real battle scene on a playable floor-1 battle (10 kills to win) with a clear field.
void Start(Harness& h, VsCharacter vs = VsCharacter::alice) {
  StartBattleAndWait(h, 1, vs);
  WaitForFragments(h);
  ClearField(h);
}

// Makes the current battle the opponent's last-boss battle.
void MakeLastBoss(Harness& h) {
  // The node is built from alice's route whatever opponent `Start` was given, so this suits
  // battles started with the default opponent.
  MapButtonDataStruct boss =
      BattleLauncher::FloorNode(VsCharacter::alice, BattleLauncher::TopFloor(VsCharacter::alice));
  auto* node = h.hub().mapButtonOp->MakeFromPool<MapButtonScript>();
  node->setCurrentMapButtonData(boss);
  // Only the map node is swapped. The field and the counters stay those of the floor-1 battle
  // already running.
  Stage(h).currentMap = node;
}

// The kills that win, with nothing left to spawn.
void WinOnNextCheck(Harness& h) {
  // This only sets the counters. The win itself is decided by the next `h.Step()`.
  Stage(h).setRemainedEnemies(0);
  Stage(h).enemyKillCount = Stage(h).currentDefeatCount();
}

bool Unlocked(const Harness& h, const std::string& id) {
  const auto& got = h.gameService.achievements;
  return std::find(got.begin(), got.end(), id) != got.end();
}

struct CheckCase {
  const char* what;
  bool lastBoss;
  bool hpZero;
  int remained;
  int kills;
  bool bossDefeated;
  // The expected return value, which is separate from the state: a defeated last boss returns true
  // although the state has already moved to `mapping`.
  bool goesOn;
  State stateAfter;
};

TEST(BattleEnd, UpdateCheckTurnStartDecidesOnlyWhatTheBattleSays) {
  const CheckCase cases[] = {
      {"the kills reached with a potion and a trap left", false, false, 0, 10, false, false, State::mapping},
      {"one kill short", false, false, 0, 9, false, true, State::interactable},
      {"one enemy still to come", false, false, 1, 10, false, true, State::interactable},
      {"more kills than needed", false, false, 0, 11, false, false, State::mapping},
      {"0 hp with the last kill", false, true, 0, 10, false, false, State::menu},
      {"last boss: the kills play no part", true, false, 0, 10, false, true, State::interactable},
      {"last boss: its defeat flag wins", true, false, 3, 0, true, true, State::mapping},
      {"last boss: 0 hp beats the boss's defeat", true, true, 3, 0, true, false, State::menu},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    Start(h);
    // These tokens are on the field in every case, so the winning rows also show that leftovers do
    // not hold the win back.
    PlaceToken(h, 2, TokenType::potion, 3);
    PlaceToken(h, 7, TokenType::trap, 2);
    if (c.lastBoss) MakeLastBoss(h);
    StageManager& stage = Stage(h);
    stage.setRemainedEnemies(c.remained);
    stage.enemyKillCount = c.kills;
    Tokens(h).isBossDefeated = c.bossDefeated;
    // A boss pointer is set in every case so that the defeat row can show it being dropped.
    Tokens(h).currentBoss = PlaceToken(h, 12, TokenType::skeleton, 4);
    if (c.hpZero) Status(h).setHp(0);

    EXPECT_EQ(stage.UpdateCheckTurnStart(), c.goesOn);
    EXPECT_EQ(stage.interactiveState(), c.stateAfter);
    // At 0 hp the loss is decided first, so the pointer is checked only where the boss's defeat
    // really decides the battle.
    if (c.lastBoss && c.bossDefeated && !c.hpZero) {
      EXPECT_EQ(Tokens(h).currentBoss, nullptr);
    }
    // The label counting the enemies still to come is hidden in a last-boss battle, where that
    // count plays no part.
    EXPECT_EQ(stage.remainedEnemiesTextViewer->activeSelf(), !c.lastBoss);
    // Once an end sequence runs nothing more is decided, so none starts twice.
    EXPECT_TRUE(stage.UpdateCheckTurnStart());
  }
}

TEST(BattleEnd, AWonBattleScoresThenTurnsTheManaIntoExperienceThenClimbsAFloor) {
  Harness h;
  Start(h);
  PlaceToken(h, 4, TokenType::potion, 3);
  StatusManager& status = Status(h);
  StageManager& stage = Stage(h);
  ScoringViewerScript& scoring = *h.hub().scoringManager;
  status.setMp(10);
  // With the multi-kill count set to 0 as well, this gives the score known inputs: 5 experience
  // times 50 is the +250 expected below.
  status.expStorage = 5;
  scoring.multiKillCount = 0;
  const int floor = h.hub().menuManager->currentRealFloor;
  WinOnNextCheck(h);
  h.Step();
  ASSERT_EQ(stage.interactiveState(), State::mapping);
  EXPECT_TRUE(stage.isBattleTransition());
  // Taken after the deciding step, so `now` is 1 on the first frame of the end sequence.
  const int64_t start = h.scene().time.frameCount;

  int64_t cleared = -1, word = -1, scored = -1, firstMana = -1, noMana = -1, climbed = -1;
  std::vector<int> manaSteps;
  int lastMana = status.mp();
  // The loop stops at the climb or after 480 frames. On a timeout `climbed` stays -1 and the lower
  // bound checked below fails.
  for (int frame = 0; frame < 8 * kSecond && climbed < 0; ++frame) {
    h.Step();
    const int64_t now = h.scene().time.frameCount - start;
    EXPECT_FALSE(stage.mapToggleButton->button().interactable) << "frame " << now;
    // The potion put on slot 4 marks the moment the field is cleared.
    if (cleared < 0 && Tokens(h).fieldSlots[4]->isFree()) cleared = now;
    if (word < 0 && stage.gameVictoryText->activeSelf()) word = now;
    // New points may sit in the bucket or already be in the score, so the sum catches their first
    // frame either way.
    if (scored < 0 && scoring.scoreBucket + stage.score() > 0) scored = now;
    if (status.mp() != lastMana) {
      manaSteps.push_back(lastMana - status.mp());
      if (firstMana < 0) firstMana = now;
      lastMana = status.mp();
      if (lastMana == 0) noMana = now;
    }
    if (climbed < 0 && h.hub().menuManager->currentRealFloor == floor + 1) climbed = now;
  }
  EXPECT_EQ(cleared, kSecond);
  EXPECT_EQ(word, kSecond);
  EXPECT_EQ(scored, 2 * kSecond);
  EXPECT_EQ(firstMana, 2 * kSecond);  // scored first, in the same frame
  // Each step takes half of what is left, rounded down but at least 1: 10 loses 5, 5 loses 2, 3
  // loses 1, 2 loses 1 and the last 1 goes.
  EXPECT_EQ(manaSteps, (std::vector<int>{5, 2, 1, 1, 1}));
  // Five steps have four gaps of 6 frames, 24 frames in all.
  EXPECT_EQ(noMana - firstMana, 4 * 6);  // 0.1 s between fragments
  EXPECT_GE(climbed, noMana + 2 * kSecond);
  // The last action: 5 experience, a cleared field and the final kill (x 50).
  EXPECT_EQ(LabelOf(scoring.pointTextViewer), "+250");
  EXPECT_EQ(stage.wonBattleCount, 1);
  EXPECT_TRUE(stage.isBattleTransition());
  // The transition outlasts the climb. Only once it is over may the map button be pressed.
  h.Step(kSecond);
  EXPECT_FALSE(stage.isBattleTransition());
  EXPECT_EQ(stage.interactiveState(), State::mapping);
  EXPECT_TRUE(stage.mapToggleButton->button().interactable);
  EXPECT_EQ(stage.allFragCounter, 0);
  EXPECT_GT(status.expStorage, 0.f);  // the leftover mana's experience waits unscored
}

TEST(BattleEnd, WinningWithExactlyOneHpUnlocksItsAchievement) {
  // 2 hp is the counterexample: the same win must leave the achievement locked.
  for (int hp : {1, 2}) {
    SCOPED_TRACE(hp);
    Harness h;
    Start(h);
    Status(h).setHp(hp);
    WinOnNextCheck(h);
    // One frame for the check and two seconds for the sequence to reach the unlock.
    h.Step(2 * kSecond + 1);
    EXPECT_EQ(Unlocked(h, "achievement_12"), hp == 1);
  }
}

TEST(BattleEnd, LeftoverManaLeavesAsHalvesOfWhatIsLeft) {
  struct ManaCase {
    int mana;
    std::vector<int> steps;
  };
  const ManaCase cases[] = {{10, {5, 2, 1, 1, 1}}, {1, {1}}, {0, {}}, {7, {3, 2, 1, 1}}};
  for (const ManaCase& c : cases) {
    SCOPED_TRACE(c.mana);
    Harness h;
    Start(h);
    Status(h).setMp(c.mana);
    WinOnNextCheck(h);
    // The check uses the first of these 120 frames, so the test stops one frame before mana starts
    // to leave and `last` still holds the full amount.
    h.Step(2 * kSecond);
    std::vector<int> steps;
    int last = Status(h).mp();
    for (int frame = 0; frame < 2 * kSecond; ++frame) {
      h.Step();
      // Only frames where mana changed are recorded, so a battle won with 0 mana leaves the list
      // empty.
      if (Status(h).mp() != last) steps.push_back(last - Status(h).mp());
      last = Status(h).mp();
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(Status(h).mp(), 0);
  }
}

TEST(BattleEnd, ALostBattleEndsTheRunAndShowsTheGameOverScreen) {
  Harness h;
  Start(h);
  // A saved run is put in place so that its deletion can be seen.
  h.save.values["localSaveData"] = {{"score", 7}};
  Status(h).setHp(0);
  h.Step();
  StageManager& stage = Stage(h);
  ASSERT_EQ(stage.interactiveState(), State::menu);
  EXPECT_FALSE(stage.gameOverText->activeSelf());
  h.Step(kSecond);
  EXPECT_TRUE(stage.gameOverText->activeSelf());
  EXPECT_FALSE(h.save.HasKey("localSaveData"));  // deleted even in a normal run
  EXPECT_TRUE(Unlocked(h, "achievement_8"));
  // Four seconds after the decision the music has changed but the screen is still hidden. The
  // fifth second opens it.
  h.Step(3 * kSecond);
  EXPECT_EQ(h.hub().audioManager->targetMusic, 2);
  EXPECT_FALSE(stage.gameOverScreen->activeSelf());
  h.Step(kSecond);
  EXPECT_TRUE(stage.gameOverScreen->activeSelf());
  EXPECT_TRUE(h.hub().endGameScoreViewer->scoreViewingPanel->activeSelf());
  EXPECT_EQ(stage.interactiveState(), State::menu);

  // Its button leads home and leaves the state `menu`.
  h.Hold(1.1f);  // the fade in ends
  // The menu object is dereferenced below, so the test stops here if it does not exist.
  ASSERT_NE(h.hub().menuManager->menuObj, nullptr);
  h.Tap(Harness::WorldOf(stage.gameOverScreen->Find("gameOverScreen.home")));
  EXPECT_FALSE(stage.gameOverScreen->activeSelf());
  EXPECT_FALSE(h.hub().endGameScoreViewer->scoreViewingPanel->activeSelf());
  EXPECT_TRUE(h.hub().menuManager->menuObj->activeSelf());
  EXPECT_EQ(stage.interactiveState(), State::menu);
}

TEST(BattleEnd, LosingBelowZeroHpDoesNotUnlockTheExactZeroAchievement) {
  Harness h;
  Start(h);
  Status(h).setHp(-3);
  // The same 61 frames after which a loss at exactly 0 hp has its achievement, so a wrong unlock
  // would show by now.
  h.Step(kSecond + 1);
  EXPECT_EQ(Stage(h).interactiveState(), State::menu);
  EXPECT_FALSE(Unlocked(h, "achievement_8"));
}

TEST(BattleEnd, TheBossVictoryWaitsForAPressAfterTheDefeatPicture) {
  Harness h;
  Start(h);
  MakeLastBoss(h);
  h.save.values["localSaveData"] = {{"score", 7}};
  StageManager& stage = Stage(h);
  // The flag alone brings the victory. No boss token has to be fought.
  Tokens(h).isBossDefeated = true;
  h.Step();
  ASSERT_EQ(stage.interactiveState(), State::mapping);
  EXPECT_FALSE(stage.gameVictoryButton->button().interactable);
  h.Step(3 * kSecond);  // battle-end artifacts and clearing, scoring and mana
  EXPECT_FALSE(h.save.HasKey("localSaveData"));  // ended with the record, once the score is final
  EXPECT_TRUE(stage.bossAliceDefeat->activeSelf());
  EXPECT_FALSE(stage.bossBettyDefeat->activeSelf());
  h.Step(4 * kSecond + 2 * kSecond);  // the picture's 4 s, then no press for 2 s
  EXPECT_TRUE(stage.bossAliceDefeat->activeSelf());
  EXPECT_FALSE(stage.gameVictoryScreen->activeSelf());

  // A press and release after the picture's time is up is what lets the sequence go on to the
  // victory screen.
  h.Press(Harness::WorldOf(stage.bossAliceDefeat));
  h.Release();
  h.Step(2 * kSecond);
  EXPECT_FALSE(stage.bossAliceDefeat->activeSelf());
  EXPECT_TRUE(stage.gameVictoryScreen->activeSelf());
  EXPECT_TRUE(h.hub().endGameScoreViewer->scoreViewingPanel->activeSelf());
  EXPECT_FALSE(stage.gameVictoryButton->button().interactable);
  // The reward panel comes up after the score panel, and the button can be pressed only by then,
  // so a player cannot leave before the reward is shown.
  h.Step(2 * kSecond + kSecond + 1);
  EXPECT_TRUE(h.hub().endGameRewardViewer->rewardPanel->activeSelf());  // the first win over alice
  EXPECT_TRUE(stage.gameVictoryButton->button().interactable);
  EXPECT_EQ(stage.interactiveState(), State::mapping);

  h.Tap(Harness::WorldOf(stage.gameVictoryButton));
  EXPECT_EQ(stage.interactiveState(), State::menu);
  EXPECT_FALSE(stage.gameVictoryScreen->activeSelf());
}

TEST(BattleEnd, APressAlreadyHeldLetsTheBossVictoryGoOnAtOnce) {
  Harness h;
  Start(h);
  MakeLastBoss(h);
  StageManager& stage = Stage(h);
  Tokens(h).isBossDefeated = true;
  h.Step();
  // 418 frames after the check, two short of the picture's end at 420, so the press begins while
  // the picture is still timed.
  h.Step(3 * kSecond + 4 * kSecond - 2);
  h.Press({0, -6});  // off the screen's widgets, held from here on
  h.Step(2);
  EXPECT_TRUE(stage.bossAliceDefeat->activeSelf());
  // No new press is made: the one still held ends the wait.
  h.Step(2 * kSecond);
  EXPECT_FALSE(stage.bossAliceDefeat->activeSelf());
  EXPECT_TRUE(stage.gameVictoryScreen->activeSelf());
}

}  // namespace
}  // namespace mino
