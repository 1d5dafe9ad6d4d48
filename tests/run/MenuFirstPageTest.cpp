#include <gtest/gtest.h>

#include "battle/StageManager.h"
#include "core/TotalManager.h"
#include "engine/MemorySaveStore.h"
#include "engine/Node.h"
#include "run/InventoryViewScript.h"
#include "run/MenuManager.h"
#include "run/RewardManager.h"
#include "save/HighScoreData.h"
#include "save/RunRecord.h"
#include "save/SaveLoadManager.h"
#include "support/Harness.h"

namespace mino {
namespace {

using K = MapButtonDataClass::MapButtonType;

// A sound saved alice run on floor 2, for the cases below to spoil one field at a time.
nlohmann::json SoundSlot() {
  LocalSaveData run;
  run._vsChar = VsCharacter::alice;
  run._mode = GameMode::normal;
  run.hp = 14;
  run.maxHp = 20;
  run.score = 55;
  run.currentRealFloor = 2;
  run.currentFloor = 1;
  run.mapList = {{3, K::lastBoss, 30, 3.5f, false, false},
                 {2, K::itemReward, 10, 2.3f, false, true},
                 {1, K::battle, 10, 1.15f, true, false}};
  return RunRecord::Encode(run);
}

// The first page offers to continue only a slot that decodes as a whole; any other is kept aside
// on the spot, so the button never leads to a refusal and the next start does not ask.
TEST(MenuFirstPage, OffersToContinueOnlyASoundSlot) {
  struct Case {
    const char* what;
    void (*spoil)(nlohmann::json&);
    bool offered;
  };
  const Case cases[] = {
      {"sound", [](nlohmann::json&) {}, true},
      {"hp above its maximum", [](nlohmann::json& j) { j["hp"] = 21; }, false},
      {"an opponent that is not listed", [](nlohmann::json& j) { j["_vsChar"] = 9; }, false},
      {"a missing field", [](nlohmann::json& j) { j.erase("mapList"); }, false},
      {"a wrong type", [](nlohmann::json& j) { j["lv"] = "three"; }, false},
      {"the current floor outside the map", [](nlohmann::json& j) { j["currentFloor"] = 3; }, false},
      {"not a record at all", [](nlohmann::json& j) { j = 7; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemorySaveStore saved;
    nlohmann::json slot = SoundSlot();
    c.spoil(slot);
    saved.values[SaveLoadManager::localSaveDataKey] = slot;
    Harness h(1, saved);
    h.Step();
    const MenuManager& menu = *h.hub().menuManager;
    EXPECT_EQ(menu.loadGameButton->button().interactable, c.offered);
    EXPECT_EQ(menu.loadButtonScoreViewer->label().text(), c.offered ? "진행기록 : 55(2층)" : "");
    EXPECT_EQ(h.save.HasKey(SaveLoadManager::localSaveDataKey), c.offered);
    ASSERT_EQ(h.save.setAside.size(), c.offered ? 0u : 1u);
    if (!c.offered) {
      EXPECT_EQ(h.save.setAside[0].second, slot);  // kept as it was, not mended
      // Nothing is left to lose: the endless start goes ahead without asking.
      h.Hold(1.5f);
      h.Tap(Harness::WorldOf(h.game().menuScreen().startButton));
      EXPECT_FALSE(h.game().menuScreen().confirmer->activeSelf());
    }
  }
}

TEST(MenuFirstPage, ShowsTheEndlessRecord) {
  Harness fresh;
  fresh.Step();
  EXPECT_EQ(fresh.hub().menuManager->infiniteModeHighScoreTextViewer->label().text(), "최고기록 : 0");

  MemorySaveStore saved;
  saved.values[SaveLoadManager::HighScoreKey(VsCharacter::infi)] = HighScoreData{0, 3, "", false};
  saved.values[SaveLoadManager::HighScoreKey(VsCharacter::alice)] = HighScoreData{900, 13, "", true};
  Harness h(1, saved);
  h.Step();
  EXPECT_EQ(h.hub().menuManager->infiniteModeHighScoreTextViewer->label().text(), "최고기록 : 0(3층)");
}

// Coming back to the menu leaves no reward page up and nothing selected on it.
TEST(MenuFirstPage, PutsAwayTheRewardPages) {
  Harness h;
  h.Step();
  MenuManager& menu = *h.hub().menuManager;
  RewardManager& rewards = *h.hub().rewardManager;
  menu.OnGameStartButtonClick(VsCharacter::alice);
  rewards.MakeRewardSelectPage(RewardType::artifact);
  rewards.setCurrentSeletedReward(rewards.rewardSlotList[0]);
  rewards.rewardDeletorObj->SetActive(true);

  menu.SeeFirstPageFromLeft();
  EXPECT_FALSE(rewards.rewardSelectorObj->activeSelf());
  EXPECT_FALSE(rewards.rewardDeletorObj->activeSelf());
  EXPECT_EQ(rewards.currentSeletedReward(), nullptr);
  EXPECT_FALSE(rewards.rewardCursor->activeSelf());
}

// A floor made current brings the map tab in front, whichever tab the player had open.
TEST(MenuFirstPage, ANewCurrentFloorShowsTheMapTab) {
  Harness h;
  h.Step();
  MenuManager& menu = *h.hub().menuManager;
  StageManager& stage = *h.hub().stageManager;
  InventoryViewScript& view = *h.hub().inventoryView;
  menu.OnGameStartButtonClick(VsCharacter::alice);
  view.OnInventoryButtonClick();
  ASSERT_TRUE(view.inventoryObj->activeSelf());
  menu.setCurrentFloor(menu.currentFloor() - 1);
  EXPECT_FALSE(view.inventoryObj->activeSelf());
  EXPECT_TRUE(stage.mapObj->activeSelf());
  EXPECT_EQ(view.mapButton->image().color, (Color{0.35f, 0.6f, 0.8f, 1}));
  EXPECT_EQ(view.inventoryButton->image().color, (Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace mino
