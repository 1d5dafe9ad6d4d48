/*
 * Puts page buttons into states where they cannot act, then checks their dimmed look, the refusal
 * sound and the hint text. Each RefusedCase carries an arrange function that drives a fresh
 * Harness to the page and returns the button; the parameterised test draws it, taps it and reads
 * sounds and alert line from that same Harness. Both arrangers start a run and step through the
 * fade before they tap anything. The last test takes a usable button from the same reward page as
 * the opposite case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string_view>

#include "core/TotalManager.h"
#include "engine/MemorySaveStore.h"
#include "engine/Node.h"
#include "engine/RecordingRenderer.h"
#include "engine/Scene.h"
#include "run/BasePowerUpButtonScript.h"
#include "run/BasePowerUpManager.h"
#include "run/MapRun.h"
#include "run/MenuManager.h"
#include "run/RewardManager.h"
#include "save/SaveLoadManager.h"
#include "core/SFXManager.h"
#include "support/CaseName.h"
#include "support/Harness.h"
#include "text/UpperAlertMesseage.h"

namespace mino {
namespace {

// A button the page shows but that cannot act in the state `arrange` leaves.
struct RefusedCase {
  const char* name;
  std::function<Node*(Harness&)> arrange;  // returns the button
  std::string_view hint;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// Opens the card page directly instead of clearing a room first. Without the refresh nothing is
// selected, so the select button comes back unable to act; with it, one tap spends the refresh and
// that button is returned instead.
Node* RewardPage(Harness& h, bool refreshOnce) {
  h.Step();
  h.hub().menuManager->OnGameStartButtonClick(VsCharacter::alice);
  h.Step(MapRun::fadeFrames);
  RewardManager& r = *h.hub().rewardManager;
  r.MakeRewardForThatStage();
  r.MakeRewardSelectPage(RewardType::card);
  h.Step(MapRun::fadeFrames);
  if (!refreshOnce) return r.rewardSelectButton;
  h.Tap(Harness::WorldOf(r.rewardRefreshButton));
  return r.rewardRefreshButton;
}

// Three points stored: an endless start opens the power-up page, and they buy one level, after
// which that boost costs at least five.
MemorySaveStore ThreePoints() {
  MemorySaveStore store;
  store.values[SaveLoadManager::savedSpKey] = 3;
  return store;
}

// The tap on the mana boost spends the stored points, so the button returned is one whose next
// level is already out of reach.
Node* DearBoost(Harness& h) {
  h.Step();
  h.hub().menuManager->OnGameStartButtonClickForInfiMode();
  h.Step(MapRun::fadeFrames);
  Node* mana = h.hub().basePowerManager->button_mana->thisButton;
  h.Tap(Harness::WorldOf(mana));
  return mana;
}

class RefusedPressTest : public ::testing::TestWithParam<RefusedCase> {};

// Gives -1 when the button's image is not among the recorded draws, so a check against 0 tells a
// missing button from a faint one.
float DrawnAlpha(Harness& h, const Node* button) {
  RecordingRenderer renderer;
  h.scene().Draw(renderer);
  const int i = renderer.IndexOf(button->imageIf());
  return i < 0 ? -1 : renderer.draws[static_cast<size_t>(i)].alpha;
}

// It is drawn dimmed, and a press on it is refused aloud with its reason on the hint line.
TEST_P(RefusedPressTest, AButtonThatCannotActLooksItAndSaysWhy) {
  const RefusedCase& c = GetParam();
  Harness h(1, ThreePoints());
  Node* button = c.arrange(h);
  ASSERT_NE(button, nullptr);
  ASSERT_FALSE(button->button().interactable);
  const float dimmed = DrawnAlpha(h, button);
  // One draw with the flag on gives the full alpha to compare with, whatever alpha the page itself
  // has. The flag must go back to false before the tap, or the press would not meet the refusal
  // under test.
  button->button().interactable = true;
  const float lit = DrawnAlpha(h, button);
  button->button().interactable = false;
  ASSERT_GT(lit, 0) << "the button is on screen";
  EXPECT_FLOAT_EQ(dimmed, lit * Button::dimmedAlpha);

  const auto refusals = [&] { return std::count(h.audio.clips.begin(), h.audio.clips.end(), SFXManager::refusedSfx); };
  // Counted after the page is arranged, so that only the tap below can add to it.
  const auto before = refusals();
  h.Tap(Harness::WorldOf(button));
  EXPECT_EQ(refusals(), before + 1);
  const UpperAlertMesseage& line = *h.hub().upperAlertManager;
  EXPECT_GT(line.alpha, 0);
  EXPECT_EQ(line.textViewer->text(), c.hint);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, RefusedPressTest,
    ::testing::Values(RefusedCase{"select_with_nothing_chosen", [](Harness& h) { return RewardPage(h, false); },
                                  "먼저 받을 보상을 하나 고르세요."},
                      RefusedCase{"refresh_used", [](Harness& h) { return RewardPage(h, true); },
                                  "새로고침은 한 번만 할 수 있습니다."},
                      RefusedCase{"boost_the_points_cannot_buy", DearBoost, "SP가 부족합니다."}),
    CaseName());

TEST(RefusedPress, AUsableButtonIsDrawnWholeAndPlaysNoRefusal) {
  Harness h;
  // The select button that RewardPage returns serves only as a sign that the page was built;
  // passing needs no selection, so the pass button is the usable one.
  Node* pass = RewardPage(h, false) ? h.hub().rewardManager->rewardPassButton : nullptr;
  ASSERT_NE(pass, nullptr);
  ASSERT_TRUE(pass->button().interactable);
  EXPECT_GT(DrawnAlpha(h, pass), Button::dimmedAlpha);
  h.Tap(Harness::WorldOf(pass));
  EXPECT_EQ(std::count(h.audio.clips.begin(), h.audio.clips.end(), SFXManager::refusedSfx), 0);
}

}  // namespace
}  // namespace mino
