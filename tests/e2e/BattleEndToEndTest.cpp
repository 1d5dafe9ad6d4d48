#include <gtest/gtest.h>

#include <string>

#include "battle/CursorScript.h"
#include "battle/HandSlotScript.h"
#include "battle/StageManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "core/TotalManager.h"
#include "run/BasePowerUpManager.h"
#include "run/MapButtonScript.h"
#include "run/MenuManager.h"
#include "e2e/BattleCase.h"
#include "e2e/ScriptedPlayer.h"
#include "engine/Node.h"
#include "scene/BattleLauncher.h"
#include "support/Harness.h"

namespace mino {
namespace {

constexpr int kBattleFrameLimit = 60 * 60 * 12;  // twelve minutes of play: far beyond any battle

const char* OutcomeName(ScriptedPlayer::Outcome o) {
  switch (o) {
    case ScriptedPlayer::Outcome::won: return "won";
    case ScriptedPlayer::Outcome::lost: return "lost";
    case ScriptedPlayer::Outcome::unfinished: break;
  }
  return "unfinished";
}

class SeededBattle : public ::testing::TestWithParam<BattleCase> {};

// Every seeded battle ends, won or lost, with no fragment left in flight and every invariant
// holding on every frame.
TEST_P(SeededBattle, EndsWithEveryCounterAtZero) {
  const BattleCase c = GetParam();
  Harness h(c.seed);
  ScriptedPlayer player(h, c.seed);
  BattleLauncher::StartBattle(h.hub(), c.floor, c.vs);
  const ScriptedPlayer::Outcome outcome = player.PlayBattle(kBattleFrameLimit);

  ASSERT_NE(outcome, ScriptedPlayer::Outcome::unfinished) << player.stallReport;
  EXPECT_EQ(player.brokenInvariant, "");
  const StageManager& stage = *h.hub().stageManager;
  ExpectNoFragmentInFlight(stage);
  EXPECT_GT(player.cardsPlayed, 0);
  if (outcome == ScriptedPlayer::Outcome::won && !player.isLastBoss) {
    EXPECT_GE(stage.enemyKillCount, player.defeatCount);
  }
  RecordProperty("outcome", OutcomeName(outcome));
  RecordProperty("cards", player.cardsPlayed);
  RecordProperty("frames", player.framesPlayed);
}

std::vector<BattleCase> SeededCases() {
  std::vector<BattleCase> cases;
  for (uint32_t seed = 1; seed <= 30; ++seed)
    for (int floor : {1, 3, 6}) cases.push_back({seed, floor, VsCharacter::infi});
  // Each opponent's every-turn rule on its first battle floor, and a last boss.
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    cases.push_back({seed, 1, VsCharacter::alice});
    cases.push_back({seed, 2, VsCharacter::betty});
    cases.push_back({seed, 2, VsCharacter::carrol});
    cases.push_back({seed, 2, VsCharacter::dorothy});
    cases.push_back({seed, 3, VsCharacter::ellie});
    cases.push_back({seed, 13, VsCharacter::alice});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Battles, SeededBattle, ::testing::ValuesIn(SeededCases()), BattleCaseName);

class CardRelease : public ::testing::Test {
 protected:
  void SetUp() override {
    BattleLauncher::StartBattle(h.hub(), 1, VsCharacter::infi);
    ASSERT_TRUE(h.RunUntil([&] { return Interactable(); }, 60 * 20, "the battle to become interactable"));
  }
  bool Interactable() const {
    const StageManager& stage = *h.hub().stageManager;
    return stage.interactiveState() == InteractiveState::interactable && !stage.isBattleTransition();
  }
  int CardsInHand() const {
    int n = 0;
    for (HandSlotScript* holder : h.hub().tetrisCardManager->handSlots) n += holder->tetrisCardBelonged != nullptr;
    return n;
  }
  // Presses the first hand card and drags its piece over the field until it fits.
  void AimFirstCard(ScriptedPlayer& player) {
    TetrisCardScript* card = h.hub().tetrisCardManager->handSlots[0]->tetrisCardBelonged;
    ASSERT_NE(card, nullptr);
    player.Press(Harness::WorldOf(&card->node()));
    ASSERT_EQ(h.hub().cursorScript->cursorState(), CursorScript::CursorState::tetrisCardAiming);
    ASSERT_TRUE(player.AimOverField(true));
  }

  mutable Harness h{7};
};

// The hold rule through the pointer: a card let go within half a second is refused even with
// its piece on the field; held longer, the same release uses it.
TEST_F(CardRelease, ACardReleasedWithinHalfASecondIsRefused) {
  ScriptedPlayer player(h, 7);
  const int before = CardsInHand();
  AimFirstCard(player);
  ASSERT_LT(h.hub().cursorScript->clickTimer, CursorScript::minHoldSeconds);
  h.audio.clips.clear();
  player.Release();
  EXPECT_EQ(h.hub().stageManager->interactiveState(), InteractiveState::interactable);
  EXPECT_EQ(h.hub().cursorScript->cursorState(), CursorScript::CursorState::idle);
  EXPECT_EQ(CardsInHand(), before);
  EXPECT_EQ(h.hub().stageManager->cardEffectFragCounter, 0);
  EXPECT_NE(std::find(h.audio.clips.begin(), h.audio.clips.end(), CursorScript::outOfRangeSfx), h.audio.clips.end());

  AimFirstCard(player);
  player.StepChecked(36);
  player.Release();
  EXPECT_NE(h.hub().stageManager->interactiveState(), InteractiveState::interactable);
  EXPECT_EQ(CardsInHand(), before - 1);
  EXPECT_EQ(player.brokenInvariant, "");
}

// The first button found in `screen`'s subtree.
Node* ButtonIn(Node* screen) {
  if (screen->buttonIf()) return screen;
  for (const auto& child : screen->children())
    if (Node* found = ButtonIn(child.get())) return found;
  return nullptr;
}

// A lost battle's end screen leads home to the title, and the menu's endless start and the map's
// first node start a new run whose battle plays as the first did.
TEST(BattleEndToEnd, ALostBattleLeadsHomeAndTheTitleStartsANewRun) {
  Harness h(1);
  ScriptedPlayer player(h, 1);
  // Floor 15 at level 1: monsters many times the cards' power, lost whatever the tuning.
  BattleLauncher::StartBattle(h.hub(), 15, VsCharacter::infi);
  ASSERT_EQ(player.PlayBattle(kBattleFrameLimit), ScriptedPlayer::Outcome::lost) << player.stallReport;
  StageManager& stage = *h.hub().stageManager;
  ASSERT_TRUE(stage.gameOverScreen->activeSelf());
  Node* home = ButtonIn(stage.gameOverScreen);
  ASSERT_NE(home, nullptr);
  h.Tap(Harness::WorldOf(home));
  EXPECT_EQ(stage.interactiveState(), InteractiveState::menu);
  EXPECT_FALSE(stage.gameOverScreen->activeSelf());
  Node* title = h.game().titleScreen().root;
  ASSERT_TRUE(title->activeInHierarchy());
  h.Step(90);  // the fade uncovers the title

  h.Tap(Harness::WorldOf(h.game().menuScreen().startButton));
  EXPECT_FALSE(title->activeInHierarchy());
  // The lost run banked points, so the endless start first offers the power-ups.
  BasePowerUpManager& powerUps = *h.hub().basePowerManager;
  if (powerUps.basePowerUpPanel && powerUps.basePowerUpPanel->activeInHierarchy()) {
    powerUps.OnCloseButtonClick();
    h.Step(2);
  }
  ASSERT_FALSE(h.hub().menuManager->mapButtonList.empty());
  MapButtonScript* node = h.hub().menuManager->mapButtonList.back();
  ASSERT_TRUE(h.RunUntil([&] { return node->isUsable(); }, 120, "the first floor to unlock"));
  h.Tap(Harness::WorldOf(node->thisButton));
  EXPECT_EQ(stage.currentMap, node);
  EXPECT_EQ(stage.turn(), 1);
  EXPECT_EQ(h.hub().menuManager->currentRealFloor, 1);
  EXPECT_NE(player.PlayBattle(kBattleFrameLimit), ScriptedPlayer::Outcome::unfinished) << player.stallReport;
  EXPECT_EQ(player.brokenInvariant, "");
  EXPECT_EQ(stage.allFragCounter, 0);
}

}  // namespace
}  // namespace mino
