#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TokenManager.h"
#include "core/TotalManager.h"
#include "engine/MemorySaveStore.h"
#include "engine/Node.h"
#include "run/BasePowerUpManager.h"
#include "run/MenuManager.h"
#include "save/SaveLoadManager.h"
#include "scene/BattleLauncher.h"
#include "scene/MenuScreenBuilder.h"
#include "support/Harness.h"
#include "text/ShortDialogueScript.h"

namespace mino {
namespace {

using nlohmann::json;
constexpr int kSecond = 60;  // frames
constexpr int kSettleFrames = 120;

StageManager& Stage(Harness& h) { return *h.hub().stageManager; }

std::optional<json> Slot(Harness& h) { return h.save.Load(SaveLoadManager::localSaveDataKey); }

// Starts the battle of `floor` against alice and waits until the player may act (tapping the
// boss's line away when there is one).
void StartBattle(Harness& h, int floor) {
  BattleLauncher::StartBattle(h.hub(), floor, VsCharacter::alice);
  for (int frame = 0; frame < 40 * kSecond && Stage(h).interactiveState() != InteractiveState::interactable; ++frame) {
    const ShortDialogueScript* line = h.hub().shortDialogue;
    if (line && line->isShortDialogueOn && line->isPassable) h.Tap({0, 0});
    else h.Step();
  }
  ASSERT_EQ(Stage(h).interactiveState(), InteractiveState::interactable);
}

// What the battle has earned so far, none of which a floor's save holds.
void EarnSomething(Harness& h) {
  Stage(h).setScore(Stage(h).score() + 1234);
  h.hub().statusManager->setMp(10);
}

void WinOrdinaryBattle(Harness& h) {
  EarnSomething(h);
  Stage(h).setRemainedEnemies(0);
  Stage(h).enemyKillCount = Stage(h).currentDefeatCount();
  h.Step();
}

void BeatTheLastBoss(Harness& h) {
  EarnSomething(h);
  h.hub().tokenManager->isBossDefeated = true;
  h.Step();
}

struct Moment {
  const char* what;
  // Brings the game to the moment; returns the run slot the next launch must find (none after a
  // run's end).
  std::function<std::optional<json>(Harness&)> reach;
};

// Losing focus writes nothing of the run: whatever the game was doing when the player left, the
// next launch offers exactly the run as of its last floor, or none once the run has ended.
TEST(FocusLoss, TheNextLaunchFindsTheRunAsOfItsLastFloor) {
  const Moment moments[] = {
      {"the victory screen after a last-boss win",
       [](Harness& h) -> std::optional<json> {
         StartBattle(h, BattleLauncher::TopFloor(VsCharacter::alice));
         BeatTheLastBoss(h);
         // The defeat picture waits for a press; then the victory screen.
         h.Hold(12);
         h.Press({0, 0});
         h.Step(5);
         h.Release();
         h.RunUntil([&] { return Stage(h).gameVictoryButton->button().interactable; }, 20 * kSecond, "the victory screen");
         EXPECT_TRUE(Stage(h).gameVictoryScreen->activeInHierarchy());
         return std::nullopt;
       }},
      {"the last-boss win's sequence, once the run has ended",
       [](Harness& h) -> std::optional<json> {
         StartBattle(h, BattleLauncher::TopFloor(VsCharacter::alice));
         BeatTheLastBoss(h);
         h.RunUntil([&] { return !Slot(h); }, 10 * kSecond, "the run's end");
         return std::nullopt;
       }},
      {"the map looked at from a battle",
       [](Harness& h) -> std::optional<json> {
         StartBattle(h, 1);
         const std::optional<json> floorSave = Slot(h);
         EarnSomething(h);
         h.Tap(Harness::WorldOf(Stage(h).mapToggleButton));
         EXPECT_TRUE(Stage(h).isMapPeeking());
         return floorSave;
       }},
      {"an ordinary won battle's sequence, its points counted",
       [](Harness& h) -> std::optional<json> {
         StartBattle(h, 1);
         const std::optional<json> floorSave = Slot(h);
         WinOrdinaryBattle(h);
         h.Hold(3);
         EXPECT_EQ(h.hub().menuManager->currentRealFloor, 1);  // still climbing to the next floor
         return floorSave;
       }},
      {"the endless power-up panel open",
       [](Harness& h) -> std::optional<json> {
         h.save.Save(SaveLoadManager::savedSpKey, 40);
         h.Step(kSettleFrames);
         const MenuScreen& screen = h.game().menuScreen();
         h.Tap(Harness::WorldOf(screen.startButton));
         h.Tap(Harness::WorldOf(screen.confirmYesButton));  // over the earlier session's run
         EXPECT_TRUE(h.hub().basePowerManager->basePowerUpPanel->activeInHierarchy());
         return std::nullopt;  // the new run has no floor yet, and starting it ended the old one
       }},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    MemorySaveStore earlier;  // a run of an earlier session in the slot
    Harness before(7, earlier);
    StartBattle(before, 1);
    earlier.values = before.save.values;

    Harness h(3, earlier);
    const std::optional<json> expected = m.reach(h);
    ASSERT_EQ(Stage(h).interactiveState(), InteractiveState::mapping);
    ASSERT_EQ(Slot(h), expected);
    const auto stored = h.save.values;
    h.game().SetWindowFocused(false);
    EXPECT_EQ(h.save.values, stored);
    EXPECT_TRUE(h.save.setAside.empty());

    Harness next(5, h.save);
    next.Step(kSettleFrames);
    const MenuManager& menu = *next.hub().menuManager;
    EXPECT_EQ(menu.loadGameButton->button().interactable, expected.has_value());
    EXPECT_EQ(Slot(next), expected);
    EXPECT_TRUE(next.save.setAside.empty());
  }
}

}  // namespace
}  // namespace mino
