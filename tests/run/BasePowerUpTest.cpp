/*
 * Buys starting boosts with stored points at the start of an endless run and checks costs,
 * effects, texts and what is saved. Stored points reach the game through a prepared save store,
 * and starting an endless run with points opens the panel. A purchase lowers the panel's own count
 * and raises both the boost and its next cost, while the stored total stays. The tests call the
 * handlers directly, except the one about leaving, which goes through taps on the screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "core/TotalManager.h"
#include "engine/MemorySaveStore.h"
#include "engine/Node.h"
#include "run/BasePowerUpButtonScript.h"
#include "run/BasePowerUpManager.h"
#include "run/MenuManager.h"
#include "save/SaveLoadManager.h"
#include "support/Harness.h"

namespace mino {
namespace {

using Type = BasePowerUpButtonScript::BasePowerUpType;

// An endless start with `points` stored: the panel is open.
struct PanelFixture {
  // The points have to be in the store when the harness is built, and one frame runs before the
  // endless start is clicked.
  explicit PanelFixture(int points, uint64_t seed = 1) : h(seed, Stored(points)) {
    h.Step();
    h.hub().menuManager->OnGameStartButtonClickForInfiMode();
  }
  static MemorySaveStore Stored(int points) {
    MemorySaveStore store;
    store.values[SaveLoadManager::savedSpKey] = points;
    return store;
  }
  BasePowerUpManager& m() { return *h.hub().basePowerManager; }
  Harness h;
};

// 뒤로 and Esc on the panel leave for the menu; the new run is made and saved all the same, so
// 이어하기 takes the player to its first floor.
TEST(BasePowerUp, BackAndEscapeLeaveForTheMenuAndKeepTheNewRun) {
  // Each way out gets its own harness, so the second pass does not find the run saved by the
  // first.
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Esc" : "뒤로");
    Harness h(1, PanelFixture::Stored(10));
    h.Hold(1.5f);
    const MenuScreen& screen = h.game().menuScreen();
    h.Tap(Harness::WorldOf(screen.startButton));
    BasePowerUpManager& m = *h.hub().basePowerManager;
    ASSERT_TRUE(m.basePowerUpPanel->activeInHierarchy());
    // A boost is bought before leaving, so the run left behind is one the player has already spent
    // points on.
    m.button_hp->OnClickThis();
    if (escape) h.game().OnBackPressed();
    else h.Tap(Harness::WorldOf(m.basePowerUpPanel->Find("box")->Find("backButton")));
    h.Step();
    MenuManager& menu = *h.hub().menuManager;
    EXPECT_FALSE(m.basePowerUpPanel->activeInHierarchy());
    EXPECT_TRUE(menu.menuObj->activeInHierarchy());
    EXPECT_FALSE(h.hub().stageManager->mapObj->activeInHierarchy());
    EXPECT_EQ(h.hub().stageManager->interactiveState(), InteractiveState::menu);
    EXPECT_TRUE(h.save.values.contains(SaveLoadManager::localSaveDataKey));
    // The tap further down needs a working button, so a failure here ends the test, including the
    // pass still to come.
    ASSERT_TRUE(menu.loadGameButton->button().interactable);

    h.Hold(1.5f);
    h.Tap(Harness::WorldOf(menu.loadGameButton));
    EXPECT_TRUE(h.hub().stageManager->mapObj->activeInHierarchy());
    EXPECT_EQ(h.hub().stageManager->interactiveState(), InteractiveState::mapping);
    EXPECT_EQ(menu.currentGameMode, GameMode::infinite);
    EXPECT_EQ(menu.currentRealFloor, 1);
    // Loading goes straight to the map: the panel belongs to a new start and must not offer its
    // points again.
    EXPECT_FALSE(m.basePowerUpPanel->activeInHierarchy());
  }
}

// Costs vary with the seed, so each level is checked against a range: 1 to 2 points at first, then
// 5 to 12, 25 to 62 and so on. Even the dearest course, 1950 for five levels of one boost, leaves
// the 100000 points ample for four.
TEST(BasePowerUp, EachPurchaseOfABoostCostsAboutFiveTimesTheOneBefore) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    PanelFixture f(100000, seed);
    BasePowerUpManager& m = f.m();
    for (BasePowerUpButtonScript* b : {m.button_mana, m.button_hp, m.button_exp, m.button_evasion}) {
      for (int level = 0; level < 5; ++level) {
        const float scale = std::pow(5.0f, static_cast<float>(level));
        EXPECT_GE(b->currentCost, static_cast<int>(1.0f * scale)) << level;
        EXPECT_LE(b->currentCost, static_cast<int>(2.5f * scale)) << level;
        EXPECT_FLOAT_EQ(b->Level(), static_cast<float>(level));
        b->OnClickThis();
      }
    }
    // Five purchases each, at 1 mana, 5 HP, 3% experience and 2 evasion a time.
    EXPECT_EQ(m.initialMana, 5);
    EXPECT_EQ(m.initialHp, 25);
    EXPECT_EQ(m.additionalExp, 15);
    EXPECT_EQ(m.evasion, 10);
  }
}

TEST(BasePowerUp, ThreePointsBuyOneLevelAndTheNextCostsAtLeastFive) {
  PanelFixture f(3);
  BasePowerUpManager& m = f.m();
  BasePowerUpButtonScript& mana = *m.button_mana;
  ASSERT_LE(mana.currentCost, 2);
  EXPECT_TRUE(mana.thisButton->button().interactable);
  // Read before the click, because buying replaces it with the next level's cost.
  const int cost = mana.currentCost;
  mana.OnClickThis();
  EXPECT_EQ(m.powerUpPoint(), 3 - cost);
  EXPECT_EQ(m.initialMana, 1);
  EXPECT_GE(mana.currentCost, 5);
  // At most 2 points are left and the next level costs 5 or more, so the button must be off.
  EXPECT_FALSE(mana.thisButton->button().interactable);
  EXPECT_EQ(m.pointTextViewer->label().text(), "남은 SP " + std::to_string(3 - cost));
  // Unaffordable: nothing changes.
  mana.OnClickThis();
  EXPECT_EQ(m.initialMana, 1);
  EXPECT_EQ(m.powerUpPoint(), 3 - cost);
}

TEST(BasePowerUp, ButtonTextsShowTheBoostItsValueAndTheCost) {
  PanelFixture f(100);
  BasePowerUpButtonScript& exp = *f.m().button_exp;
  exp.OnClickThis();
  // The first +3% is what a purchase adds and the one in brackets what is held so far; after one
  // purchase they are equal. The cost shown is already that of the next level.
  EXPECT_EQ(exp.textViewer->label().text(), "추가경험치+3% <I><color=yellow>(현재+3%)</color></I><color=#999999>\n" +
                                                std::to_string(exp.currentCost) + " SP 필요");
}

TEST(BasePowerUp, BuyingHpRaisesMaxHpAndHpAtOnce) {
  PanelFixture f(10);
  StatusManager& status = *f.h.hub().statusManager;
  // Taken after the endless start, so that the differences below come from the purchase alone.
  const int maxHp = status.maxHp(), hp = status.hp();
  f.m().button_hp->OnClickThis();
  EXPECT_EQ(status.maxHp(), maxHp + 5);
  EXPECT_EQ(status.hp(), hp + 5);
}

TEST(BasePowerUp, WithoutPointsThePanelStaysShutAndTheBoostsAreCleared) {
  Harness h;
  h.Step();
  BasePowerUpManager& m = *h.hub().basePowerManager;
  // These stand for boosts left from an earlier run. An endless start must clear them even when
  // there is no panel to open.
  m.initialMana = 2;
  m.evasion = 4;
  h.hub().menuManager->OnGameStartButtonClickForInfiMode();
  EXPECT_FALSE(m.basePowerUpPanel->activeSelf());
  EXPECT_EQ(m.initialMana, 0);
  EXPECT_EQ(m.evasion, 0);
}

TEST(BasePowerUp, TheNextEndlessStartShowsTheWholeStoredTotalAgain) {
  PanelFixture f(30);
  f.m().button_mana->OnClickThis();
  EXPECT_LT(f.m().powerUpPoint(), 30);
  f.m().OnCloseButtonClick();
  f.h.Step();
  f.h.hub().menuManager->OnGameStartButtonClickForInfiMode();
  // Spending lasts for one start: the panel counts down its own number and fills it again from the
  // store, which still holds 30.
  EXPECT_EQ(f.m().powerUpPoint(), 30);
  EXPECT_EQ(f.h.save.Load(SaveLoadManager::savedSpKey), nlohmann::json(30));
}

// A normal run neither opens the panel nor clears what the last endless start bought.
TEST(BasePowerUp, ANormalRunKeepsTheBoosts) {
  PanelFixture f(30);
  f.m().button_evasion->OnClickThis();
  f.m().OnCloseButtonClick();
  f.h.hub().menuManager->OnGameStartButtonClick(VsCharacter::alice);
  EXPECT_FALSE(f.m().basePowerUpPanel->activeSelf());
  // One purchase gives 2 evasion, and it is still there after the normal start, where an endless
  // start would have reset it to 0.
  EXPECT_EQ(f.m().evasion, 2);
}

}  // namespace
}  // namespace mino
