#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "core/TotalManager.h"
#include "e2e/ScriptedPlayer.h"
#include "engine/Node.h"
#include "run/MapButtonScript.h"
#include "run/MenuManager.h"
#include "run/RewardManager.h"
#include "run/RewardSlotScript.h"
#include "save/RunRecord.h"
#include "save/SaveLoadManager.h"
#include "support/Harness.h"

namespace mino {

// A player climbing a run with the pointer: waits for the current node's lock to break, presses
// it, plays its battle with the scripted player and settles reward rooms as a test tells it.
class RunClimber {
 public:
  static constexpr int battleFrameLimit = 60 * 60 * 12;  // far beyond any battle
  static constexpr int unlockFrames = 60 * 5;
  static constexpr float slideSeconds = 1.5f;  // a menu page's slide, and the title's fade at launch

  RunClimber(Harness& harness, uint32_t seed) : h(harness), player(harness, seed) {}

  MenuManager& menu() { return *h.hub().menuManager; }
  StageManager& stage() { return *h.hub().stageManager; }
  RewardManager& rewards() { return *h.hub().rewardManager; }
  ScriptedPlayer& bot() { return player; }

  MapButtonScript* CurrentNode() { return menu().mapButtonList.at(static_cast<size_t>(menu().currentFloor())); }
  MapButtonDataClass::MapButtonType CurrentKind() { return CurrentNode()->currentMapButtonData().mapButtonType; }

  // From the title to the opponent page and onto the opponent's start button.
  void StartAgainst(VsCharacter vs) {
    const MenuScreen& screen = h.game().menuScreen();
    h.Hold(slideSeconds);
    h.Tap(Harness::WorldOf(screen.vsButton));
    h.Hold(slideSeconds);
    h.Tap(Harness::WorldOf(screen.vsStartButtons.at(static_cast<size_t>(vs) - 1)));
  }

  // The scripted player is no match for the opponents' later floors; a climb is about the run,
  // so its player gets hp to spare.
  void MakeSturdy() {
    StatusManager& status = *h.hub().statusManager;
    status.setMaxHpAdder(5000);
    status.setHp(status.maxHp());
  }

  // Waits for the current node to unlock and presses it.
  bool PressCurrentNode() {
    MapButtonScript* node = CurrentNode();
    if (!h.RunUntil([&] { return node->isUsable() && !stage().isBattleTransition(); }, unlockFrames,
                    "the current node to unlock"))
      return false;
    h.Tap(Harness::WorldOf(node->thisButton));
    return true;
  }

  // Plays the battle the pressed node started, to its end sequence's close.
  ScriptedPlayer::Outcome PlayBattle() {
    const ScriptedPlayer::Outcome outcome = player.PlayBattle(battleFrameLimit);
    EXPECT_EQ(player.brokenInvariant, "");
    EXPECT_NE(outcome, ScriptedPlayer::Outcome::unfinished) << player.stallReport;
    return outcome;
  }

  // The select page's buttons and slots, pressed.
  void SelectSlot(int index) { h.Tap(Harness::WorldOf(&rewards().rewardSlotList.at(static_cast<size_t>(index))->node())); }
  void Take(int index) {
    SelectSlot(index);
    h.Tap(Harness::WorldOf(rewards().rewardSelectButton));
  }
  void Skip() { h.Tap(Harness::WorldOf(rewards().rewardPassButton)); }
  void Refresh() { h.Tap(Harness::WorldOf(rewards().rewardRefreshButton)); }
  void ThrowAway(int index) {
    SelectSlot(index);
    h.Tap(Harness::WorldOf(rewards().rewardDeleteButton));
  }

  // The run slot as the store holds it now.
  std::optional<LocalSaveData> SavedRun() {
    std::optional<nlohmann::json> stored = h.scene().services.save->Load(SaveLoadManager::localSaveDataKey);
    std::string fault;
    return stored ? RunRecord::Decode(*stored, fault) : std::nullopt;
  }

  // The slot holds the run exactly as it stands on the map now.
  void ExpectSavedAsItStands() {
    const std::optional<LocalSaveData> saved = SavedRun();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->currentRealFloor, menu().currentRealFloor);
    EXPECT_EQ(saved->currentFloor, menu().currentFloor());
    EXPECT_EQ(saved->_inven, stage().currentInventory);
    EXPECT_EQ(saved->rewardSaveData, rewards().saveData);
    EXPECT_EQ(saved->score, stage().score());
  }

 private:
  Harness& h;
  ScriptedPlayer player;
};

// The first node under `root` named `name`, searching the whole subtree.
inline Node* FindInTree(Node* root, const std::string& name) {
  if (root->name() == name) return root;
  for (const auto& child : root->children())
    if (Node* found = FindInTree(child.get(), name)) return found;
  return nullptr;
}

}  // namespace mino
