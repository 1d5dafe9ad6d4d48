/*
 * Plays one run from the menu to its end screen and back to the menu. PlayRun calls Act over and
 * over; Act looks at what the game shows and hands over to one handler, which makes a single move,
 * waits, or plays a whole battle. Handlers keep no plan between calls: the next call reads the
 * screen again. Most presses go through TapWhenReady, which needs two calls on the same resting
 * button, and PlayRun compares Signature after each Act to notice a run that no longer moves.
 */
#include "bot/RunPlayer.h"

#include <algorithm>

#include "artifacts/ArtifactSlotScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardScript.h"
#include "bot/BotPlayer.h"
#include "bot/RewardJudge.h"
#include "core/EnumNames.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "run/BasePowerUpButtonScript.h"
#include "run/BasePowerUpManager.h"
#include "run/MapButtonScript.h"
#include "run/MenuManager.h"
#include "save/DailyPanelScript.h"
#include "run/RewardManager.h"
#include "run/RewardSlotScript.h"
#include "scene/GameScene.h"
#include "skills/SkillSlotScript.h"

namespace mino {

namespace {

bool Shown(const Node* node) { return node && node->activeInHierarchy(); }

// The first element named `name` anywhere under `root`.
Node* FindBelow(Node* root, std::string_view name) {
  // Depth first: a child's whole subtree is searched before its next sibling. The root's own name
  // is not tested.
  for (const auto& child : root->children()) {
    if (child->name() == name) return child.get();
    if (Node* found = FindBelow(child.get(), name)) return found;
  }
  return nullptr;
}

// The opponent page lists alice ... ellie in the enumerators' order, after infi.
size_t OpponentButtonIndex(VsCharacter vs) { return static_cast<size_t>(vs) - static_cast<size_t>(VsCharacter::alice); }

// What the reward or inventory entry in a slot is worth to the bot.
int WorthOf(const RewardSlotScript& slot) {
  // The three kinds compare directly: a special card with a power-up of 3 is worth 3 * 2 + 1 = 7,
  // as much as a goldShield.
  if (slot.displayedCard) return RewardJudge::CardWorth(slot.displayedCard->currentCardData());
  if (slot.displayedSkill) return RewardJudge::SkillWorth(slot.displayedSkill->currentSkillData().skillCode);
  if (slot.displayedArtifact) return RewardJudge::ArtifactWorth(slot.displayedArtifact->currentArtiData().artiCode);
  return 0;
}

}  // namespace

RunPlayer::RunPlayer(GameScene& gameScene, BotPlayer& botPlayer, VsCharacter vs)
    : game(gameScene), bot(botPlayer), opponent(vs) {}

// True only on the call that presses, so callers can count successes by it. The first call on a
// button just notes its position and steps; a later one presses if the button has not moved since.
// The button must not be null.
bool RunPlayer::TapWhenReady(Node* button) {
  const Vec2 at = button->position().xy();
  // A button still sliding in would move away under the press: wait for it to stand still.
  const bool settled = lastTapTarget == button && (at - lastTapPosition).Length() < 1e-4f;
  lastTapTarget = button;
  lastTapPosition = at;
  // Being the topmost target rules out a button that is active but covered by something else.
  const bool reachable = Shown(button) && button->button().interactable && game.scene().TopmostTarget(at) == button;
  if (!settled || !reachable) {
    bot.StepChecked();
    return false;
  }
  bot.Press(at);
  bot.Release();
  // Forgetting the target makes the next press wait again, even on the same button, which the last
  // press may have set moving.
  lastTapTarget = nullptr;
  return true;
}

// Taps at once, without waiting for the slot to rest. Callers check the selection on their next
// turn and tap again if it did not take.
void RunPlayer::TapSlot(RewardSlotScript* slot) {
  bot.Press(slot->node().position().xy());
  bot.Release();
}

Node* RunPlayer::ShownEndScreen() const {
  const StageManager& stage = *game.hub().stageManager;
  if (Shown(stage.gameOverScreen)) return stage.gameOverScreen;
  if (Shown(stage.gameVictoryScreen)) return stage.gameVictoryScreen;
  return nullptr;
}

void RunPlayer::ActOnMenu() {
  const MenuScreen& menu = game.menuScreen();
  const RecordsScreens& records = game.records();
  // The deepest page is tested first. Each call presses towards the next one: records page, daily
  // panel, start.
  if (daily) {
    if (Shown(records.daily->panel)) TapWhenReady(records.daily->startButton);
    else if (Shown(records.recordsPage)) TapWhenReady(records.dailyButton);
    else TapWhenReady(records.menuButton);
  } else if (Shown(menu.confirmer)) {
    // Tested before the opponent, so the question is answered yes whichever start button raised
    // it.
    TapWhenReady(menu.confirmYesButton);
  } else if (opponent == VsCharacter::infi) {
    TapWhenReady(menu.startButton);
  } else if (Shown(menu.vsPage)) {
    // The infi case is handled above, so the index counts from 0 for alice.
    TapWhenReady(menu.vsStartButtons[OpponentButtonIndex(opponent)]);
  } else {
    TapWhenReady(menu.vsButton);
  }
}

// Every affordable boost, the sturdiest first; then the panel is closed.
void RunPlayer::ActOnPowerUps() {
  BasePowerUpManager& powerUps = *game.hub().basePowerManager;
  for (BasePowerUpButtonScript* boost :
       {powerUps.button_hp, powerUps.button_mana, powerUps.button_evasion, powerUps.button_exp}) {
    // With 5 points and costs of 6 for hp and 4 for mana, hp is passed over and mana is pressed.
    if (!boost || !boost->thisButton->button().interactable || powerUps.powerUpPoint() < boost->currentCost) continue;
    if (TapWhenReady(boost->thisButton)) ++powerUpsBought;
    // Returns even when the button was not ready, so the panel is not closed while a boost can
    // still be bought. Points and costs are read afresh on the next call.
    return;
  }
  Node* close = FindBelow(powerUps.basePowerUpPanel, "closeButton");
  if (close) TapWhenReady(close);
  else bot.StepChecked();
}

// Null when each slot is empty or holds a skill already owned; the caller then passes.
RewardSlotScript* RunPlayer::ChooseReward() const {
  const RewardManager& rewards = *game.hub().rewardManager;
  const InventoryStruct& inventory = game.hub().stageManager->currentInventory;
  RewardSlotScript* best = nullptr;
  // Below the lowest worth, so a reward worth 0 is still chosen over none.
  int bestWorth = -1;
  for (RewardSlotScript* slot : rewards.rewardSlotList) {
    if (slot->isEmpty()) continue;
    if (slot->displayedSkill) {
      // A skill already owned only takes a slot from a new one.
      const auto code = slot->displayedSkill->currentSkillData().skillCode;
      const auto& owned = inventory.InventoryList_Skill;
      if (std::find(owned.begin(), owned.end(), code) != owned.end()) continue;
    }
    // A tie keeps the earlier slot: worths of 5, 7, 7 choose the second.
    if (const int worth = WorthOf(*slot); worth > bestWorth) {
      bestWorth = worth;
      best = slot;
    }
  }
  return best;
}

RewardSlotScript* RunPlayer::ChooseDeletion() const {
  const RewardManager& rewards = *game.hub().rewardManager;
  RewardSlotScript* weakest = nullptr;
  int weakestWorth = 0;
  for (RewardSlotScript* slot : rewards.rewardSlotList) {
    if (slot->isEmpty()) continue;
    const int worth = WorthOf(*slot);
    // The first filled slot is taken whatever its worth; later ones must be strictly lower. Owned
    // skills are not left out here, unlike in ChooseReward.
    if (!weakest || worth < weakestWorth) {
      weakest = slot;
      weakestWorth = worth;
    }
  }
  return weakest;
}

void RunPlayer::ActOnRewardSelect() {
  RewardManager& rewards = *game.hub().rewardManager;
  RewardSlotScript* choice = ChooseReward();
  if (!choice) {
    if (TapWhenReady(rewards.rewardPassButton)) ++rewardsSkipped;
    return;
  }
  // Selecting and taking are separate calls: the slot is tapped until the game reports it as
  // selected, and only then is the select button pressed.
  if (rewards.currentSeletedReward() != choice) {
    TapSlot(choice);
    return;
  }
  if (TapWhenReady(rewards.rewardSelectButton)) ++rewardsTaken;
}

void RunPlayer::ActOnRewardDelete() {
  RewardManager& rewards = *game.hub().rewardManager;
  RewardSlotScript* victim = ChooseDeletion();
  if (!victim) {
    bot.StepChecked();
    return;
  }
  if (rewards.currentSeletedReward() != victim) TapSlot(victim);
  else TapWhenReady(rewards.rewardDeleteButton);
}

void RunPlayer::ActOnMap() {
  MenuManager& menu = *game.hub().menuManager;
  const int current = menu.currentFloor();
  // The floor may lie outside the list, so it is checked before it serves as an index.
  if (current < 0 || current >= static_cast<int>(menu.mapButtonList.size())) {
    bot.StepChecked();
    return;
  }
  MapButtonScript* node = menu.mapButtonList[static_cast<size_t>(current)];
  if (!TapWhenReady(node->thisButton)) return;
  using Kind = MapButtonDataClass::MapButtonType;
  const Kind kind = node->currentMapButtonData().mapButtonType;
  // Other nodes need nothing more here; whatever page they open is handled by the next Act.
  if (kind != Kind::battle && kind != Kind::midBoss && kind != Kind::lastBoss) return;
  // The battle plays out; the bot hands the screen back once it is over.
  PlayBattle();
}

void RunPlayer::PlayBattle() {
  // The battle gets no more than the run has left: with endFrame at 10000 and 9400 frames played,
  // at most 600.
  if (bot.PlayBattle(std::min(BotPlayer::maxBattleFrames, endFrame - bot.framesPlayed)) == BotPlayer::Outcome::won)
    ++battlesWon;
}

void RunPlayer::ActOnEndScreen(Node* screen) {
  // Set once, because this handler runs again while the home button settles.
  if (ended == Outcome::unfinished)
    ended = screen == game.hub().stageManager->gameOverScreen ? Outcome::lost : Outcome::won;
  // The button is looked up by the screen's own name plus ".home". The flag lets PlayRun finish
  // once the menu is back.
  if (Node* home = screen->Find(screen->name() + ".home"); home && TapWhenReady(home)) leftEndScreen = true;
}

void RunPlayer::Act() {
  if (bot.ConfirmTutorialPanel()) return;
  TotalManager& hub = game.hub();
  const StageManager& stage = *hub.stageManager;
  // The order of these tests is the priority. An end screen waits for the transition to finish,
  // and open pages come before the interactive state, so a page is dealt with whatever state lies
  // beneath it.
  if (Node* end = ShownEndScreen(); end && !stage.isBattleTransition()) return ActOnEndScreen(end);
  if (stage.isBattleTransition()) return bot.StepChecked();
  const RewardManager& rewards = *hub.rewardManager;
  if (Shown(rewards.rewardDeletorObj)) return ActOnRewardDelete();
  if (Shown(rewards.rewardSelectorObj)) return ActOnRewardSelect();
  if (hub.basePowerManager && Shown(hub.basePowerManager->basePowerUpPanel)) return ActOnPowerUps();
  if (stage.interactiveState() == InteractiveState::menu) {
    if (runStarted) {  // the run is over and the menu is back
      bot.StepChecked();
      return;
    }
    return ActOnMenu();
  }
  // Set on the first state other than the menu. From then on the menu means waiting, not starting
  // another run.
  runStarted = true;
  if (stage.interactiveState() == InteractiveState::mapping) return ActOnMap();
  // A battle under way (one left mid-turn by a stall of an earlier call, say) is played on.
  PlayBattle();
}

// Lists what counts as progress; a change in any part restarts the stall count. The frame number
// is left out, since it would hide every stall.
std::string RunPlayer::Signature() const {
  const TotalManager& hub = game.hub();
  const StageManager& stage = *hub.stageManager;
  const RewardManager& rewards = *hub.rewardManager;
  return std::string(NameOf(stage.interactiveState())) + (stage.isBattleTransition() ? " transition" : "") +
         ", floor " + std::to_string(hub.menuManager->currentRealFloor) + ", cards " +
         std::to_string(bot.cardsPlayed) + ", select page " + (Shown(rewards.rewardSelectorObj) ? "on" : "off") +
         ", delete page " + (Shown(rewards.rewardDeletorObj) ? "on" : "off") + ", selected " +
         (rewards.currentSeletedReward() ? "yes" : "no") + ", power-ups " + std::to_string(powerUpsBought) +
         ", end screen " + (ShownEndScreen() ? "on" : "off") + ", hp " + std::to_string(hub.statusManager->hp());
}

RunPlayer::Outcome RunPlayer::PlayRun(int maxFrames, int stallFrames) {
  // Counted from where the bot stands: at frame 5000 with maxFrames 20000, the run stops at 25000.
  endFrame = bot.framesPlayed + maxFrames;
  std::string last = Signature();
  int lastProgressFrame = bot.framesPlayed;
  while (bot.framesPlayed < endFrame) {
    // Both are needed, since the menu is also where a run begins. Tested before Act, which would
    // only wait there.
    if (leftEndScreen && game.hub().stageManager->interactiveState() == InteractiveState::menu) return ended;
    Act();
    // A battle that ran out of the run's frames is the cap below, not a stall.
    if (bot.stalled || (bot.timedOut && bot.framesPlayed < endFrame)) {
      stallReport = "in a battle: " + bot.stallReport;
      return Outcome::unfinished;
    }
    if (std::string now = Signature(); now != last) {
      last = std::move(now);
      // With stallFrames at 600 and the last change at frame 1000, the run is given up after the
      // first unchanged Act that ends at 1600 or later.
      lastProgressFrame = bot.framesPlayed;
    } else if (bot.framesPlayed - lastProgressFrame >= stallFrames) {
      stallReport = "nothing moved on for " + std::to_string(stallFrames) + " frames: " + last;
      return Outcome::unfinished;
    }
  }
  // Also reached when an end screen was seen but the menu did not return in time; the result is
  // then capped, not won or lost.
  stallReport = "still going after " + std::to_string(maxFrames) + " frames: " + Signature();
  return Outcome::capped;
}

}  // namespace mino
