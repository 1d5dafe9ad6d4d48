#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "battle/TokenManager.h"
#include "e2e/RunClimber.h"
#include "e2e/SaveFolderGame.h"
#include "run/BasePowerUpButtonScript.h"
#include "run/BasePowerUpManager.h"
#include "text/ShortDialogueScript.h"

namespace mino {
namespace {

using nlohmann::json;
using K = MapButtonDataClass::MapButtonType;
constexpr int kLockpickSfx = 3;

// The run as the game holds it, read off the live objects rather than from the save.
json LiveRun(TotalManager& hub) {
  const InventoryStruct& inventory = hub.stageManager->currentInventory;
  json cards = json::array(), artifacts = json::array(), map = json::array(), offered = json::array();
  for (const InventoryTetrisCard& c : inventory.InventoryList_Card)
    cards.push_back({static_cast<int>(c.cardSpecialType), c.powerUp, c.cardCount});
  for (const InventoryArtifact& a : inventory.InventoryList_Artifact) artifacts.push_back({static_cast<int>(a.artiCode), a.artiAmount});
  for (const MapButtonScript* node : hub.menuManager->mapButtonList) {
    const MapButtonDataStruct& d = node->currentMapButtonData();
    map.push_back({d.floor, static_cast<int>(d.mapButtonType), d.defeatCount, d.stageLv, d.isCleared, d.isCurrent});
  }
  const RewardSaveData& r = hub.rewardManager->saveData;
  for (int k = 0; k < RewardSaveData::choiceCount; ++k)
    offered.push_back({static_cast<int>(r.cardList[k]._type), r.cardList[k].powerUp, static_cast<int>(r.skillList[k]),
                       static_cast<int>(r.artiList[k])});
  const StatusManager& status = *hub.statusManager;
  const BasePowerUpManager& boosts = *hub.basePowerManager;
  return {{"cards", cards},
          {"skills", inventory.InventoryList_Skill},
          {"artifacts", artifacts},
          {"hp", status.hp()},
          {"maxHp", status.maxHp()},
          {"maxHpAdder", status.maxHpAdder()},
          {"lv", status.lv()},
          {"exp", status.exp()},
          {"score", hub.stageManager->score()},
          {"vs", static_cast<int>(hub.menuManager->currentVsChar())},
          {"floor", hub.menuManager->currentFloor()},
          {"realFloor", hub.menuManager->currentRealFloor},
          {"map", map},
          {"bag", hub.menuManager->infiniteModeMapTypeList},
          {"offered", offered},
          {"boosts", {boosts.initialMana, boosts.initialHp, boosts.additionalExp, boosts.evasion}},
          {"traps", hub.tokenManager->trapCounter},
          {"dialogues", hub.shortDialogue->dialogueCount}};
}

// Plays `body` in another program instance and kills it with SIGKILL once it has reported; returns
// its one report line, empty when it ended first.
std::string ReportBeforeTheKill(const std::function<void(int)>& body) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    ADD_FAILURE() << "no pipe to the other instance";
    return {};
  }
  const pid_t child = LaunchChild(pipeFds[1], body);
  close(pipeFds[1]);
  std::string line;
  char c;
  while (read(pipeFds[0], &c, 1) == 1 && c != '\n') line += c;
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(pipeFds[0]);
  return line;
}

// A run against alice played to its third floor in another program instance, killed there with
// SIGKILL once the floor was saved; a new instance on the same folder continues it on the map with
// everything as it was: floor, map, inventory, the exact status, boosts and the reward choices, and
// the current node's unlock plays once.
TEST(ContinueAfterRestart, AKilledRunContinuesExactlyWhereItWasSaved) {
  TempFolder folder("continue");
  const std::string line = ReportBeforeTheKill([&](int out) {
    SaveFolderGame game(folder.path, 21);
    RunClimber climb(game.h, 21);
    climb.StartAgainst(VsCharacter::alice);
    climb.MakeSturdy();
    TotalManager& hub = game.h.hub();
    hub.basePowerManager->evasion = 4;  // as an endless start before left them
    // Floor 1's battle, then floor 2's artifact room.
    if (!climb.PressCurrentNode() || climb.PlayBattle() != ScriptedPlayer::Outcome::won) return Report(out, "floor 1 not won");
    hub.statusManager->setHp(hub.statusManager->hp() - 9);  // worn, whatever the battle took
    if (!climb.PressCurrentNode()) return Report(out, "floor 2 not pressed");
    climb.Take(0);
    if (hub.menuManager->currentRealFloor != 3) return Report(out, "not on floor 3");
    Report(out, LiveRun(hub).dump());
  });
  const json before = json::parse(line, nullptr, false);
  ASSERT_TRUE(before.is_object()) << line;
  // The climb left numbers a plain restore would not keep: damage, a level above 1.
  ASSERT_LT(before["hp"].get<int>(), before["maxHp"].get<int>());
  ASSERT_GT(before["lv"].get<int>(), 1);

  // Another seed: nothing of the continued run may come from drawing it anew.
  SaveFolderGame again(folder.path, 99);
  Harness& h = again.h;
  h.Hold(RunClimber::slideSeconds);
  EXPECT_EQ(again.store.TakeNotice(), std::nullopt);  // the kill left nothing to repair
  MenuManager& menu = *h.hub().menuManager;
  ASSERT_TRUE(menu.loadGameButton->button().interactable);
  EXPECT_EQ(menu.loadButtonScoreViewer->label().text(),
            "진행기록 : " + std::to_string(before["score"].get<int>()) + "(3층)");
  h.audio.clips.clear();
  h.Tap(Harness::WorldOf(menu.loadGameButton));
  EXPECT_EQ(h.hub().stageManager->interactiveState(), InteractiveState::mapping);
  EXPECT_TRUE(h.hub().stageManager->mapObj->activeInHierarchy());
  EXPECT_EQ(LiveRun(h.hub()), before);
  EXPECT_TRUE(h.hub().tetrisCardManager->deckCooltimed.empty());

  RunClimber climb(h, 99);
  MapButtonScript* current = climb.CurrentNode();
  ASSERT_TRUE(h.RunUntil([&] { return current->isUsable(); }, RunClimber::unlockFrames, "the continued floor to unlock"));
  h.Hold(3);
  EXPECT_EQ(std::count(h.audio.clips.begin(), h.audio.clips.end(), kLockpickSfx), 1);

  // The card room offers what it offered before the kill.
  ASSERT_EQ(climb.CurrentKind(), K::cardReward);
  ASSERT_TRUE(climb.PressCurrentNode());
  RewardManager& rewards = climb.rewards();
  ASSERT_EQ(rewards.rewardSlotList.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    const TetrisCardScript* card = rewards.rewardSlotList[static_cast<size_t>(k)]->displayedCard;
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(static_cast<int>(card->currentCardData().special), before["offered"][k][0].get<int>());
    EXPECT_EQ(card->currentCardData().minoPowerUp, before["offered"][k][1].get<int>());
  }
}

// The endless climb killed on its third floor continues likewise: its two nodes, what is left of
// its bag of node kinds, the boosts bought at its start (without the panel opening again).
TEST(ContinueAfterRestart, AKilledEndlessClimbContinuesWithItsBagAndBoosts) {
  TempFolder folder("continue-endless");
  const std::string line = ReportBeforeTheKill([&](int out) {
    SaveFolderGame game(folder.path, 22);
    game.store.Save(SaveLoadManager::savedSpKey, 40);  // the points of earlier runs
    Harness& h = game.h;
    RunClimber climb(h, 22);
    TotalManager& hub = h.hub();
    BasePowerUpManager& boosts = *hub.basePowerManager;
    h.Hold(RunClimber::slideSeconds);
    h.Tap(Harness::WorldOf(h.game().menuScreen().startButton));
    h.Tap(Harness::WorldOf(boosts.button_mana->thisButton));
    h.Tap(Harness::WorldOf(boosts.button_evasion->thisButton));
    h.Tap(Harness::WorldOf(FindInTree(boosts.basePowerUpPanel, "closeButton")));
    h.Step(2);
    if (boosts.initialMana != 1 || boosts.evasion != 2) return Report(out, "the boosts were not bought");
    climb.MakeSturdy();
    for (int floor = 1; floor <= 2; ++floor) {
      const K kind = climb.CurrentKind();
      if (!climb.PressCurrentNode()) return Report(out, "a floor not pressed");
      if (kind == K::battle) {
        if (climb.PlayBattle() != ScriptedPlayer::Outcome::won) return Report(out, "a battle not won");
      } else {
        climb.Take(0);
      }
    }
    if (hub.menuManager->currentRealFloor != 3) return Report(out, "not on floor 3");
    Report(out, LiveRun(hub).dump());
  });
  const json before = json::parse(line, nullptr, false);
  ASSERT_TRUE(before.is_object()) << line;
  ASSERT_EQ(before["bag"].size(), 2u);  // two of the first bag's four kinds dealt

  SaveFolderGame again(folder.path, 98);
  Harness& h = again.h;
  h.Hold(RunClimber::slideSeconds);
  h.Tap(Harness::WorldOf(h.hub().menuManager->loadGameButton));
  EXPECT_FALSE(h.hub().basePowerManager->basePowerUpPanel->activeInHierarchy());
  EXPECT_EQ(LiveRun(h.hub()), before);
  EXPECT_EQ(h.hub().menuManager->currentGameMode, GameMode::infinite);
}

}  // namespace
}  // namespace mino
