/*
 * Turns changes in the game's state into log lines by comparing each frame with a copy kept from
 * the one before. Observe runs one watcher per area, and each writes the differences it finds and
 * then stores the new values for the next call. The first call writes nothing: it only fills the
 * copies, and after it the started flag lets the watchers log. The battle watcher has to run
 * before the hand watcher, which reads the previous state that it stores.
 */
#include "bot/EventWatcher.h"

#include "artifacts/ArtifactManager.h"
#include "artifacts/ArtifactSlotScript.h"
#include "battle/FieldSlotScript.h"
#include "battle/HandSlotScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "battle/TokenManager.h"
#include "battle/TokenScript.h"
#include "bot/EventLog.h"
#include "core/EnumNames.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "run/MapButtonScript.h"
#include "run/MenuManager.h"
#include "run/RewardManager.h"
#include "run/RewardSlotScript.h"
#include "scene/GameScene.h"
#include "skills/SkillManager.h"
#include "skills/SkillSlotScript.h"

namespace mino {

namespace {

// Counts every state but the map and the menu as battle, so moves between two battle states
// neither start nor end one.
bool InBattle(InteractiveState state) {
  return state != InteractiveState::mapping && state != InteractiveState::menu;
}

// Shared by the dealt and used events, so both describe a card with the same keys.
nlohmann::json CardFields(const TetrisCardDataStruct& data) {
  return {{"kind", NameOf(data.minoType)}, {"rotation", NameOf(data.minoRotation)}, {"power", data.minoPower},
          {"special", NameOf(data.special)}};
}

// Tests card, then skill, then artifact, and describes the first one present. An empty place gives
// null, so the choices array keeps one entry per reward slot and positions still match.
nlohmann::json OfferedChoice(const RewardSlotScript& slot) {
  if (slot.displayedCard)
    return {{"special", NameOf(slot.displayedCard->currentCardData().special)},
            {"powerUp", slot.displayedCard->currentCardData().minoPowerUp}};
  if (slot.displayedSkill) return {{"skill", NameOf(slot.displayedSkill->currentSkillData().skillCode)}};
  if (slot.displayedArtifact) return {{"artifact", NameOf(slot.displayedArtifact->currentArtiData().artiCode)}};
  return nullptr;  // an empty place
}

// The floor index is checked against both ends of the button list before use: with 10 buttons, -1
// and 10 both give "none".
std::string_view CurrentNodeName(const MenuManager& menu) {
  const int current = menu.currentFloor();
  if (current < 0 || current >= static_cast<int>(menu.mapButtonList.size())) return "none";
  return NameOf(menu.mapButtonList[static_cast<size_t>(current)]->currentMapButtonData().mapButtonType);
}

}  // namespace

EventWatcher::EventWatcher(GameScene& gameScene, EventLog& eventLog) : game(gameScene), log(eventLog) {}

// All watchers get the same frame number, so everything found in one call carries one stamp. The
// started flag is set last, because the first pass has no earlier values to compare with.
void EventWatcher::Observe() {
  const long long frame = game.scene().time.frameCount;
  WatchBattle(frame);
  WatchHand(frame);
  WatchField(frame);
  WatchStatus(frame);
  WatchSkillsAndArtifacts(frame);
  WatchRun(frame);
  started = true;
}

void EventWatcher::WatchBattle(long long frame) {
  const StageManager& stage = *game.hub().stageManager;
  const InteractiveState now = stage.interactiveState();
  // Both states are stored before the early return below, so stateBefore moves on every frame,
  // even when nothing is logged.
  const InteractiveState before = stateBefore = state;
  state = now;
  if (!started || stage.isMapPeeking() || now == before) return;
  if (!InBattle(before) && InBattle(now))
    log.Write(frame, "battleStart",
              {{"floor", game.hub().menuManager->currentRealFloor}, {"node", NameOf(stage.currentMapType())},
               {"stageLv", stage.stageLv()}, {"defeatCount", stage.currentDefeatCount()}});
  else if (InBattle(before) && !InBattle(now))
    log.Write(frame, "battleEnd", {{"result", now == InteractiveState::mapping ? "win" : "loss"}, {"turns", stage.turn()}});
}

void EventWatcher::WatchHand(long long frame) {
  const TetrisCardManager& cards = *game.hub().tetrisCardManager;
  hand.resize(cards.handSlots.size());
  for (size_t i = 0; i < hand.size(); ++i) {
    const TetrisCardScript* card = cards.handSlots[i]->tetrisCardBelonged;
    // Compared by pointer, so a new card replacing another in the same slot within one frame
    // counts as dealt, and the old one can still be logged as used.
    const bool dealt = card && card != hand[i].card;
    // Only a card used leaves the hand while the player may act.
    if (started && hand[i].card && card != hand[i].card && stateBefore == InteractiveState::interactable)
      log.Write(frame, "cardUsed", CardFields(hand[i].data));
    // The copy is refreshed every frame while the card is held, so a cardUsed line shows the card
    // as last seen, without touching a card that has already left the slot.
    hand[i].card = card;
    if (!card) continue;
    hand[i].data = card->currentCardData();
    if (dealt && started) {
      nlohmann::json fields = CardFields(hand[i].data);
      fields["holder"] = i;
      log.Write(frame, "cardDealt", fields);
    }
  }
}

void EventWatcher::WatchField(long long frame) {
  const TotalManager& hub = game.hub();
  const auto& slots = hub.tokenManager->fieldSlots;
  const int killsNow = hub.stageManager->enemyKillCount;
  // The kill count covers the whole field, so it only tells that something died this frame; the
  // slots whose monster has changed or gone tell where. A monster that leaves while the count
  // stands still is not logged as a kill.
  const bool killed = killsNow > kills;
  kills = killsNow;
  field.resize(slots.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    const TokenScript* token = slots[i]->tokenBelonged;
    FieldEntry& seen = field[i];
    if (seen.token && token != seen.token && seen.monster && killed && started)
      log.Write(frame, "kill", {{"kind", NameOf(static_cast<TokenDataClass::TokenType>(seen.kind))}, {"slot", i}});
    // Comes after the kill check, so a slot refilled in the same frame logs the kill first and
    // then the spawn.
    if (token && token != seen.token && started) {
      const TokenDataStruct data = token->currentTokenData();
      log.Write(frame, "tokenSpawned", {{"kind", NameOf(data.tokenType)}, {"class", NameOf(token->currentClass)},
                                        {"power", data.tokenPower}, {"slot", i}});
    }
    seen.token = token;
    // Kind and class are copied while the token is in place, because the kill line is written once
    // the slot no longer holds it.
    seen.kind = token ? static_cast<int>(token->currentTokenData().tokenType) : -1;
    seen.monster = token && token->currentClass == TokenDataClass::TokenClass::monster;
  }
}

// Logs the net change of a frame: hp going from 20 to 14 gives damage with amount 6, and a hit and
// a heal of equal size in one frame give nothing.
void EventWatcher::WatchStatus(long long frame) {
  const StatusManager& status = *game.hub().statusManager;
  if (started && status.hp() < hp) log.Write(frame, "damage", {{"amount", hp - status.hp()}, {"hp", status.hp()}});
  if (started && status.hp() > hp) log.Write(frame, "heal", {{"amount", status.hp() - hp}, {"hp", status.hp()}});
  if (started && status.lv() > lv) log.Write(frame, "levelUp", {{"level", status.lv()}, {"maxHp", status.maxHp()}});
  hp = status.hp();
  lv = status.lv();
}

void EventWatcher::WatchSkillsAndArtifacts(long long frame) {
  const TotalManager& hub = game.hub();
  const auto& slots = hub.skillManager->currentSkillSlotList;
  skills.resize(slots.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    const int ammo = slots[i]->currentSkillData().AmmoRemained;
    // The slot must be the same one as last frame, so a list that shifted is not mistaken for a
    // use. Ammo falling from 3 to 2 logs ammoLeft 2; a refill logs nothing.
    if (started && skills[i].skill == slots[i] && ammo < skills[i].ammo)
      log.Write(frame, "skillUsed", {{"skill", NameOf(slots[i]->currentSkillData().skillCode)}, {"ammoLeft", ammo}});
    skills[i] = {slots[i], ammo};
  }
  const auto& inPlay = hub.artiManager->artifactOnFieldList;
  artifacts.resize(inPlay.size());
  for (size_t i = 0; i < inPlay.size(); ++i) {
    const int fired = inPlay[i]->timesFired;
    // One line is written however far the counter rose since the last frame.
    if (started && artifacts[i].slot == inPlay[i] && fired > artifacts[i].fired)
      log.Write(frame, "artifactFired", {{"artifact", NameOf(inPlay[i]->currentArtiData().artiCode)},
                                         {"amount", inPlay[i]->currentArtiData().artiAmount}});
    artifacts[i] = {inPlay[i], fired};
  }
}

void EventWatcher::WatchRun(long long frame) {
  const TotalManager& hub = game.hub();
  const MenuManager& menu = *hub.menuManager;
  if (started && menu.currentRealFloor != floor && hub.stageManager->interactiveState() == InteractiveState::mapping)
    log.Write(frame, "floorReached", {{"floor", menu.currentRealFloor}, {"node", CurrentNodeName(menu)}});
  // Stored whatever the state, so a floor change first seen outside the map is not logged later.
  floor = menu.currentRealFloor;

  // A reward is taken as its select page closes: the page was up a frame ago and the inventory grew.
  const RewardManager& rewards = *hub.rewardManager;
  const bool shown = rewards.rewardSelectorObj && rewards.rewardSelectorObj->activeInHierarchy();
  // True only on the frame the page opens, so an offer is logged once.
  if (shown && !rewardPageShown && started) {
    nlohmann::json choices = nlohmann::json::array();
    for (const RewardSlotScript* slot : rewards.rewardSlotList) choices.push_back(OfferedChoice(*slot));
    log.Write(frame, "rewardOffered", {{"type", NameOf(rewards.currentRewardType)}, {"choices", choices}});
  }
  const InventoryStruct& inventory = hub.stageManager->currentInventory;
  const size_t cardsNow = inventory.InventoryList_Card.size(), skillsNow = inventory.InventoryList_Skill.size(),
               artifactsNow = inventory.InventoryList_Artifact.size();
  // The counts still hold last frame's sizes here. At most one line is written, and the last entry
  // of the list that grew is taken as the reward.
  if (started && rewardPageShown && !shown) {
    if (cardsNow > cardCount)
      log.Write(frame, "rewardTaken", {{"type", "card"}, {"special", NameOf(inventory.InventoryList_Card.back().cardSpecialType)},
                                       {"powerUp", inventory.InventoryList_Card.back().powerUp}});
    else if (skillsNow > skillCount)
      log.Write(frame, "rewardTaken", {{"type", "skill"}, {"skill", NameOf(inventory.InventoryList_Skill.back())}});
    else if (artifactsNow > artifactCount)
      log.Write(frame, "rewardTaken",
                {{"type", "artifact"}, {"artifact", NameOf(inventory.InventoryList_Artifact.back().artiCode)}});
    else
      log.Write(frame, "rewardSkipped", {{"type", NameOf(rewards.currentRewardType)}});
  }
  // Updated only after both page checks, which need the old values.
  rewardPageShown = shown;
  cardCount = cardsNow;
  skillCount = skillsNow;
  artifactCount = artifactsNow;
}

}  // namespace mino
