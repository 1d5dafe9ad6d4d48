#include <gtest/gtest.h>

#include <cmath>

#include "engine/MemorySaveStore.h"
#include "FlowTestKit.h"
#include "battle/ConcentrateHighlighter.h"
#include "battle/CursorScript.h"
#include "battle/TetrisCardScript.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "run/MenuManager.h"
#include "run/QuitConfirmScript.h"
#include "run/SettingsManager.h"
#include "save/RunRecord.h"

namespace mino {
namespace {

using namespace flowtest;

// Presses the leftmost hand card and moves the pointer over the field until the piece fits;
// returns the slot under the pointer (always one of the piece's squares), or -1.
int AimLeftmostCard(Harness& h) {
  // An empty first place gives -1 before anything is pressed. On the later returns the button is
  // still down, so the caller has to release it.
  TetrisCardScript* card = HandCard(h, 0);
  if (!card) return -1;
  h.Press(Harness::WorldOf(&card->node()));
  for (int i = 0; i < 16; ++i) {
    h.DragTo(SlotWorld(h, i));
    // The fit is read after a further frame, so that the cursor has worked with the new position.
    h.Step();
    if (h.hub().cursorScript->isFitInFullfield()) return i;
  }
  return -1;
}

// Holds the aimed card long enough and releases it.
void ReleaseAimedCard(Harness& h) {
  // The extra 0.1 s keeps the hold clear of the minimum, where rounding of frame times could
  // decide.
  h.Hold(CursorScript::minHoldSeconds + 0.1f);
  h.Release();
}

bool TogglesUsable(Harness& h) {
  // True only when both buttons take input, so false means that at least one is locked.
  return Stage(h).mapToggleButton->button().interactable && Stage(h).menuToggleButton->button().interactable;
}

TEST(TurnCycle, TheLabelsShowTheNodeAtBattleStart) {
  Harness h;
  BattleLauncher::StartBattle(h.hub(), 1, VsCharacter::alice);  // stage level 1.15, 10 to kill
  StageManager& stage = Stage(h);
  EXPECT_EQ(LabelOf(stage.turnTextViewer), "Turn 1");
  // The label drops the fraction: a level of 1.15 reads as 1.
  EXPECT_EQ(LabelOf(stage.stageLvTextViewer), "Lv. 1");
  EXPECT_EQ(LabelOf(stage.remainedEnemiesTextViewer), "10");
  EXPECT_TRUE(stage.remainedEnemiesTextViewer->activeInHierarchy());
  EXPECT_EQ(stage.enemyKillCount, 0);
}

TEST(TurnCycle, TheTogglesWaitForTheSetUpToEnd) {
  Harness h;
  BattleLauncher::StartBattle(h.hub(), 1, VsCharacter::alice);
  int frames = 0;
  // The cap of 1200 frames, 20 s, keeps a set-up that never ends from hanging the test.
  while (Stage(h).interactiveState() != State::interactable && frames < 1200) {
    ASSERT_FALSE(TogglesUsable(h)) << "frame " << frames << " of the set-up";
    h.Step();
    ++frames;
  }
  // Two 1 s waits, then the draws and spawns fly in.
  EXPECT_GE(frames, 120);
  // The buttons may take up the new state a frame later, so they get one more step.
  h.Step();
  EXPECT_TRUE(TogglesUsable(h));
}

TEST(TurnCycle, ACardThatKillsNothingWaitsForItsHitThenTurnsTheCycle) {
  Harness h;
  StartBattleAndWait(h, 1);
  WaitForFragments(h);
  // The field is emptied first and the monster is put under the aimed piece afterwards, so the
  // card covers this one token and no other. Its power of 99 lets it outlast the hit.
  ClearField(h);
  const int slot = AimLeftmostCard(h);
  ASSERT_GE(slot, 0);
  TokenScript* monster = PlaceToken(h, slot, TokenType::skeleton, 99);
  // Read now, because the card leaves the hand when it is played.
  const int power = HandCard(h, 0)->currentCardData().minoPower;
  ReleaseAimedCard(h);
  StageManager& stage = Stage(h);
  ASSERT_EQ(stage.interactiveState(), State::cardEffectWaiting);
  ASSERT_EQ(stage.cardEffectFragCounter, 1);

  // The state is checked on every pass too, so leaving cardEffectWaiting while the hit is still
  // flying would fail even if the count later came to zero.
  h.RunUntil([&] {
    EXPECT_EQ(stage.interactiveState(), State::cardEffectWaiting);
    return stage.cardEffectFragCounter == 0;
  }, 300, "the card's hit landing");
  // It landed after the stage's own work of that frame: the next frame turns the cycle.
  EXPECT_EQ(stage.interactiveState(), State::cardEffectWaiting);
  h.Step();
  EXPECT_EQ(stage.interactiveState(), State::drawWaiting);

  // 0.35 s is 21 frames, so the two waits make up the 42 in the bound below, and the whole cycle
  // takes at least 49.
  const int64_t start = h.scene().time.frameCount;
  h.RunUntil([&] { return stage.interactiveState() == State::interactable; }, 1200, "the end of the cycle");
  // Two waits of 0.35 s, five settles and the two single frames at least.
  EXPECT_GE(h.scene().time.frameCount - start, 42 + 5 + 2);
  EXPECT_TRUE(monster->isOnField());
  EXPECT_EQ(monster->currentTokenData().tokenPower, 99 - power);
  EXPECT_EQ(stage.turn(), 2);
  EXPECT_EQ(LabelOf(stage.turnTextViewer), "Turn 2");
}

TEST(TurnCycle, FourActionsRaiseTheStageLevelByOne) {
  Harness h;
  StartBattleAndWait(h, 1);
  StageManager& stage = Stage(h);
  stage.setRemainedEnemies(50);  // no win within four actions, whatever the cards kill
  // The level goes from 1.15 to 2.15 over the four actions, a quarter for each on average, while
  // the turn goes from 1 to 5.
  const float start = stage.stageLv();
  for (int action = 0; action < 4; ++action) {
    SCOPED_TRACE(action);
    ASSERT_GE(AimLeftmostCard(h), 0);
    ReleaseAimedCard(h);
    ASSERT_TRUE(h.RunUntil([&] { return stage.interactiveState() == State::interactable; }, 1500, "the cycle"));
  }
  EXPECT_FLOAT_EQ(stage.stageLv(), start + 1);
  EXPECT_EQ(LabelOf(stage.stageLvTextViewer), "Lv. 2");  // 2.15
  EXPECT_EQ(stage.turn(), 5);
}

TEST(TurnCycle, ASystemAlarmBlocksExactlyTheFirstSecondAndFadesInTheSecond) {
  Harness h;
  StartBattleAndWait(h, 1);
  WaitForFragments(h);
  StageManager& stage = Stage(h);
  stage.MakeSystemAlarm(StageManager::SystemAlarmCode::notEnoughMana);
  EXPECT_EQ(LabelOf(stage.systemAlarmTextViewer), "마나가 부족합니다.");
  EXPECT_TRUE(stage.systemAlarmObj->activeSelf());
  EXPECT_FALSE(TogglesUsable(h));
  // The block lasts 60 frames: after 59 it still holds at full alpha, and the next one frees the
  // stage. The alarm then fades over another 60, so alpha is 0.5 after 30 of them and the object
  // goes off on the 120th frame.
  h.Step(59);
  EXPECT_EQ(stage.interactiveState(), State::systemMessage);
  EXPECT_FLOAT_EQ(stage.systemAlarmObj->fadeGroup().alpha, 1.f);
  h.Step();
  EXPECT_EQ(stage.interactiveState(), State::interactable);
  h.Step(30);
  EXPECT_NEAR(stage.systemAlarmObj->fadeGroup().alpha, 0.5f, 1e-3f);
  h.Step(29);
  EXPECT_TRUE(stage.systemAlarmObj->activeSelf());
  h.Step();
  EXPECT_FALSE(stage.systemAlarmObj->activeSelf());

  // An unlisted code keeps the last text but blocks all the same.
  stage.MakeSystemAlarm(static_cast<StageManager::SystemAlarmCode>(7));
  EXPECT_EQ(LabelOf(stage.systemAlarmTextViewer), "마나가 부족합니다.");
  EXPECT_EQ(stage.interactiveState(), State::systemMessage);
}

TEST(TurnCycle, TheHandHighlightsPulseOnlyWhileInteractable) {
  Harness h;
  StartBattleAndWait(h, 1);
  StageManager& stage = Stage(h);
  ASSERT_FALSE(stage.cardCg.empty());
  h.Step();
  // Read after the step, so it is the time the alpha was worked out with. The wave runs between 0
  // and 1, once in about 1.57 s.
  const float t = static_cast<float>(h.scene().time.time);
  EXPECT_NEAR(stage.cardCg.front()->alpha, 0.5f + 0.5f * std::sin(4 * t), 1e-4f);
  // Leaving interactable clears the highlights within this call; the five frames that follow show
  // that the pulse does not write them again.
  stage.setInteractiveState(State::deckView);
  for (FadeGroup* cg : stage.cardCg) EXPECT_EQ(cg->alpha, 0.f);
  h.Step(5);
  for (FadeGroup* cg : stage.cardCg) EXPECT_EQ(cg->alpha, 0.f);
}

TEST(TurnCycle, TheMapCanBeLookedAtFromABattleAndClosedAgain) {
  Harness h;
  StartBattleAndWait(h, 1);
  WaitForFragments(h);
  StageManager& stage = Stage(h);
  h.Tap(Harness::WorldOf(stage.mapToggleButton));
  EXPECT_EQ(stage.interactiveState(), State::mapping);
  EXPECT_TRUE(stage.isMapPeeking());
  ASSERT_TRUE(stage.mapPeekBackButton->activeInHierarchy());

  // Pressing the battle's own node meanwhile starts nothing.
  const int turn = stage.turn();
  // State and turn are both compared, so a start that went on behind the map would show up.
  stage.StartSequence(stage.StartDelay(stage.currentMap));
  EXPECT_EQ(stage.interactiveState(), State::mapping);
  EXPECT_EQ(stage.turn(), turn);

  h.Tap(Harness::WorldOf(stage.mapPeekBackButton));
  EXPECT_EQ(stage.interactiveState(), State::interactable);
  EXPECT_FALSE(stage.isMapPeeking());
  EXPECT_FALSE(stage.mapPeekBackButton->activeInHierarchy());
}

// The turn may hand back a battle already lost; a toggle released in that frame is handled
// before the check that starts the game over, and must neither peek nor go home.
TEST(TurnCycle, ABattleLostAsTheTurnComesBackOffersNeitherToggle) {
  for (const bool peek : {true, false}) {
    Harness h;
    StartBattleAndWait(h, 1);
    WaitForFragments(h);
    StageManager& stage = Stage(h);
    Node* toggle = peek ? stage.mapToggleButton : stage.menuToggleButton;
    h.Press(Harness::WorldOf(toggle));
    Status(h).setHp(0);
    h.Release(Harness::WorldOf(toggle));
    EXPECT_FALSE(stage.isMapPeeking()) << (peek ? "map" : "menu");
    EXPECT_FALSE(h.hub().menuManager->menuObj->activeSelf()) << (peek ? "map" : "menu");
    h.Step(5 * 60 + 1);
    EXPECT_TRUE(stage.gameOverScreen->activeSelf()) << (peek ? "map" : "menu");
  }
}

TEST(TurnCycle, TheMenuToggleGoesHomeKeepingTheSavedRun) {
  Harness h;
  StartBattleAndWait(h, 1);
  WaitForFragments(h);
  // A sound slot: the menu keeps aside (and stops offering) one that does not decode.
  LocalSaveData saved;
  saved.hp = saved.maxHp = 20;
  saved.score = 7;
  saved.mapList.resize(2);
  h.save.values["localSaveData"] = RunRecord::Encode(saved);
  StageManager& stage = Stage(h);
  h.Tap(Harness::WorldOf(stage.menuToggleButton));
  QuitConfirmScript& question = *h.hub().settingsManager->leaveBattleConfirm;
  ASSERT_TRUE(question.isOpen());
  EXPECT_EQ(stage.interactiveState(), State::interactable);  // nothing is left before the answer
  h.Tap(Harness::WorldOf(question.box->Find("box")->Find("quitButton")));
  EXPECT_FALSE(question.isOpen());
  EXPECT_EQ(stage.interactiveState(), State::menu);
  EXPECT_TRUE(h.save.HasKey("localSaveData"));
  for (FieldSlotScript* slot : Tokens(h).fieldSlots) EXPECT_TRUE(slot->isFree());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(HandCard(h, i), nullptr);
  EXPECT_FALSE(TogglesUsable(h));
}

// The battle's way home asks first; keeping on, or Esc, closes the question and the battle goes on
// where it was, unpaused.
TEST(TurnCycle, TheMenuToggleAsksBeforeLeavingAndKeepingOnChangesNothing) {
  Harness h;
  StartBattleAndWait(h, 1);
  WaitForFragments(h);
  StageManager& stage = Stage(h);
  QuitConfirmScript& question = *h.hub().settingsManager->leaveBattleConfirm;
  Node* box = question.box->Find("box");
  EXPECT_EQ(box->Find("question")->label().text(), "전투를 그만두고\n메뉴로 돌아갈까요?");
  EXPECT_EQ(box->Find("quitButton")->Find("label")->label().text(), "그만두기");
  EXPECT_EQ(box->Find("cancelButton")->Find("label")->label().text(), "계속하기");
  const int turn = stage.turn();
  for (const bool byEsc : {false, true}) {
    SCOPED_TRACE(byEsc ? "Esc" : "계속하기");
    h.Tap(Harness::WorldOf(stage.menuToggleButton));
    ASSERT_TRUE(question.isOpen());
    EXPECT_EQ(h.scene().time.timeScale, 0.f);
    if (byEsc) h.game().OnBackPressed();
    else h.Tap(Harness::WorldOf(box->Find("cancelButton")));
    h.Step();
    EXPECT_FALSE(question.isOpen());
    EXPECT_FALSE(h.hub().settingsManager->quitConfirm->isOpen());
    EXPECT_GT(h.scene().time.timeScale, 0.f);
    EXPECT_EQ(stage.interactiveState(), State::interactable);
    EXPECT_EQ(stage.turn(), turn);
  }
}

TEST(TurnCycle, TheTogglesAreUnusableWhileTheVeilShows) {
  Harness h;
  StartBattleAndWait(h, 1);
  StageManager& stage = Stage(h);
  h.Step();
  ASSERT_TRUE(TogglesUsable(h));
  ConcentrateHighlighter& highlighter = *h.hub().concentrateHighlighter;
  // Nothing here changes the stage's state, so it is the veil alone that locks the toggles.
  highlighter.MakeHighLight(h.hub().interfaceRoot->AddChild("probe"));
  h.Step();
  EXPECT_FALSE(TogglesUsable(h));
  highlighter.EndHighLightAll();
  h.Hold(0.25f);  // the veil fades out within 0.2 s
  EXPECT_TRUE(TogglesUsable(h));
  EXPECT_EQ(stage.interactiveState(), State::interactable);
}

}  // namespace
}  // namespace mino
