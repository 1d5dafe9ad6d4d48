#include "run/RewardManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "artifacts/ArtifactManager.h"
#include "artifacts/ArtifactSlotScript.h"
#include "battle/CircularFlyingScript.h"
#include "battle/StageManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "core/GameEvent.h"
#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "run/InventoryViewScript.h"
#include "run/MenuManager.h"
#include "run/RewardSlotScript.h"
#include "services/PlayServiceIds.h"
#include "services/PlayServiceManager.h"
#include "core/SFXManager.h"
#include "skills/SkillManager.h"
#include "skills/SkillSlotScript.h"
#include "text/TranslateManager.h"

namespace mino {

namespace {
using SpecialType = TetrisCardData::SpecialType;
using SkillCode = SkillDataClass::SkillCode;
using ArtifactCode = ArtifactDataClass::ArtifactCode;

constexpr int kButtonSfx = 0;
constexpr int kFireStrikeAchievementCount = 3;
constexpr float kPowerUpExponent = 0.6666667f;

// Needs TotalManager::instance to exist already; the pointer is dereferenced without a test.
TotalManager& Hub() { return *TotalManager::instance; }

GameEvent::RewardChoice ChoiceOf(const RewardSlotScript& slot) {
  GameEvent::RewardChoice choice;
  choice.offered = !slot.isEmpty();
  if (slot.displayedCard) {
    choice.special = slot.displayedCard->currentCardData().special;
    choice.powerUp = slot.displayedCard->currentCardData().minoPowerUp;
  }
  if (slot.displayedSkill) choice.skill = slot.displayedSkill->currentSkillData().skillCode;
  if (slot.displayedArtifact) choice.artifact = slot.displayedArtifact->currentArtiData().artiCode;
  return choice;
}

// Null is accepted here and in SetUsable, so a page part that is not wired up is skipped.
void SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

void SetUsable(Node* button, bool usable) {
  if (button) button->button().interactable = usable;
}

void PlayButtonSound() {
  Hub().sfxManager->PlaySfx(kButtonSfx);
}


bool IsOwnedArtifact(ArtifactCode code) {
  const auto& owned = Hub().stageManager->currentInventory.InventoryList_Artifact;
  return std::any_of(owned.begin(), owned.end(), [code](const InventoryArtifact& a) { return a.artiCode == code; });
}

// True when `value` appears in list[0 .. index).
template <class List, class Value>
bool IsAmongFirst(const List& list, int index, const Value& value) {
  // The end of the searched range means "not found", so index 0 searches an empty range and gives
  // false.
  return std::find(list.begin(), list.begin() + index, value) != list.begin() + index;
}

bool IsCardAmongFirst(const std::array<RewardCardStruct, RewardSaveData::choiceCount>& list, int index,
                      SpecialType special) {
  return std::any_of(list.begin(), list.begin() + index,
                     [special](const RewardCardStruct& c) { return c._type == special; });
}
}  // namespace

// Each list starts as one value repeated. Until the first draw, places 1 and 2 therefore count as
// repeats of place 0 and are not offered.
RewardManager::RewardManager() {
  saveData.cardList.fill({SpecialType::normal, 0});
  saveData.skillList.fill(SkillCode::allPowerUp);
  saveData.artiList.fill(ArtifactCode::amberElemental);
}

void RewardManager::Awake() {
  SetShown(rewardSelectorObj, false);
  SetShown(rewardDeletorObj, false);
  SetShown(rewardCursor, false);
}

// ---- Preparing the floor's choices ----

void RewardManager::MakeRewardForThatStage() {
  // All kinds are drawn together, so whichever page is opened later finds its choices ready in
  // saveData.
  PrepareCardChoices();
  PrepareSkillChoices();
  PrepareArtifactChoices();
}

int RewardManager::DrawCardPowerUp() {
  const MenuManager* menu = Hub().menuManager;
  const float floor = static_cast<float>(menu->currentRealFloor);
  return static_cast<int>(random().Range(0.f, std::pow(floor, kPowerUpExponent) + 1.f));
}

// A draw that finds nothing new repeats the entry before it, which the page shows as an empty
// place; the first entry then keeps a value the page does not offer either.
void RewardManager::PrepareCardChoices() {
  auto& list = saveData.cardList;
  const auto& dict = Hub().tetrisCardManager->cardSpecialDict;
  for (int k = 0; k < choiceCount; ++k) {
    // Looks only at the entries before k, which this pass has already written. The entries from k
    // on still hold the previous draw and must not block a new one.
    auto taken = [&](SpecialType s) { return IsCardAmongFirst(list, k, s); };
    if (auto special = dict.RandomByRankExcept(rewardRank, taken, random()))
      list[k] = {*special, DrawCardPowerUp()};
    else
      list[k] = k > 0 ? list[k - 1] : RewardCardStruct{};
  }
}

// Say the first two draws give A and B and the third finds nothing: entry 1 is copied, the list
// reads A, B, B, and IsSkillChoiceOffered(2) is false. Skills already in the inventory are not
// excluded, so a second copy can be drawn.
void RewardManager::PrepareSkillChoices() {
  auto& list = saveData.skillList;
  const auto& dict = Hub().skillManager->skillRawDict;
  for (int k = 0; k < choiceCount; ++k) {
    auto taken = [&](SkillCode c) { return IsAmongFirst(list, k, c); };
    if (auto code = dict.RandomByRankExcept(rewardRank, taken, random()))
      list[k] = *code;
    else
      list[k] = k > 0 ? list[k - 1] : SkillCode{};
  }
}

void RewardManager::PrepareArtifactChoices() {
  auto& list = saveData.artiList;
  const auto& dict = Hub().artiManager->artifactDict;
  for (int k = 0; k < choiceCount; ++k) {
    // Artifacts are also barred when the player owns them, unlike cards and skills, which may be
    // offered again.
    auto taken = [&](ArtifactCode c) { return IsAmongFirst(list, k, c) || IsOwnedArtifact(c); };
    if (auto code = dict.RandomByRankExcept(rewardRank, taken, random()))
      list[k] = *code;
    else
      list[k] = k > 0 ? list[k - 1] : ArtifactCode{};
  }
}

// Only the special is compared, not the bonus: {X, 1} at place 0 makes {X, 3} at place 1 a repeat.
// The rank test covers place 0, which has no lower entry to repeat when its draw fails.
bool RewardManager::IsCardChoiceOffered(int index) const {
  const SpecialType special = saveData.cardList[index]._type;
  return Hub().tetrisCardManager->cardSpecialDict.HasRank(special, rewardRank) &&
         !IsCardAmongFirst(saveData.cardList, index, special);
}

bool RewardManager::IsSkillChoiceOffered(int index) const {
  const SkillCode code = saveData.skillList[index];
  return Hub().skillManager->skillRawDict.HasRank(code, rewardRank) && !IsAmongFirst(saveData.skillList, index, code);
}

// Ownership is read from the inventory at the time of the call, so an artifact gained after the
// draw empties its place.
bool RewardManager::IsArtifactChoiceOffered(int index) const {
  const ArtifactCode code = saveData.artiList[index];
  return Hub().artiManager->artifactDict.HasRank(code, rewardRank) && !IsAmongFirst(saveData.artiList, index, code) &&
         !IsOwnedArtifact(code);
}

// ---- Pages ----

void RewardManager::setCurrentSeletedReward(RewardSlotScript* value) {
  currentSeletedRewardInner = value;
  const bool selected = value != nullptr;
  SetShown(rewardCursor, selected);
  if (selected && rewardCursor) {
    rewardCursor->setPosition(value->node().position());
    // The delete page's slots are drawn smaller; the cursor matches the slot it marks.
    const Node* cursorParent = rewardCursor->parent();
    const float scale = value->node().lossyScale().x / (cursorParent ? cursorParent->lossyScale().x : 1.f);
    rewardCursor->setLocalScale({scale, scale});
  }
  SetUsable(rewardSelectButton, selected);
  SetUsable(rewardDeleteButton, selected);
  ShowSelectedDetail();
}

void RewardManager::ShowSelectedDetail() {
  const RewardSlotScript* slot = currentSeletedRewardInner;
  std::string detail;
  if (slot && slot->displayedCard)
    detail = TranslateManager::GetDetailStringForTetrisCard(slot->displayedCard->detailFacts());
  else if (slot && slot->displayedSkill)
    detail = TranslateManager::GetDetailStringForSkill(slot->displayedSkill->currentSkillData(), false);
  else if (slot && slot->displayedArtifact)
    detail = TranslateManager::GetDetailStringForArtifact(slot->displayedArtifact->currentArtiData());
  // The detail texts are the name's line, then what the choice does.
  const std::size_t lineEnd = detail.find('\n');
  const std::string_view name = lineEnd == std::string::npos ? std::string_view{} : std::string_view(detail).substr(0, lineEnd);
  const std::string_view text = slot ? std::string_view(detail).substr(lineEnd == std::string::npos ? 0 : lineEnd + 1) : detailHint;
  for (Node* n : rewardDetailNames)
    if (n) n->label().setText(name);
  for (Node* n : rewardDetailTexts)
    if (n) n->label().setText(text);
}

// The selection goes first, because a slot returned to its pool can be handed out again for
// another choice, and the cursor and buttons must not refer to it by then.
void RewardManager::ClearRewardSlots() {
  setCurrentSeletedReward(nullptr);
  for (RewardSlotScript* slot : rewardSlotList) slot->DisableThis();
  rewardSlotList.clear();
}

// Appending here keeps rewardSlotList in page order, which OnDeleteButtonClicked needs to turn a
// slot into an inventory index.
RewardSlotScript* RewardManager::TakeSlot(Node* parent) {
  auto* slot = op->MakeFromPool<RewardSlotScript>();
  slot->node().SetParent(parent, false);
  rewardSlotList.push_back(slot);
  return slot;
}

void RewardManager::SetRewardTags() {
  if (rewardSelectorTag1) rewardSelectorTag1->label().setText(TranslateManager::GetRewardTag(true, currentRewardType));
  if (rewardSelectorTag2) rewardSelectorTag2->label().setText(TranslateManager::GetRewardTag(false, currentRewardType));
}

// Runs after the page is filled and isRefreshUsed has its new value. Taking waits for a selection,
// while passing is possible at once.
void RewardManager::ResetSelectButtons() {
  SetUsable(rewardSelectButton, false);
  SetUsable(rewardPassButton, true);
  SetUsable(rewardRefreshButton, !isRefreshUsed);
}

void RewardManager::MakeRewardSelectPage(RewardType type) {
  currentRewardType = type;
  ClearRewardSlots();
  SetShown(rewardDeletorObj, false);
  SetShown(rewardSelectorObj, true);
  isRefreshUsed = false;
  isRewardRoomOpen = true;
  SetRewardTags();
  FillSelectSlotsFromSaveData();
  ResetSelectButtons();
  RaiseRewardOffered();
}

void RewardManager::RaiseRewardOffered() {
  std::array<GameEvent::RewardChoice, choiceCount> choices{};
  const size_t n = std::min(rewardSlotList.size(), choices.size());
  for (size_t i = 0; i < n; ++i) choices[i] = ChoiceOf(*rewardSlotList[i]);
  scene().gameEvents.Raise(GameEvent::RewardOffered{currentRewardType, std::span(choices.data(), n)});
}

// A choice that is not offered still takes a slot, marked empty, so the page has choiceCount
// places and place k matches entry k of saveData.
void RewardManager::FillSelectSlotsFromSaveData() {
  for (int k = 0; k < choiceCount; ++k) {
    RewardSlotScript* slot = TakeSlot(rewardSelectParent);
    switch (currentRewardType) {
      case RewardType::card:
        if (IsCardChoiceOffered(k)) slot->InitializeForCard(saveData.cardList[k]._type, saveData.cardList[k].powerUp);
        else slot->InitializeAsEmpty();
        break;
      case RewardType::skill:
        if (IsSkillChoiceOffered(k)) slot->InitializeForSkill(saveData.skillList[k]);
        else slot->InitializeAsEmpty();
        break;
      case RewardType::artifact:
        if (IsArtifactChoiceOffered(k)) slot->InitializeForArtifact(saveData.artiList[k]);
        else slot->InitializeAsEmpty();
        break;
    }
  }
  if (rewardSelectParent) rewardSelectParent->RebuildImmediate();
}

// The new draws live only in the slots. saveData keeps the prepared choices, so building the page
// from it again would show those and not the refreshed ones.
void RewardManager::FillSelectSlotsWithNewDraws() {
  // Each draw is checked against the slots already placed on the page.
  auto shown = [this](auto pick) {
    // Turns `pick`, which tells whether one slot shows a given code, into a test over the slots
    // placed so far. It is generic because the code type differs by kind. The pointer check inside
    // each `pick` passes over slots that show nothing.
    return [this, pick](auto code) {
      return std::any_of(rewardSlotList.begin(), rewardSlotList.end(), [&](const RewardSlotScript* s) { return pick(s, code); });
    };
  };
  // The caller has emptied rewardSlotList, so the choices shown before the refresh are not
  // excluded and can come up again. A failed draw is marked empty directly, with no repeated entry
  // needed.
  for (int k = 0; k < choiceCount; ++k) {
    switch (currentRewardType) {
      case RewardType::card: {
        auto taken = shown([](const RewardSlotScript* s, SpecialType c) {
          return s->displayedCard && s->displayedCard->currentCardData().special == c;
        });
        auto special = Hub().tetrisCardManager->cardSpecialDict.RandomByRankExcept(rewardRank, taken, random());
        RewardSlotScript* slot = TakeSlot(rewardSelectParent);
        if (special) slot->InitializeForCard(*special, DrawCardPowerUp());
        else slot->InitializeAsEmpty();
        break;
      }
      case RewardType::skill: {
        auto taken = shown([](const RewardSlotScript* s, SkillCode c) {
          return s->displayedSkill && s->displayedSkill->currentSkillData().skillCode == c;
        });
        auto code = Hub().skillManager->skillRawDict.RandomByRankExcept(rewardRank, taken, random());
        RewardSlotScript* slot = TakeSlot(rewardSelectParent);
        if (code) slot->InitializeForSkill(*code);
        else slot->InitializeAsEmpty();
        break;
      }
      case RewardType::artifact: {
        auto onPage = shown([](const RewardSlotScript* s, ArtifactCode c) {
          return s->displayedArtifact && s->displayedArtifact->currentArtiData().artiCode == c;
        });
        // The page test alone would let owned artifacts through, since they are not among the
        // slots.
        auto taken = [&](ArtifactCode c) { return onPage(c) || IsOwnedArtifact(c); };
        auto code = Hub().artiManager->artifactDict.RandomByRankExcept(rewardRank, taken, random());
        RewardSlotScript* slot = TakeSlot(rewardSelectParent);
        if (code) slot->InitializeForArtifact(*code);
        else slot->InitializeAsEmpty();
        break;
      }
    }
  }
  if (rewardSelectParent) rewardSelectParent->RebuildImmediate();
}

// Makes one slot per inventory entry, in inventory order and including the reward just taken:
// going over maxCards = 5 shows six cards. `type` must equal currentRewardType, because the delete
// button uses the latter to choose the list it erases from. Artifacts have no limit and therefore
// no branch here.
void RewardManager::MakeRewardDeletePage(RewardType type) {
  ClearRewardSlots();
  SetShown(rewardDeletorObj, true);
  const InventoryStruct& inventory = Hub().stageManager->currentInventory;
  if (type == RewardType::card) {
    for (const InventoryTetrisCard& card : inventory.InventoryList_Card)
      TakeSlot(rewardDeleteParent)->InitializeForCard(card.cardSpecialType, card.powerUp);
  } else if (type == RewardType::skill) {
    for (SkillCode code : inventory.InventoryList_Skill) TakeSlot(rewardDeleteParent)->InitializeForSkill(code);
  }
  if (rewardDeleteParent) rewardDeleteParent->RebuildImmediate();
  SetUsable(rewardDeleteButton, false);
}

// ---- Buttons ----

void RewardManager::OnSelectButtonClicked() {
  if (!currentSeletedRewardInner) return;
  PlayButtonSound();
  // Taking the reward and launching the fragment both read the selected slot, so they come before
  // the selection is cleared. The limit is checked afterwards, with the reward already counted.
  TakeSelectedReward();
  LaunchRewardFragment();
  setCurrentSeletedReward(nullptr);
  SetShown(rewardSelectorObj, false);
  if (IsOverLimit()) MakeRewardDeletePage(currentRewardType);
  else OnReewardSystemFin();
}

void RewardManager::TakeSelectedReward() {
  InventoryStruct& inventory = Hub().stageManager->currentInventory;
  const RewardSlotScript& slot = *currentSeletedRewardInner;
  scene().gameEvents.Raise(GameEvent::RewardTaken{currentRewardType, ChoiceOf(slot)});
  switch (currentRewardType) {
    case RewardType::artifact:
      inventory.InventoryList_Artifact.push_back({slot.displayedArtifact->currentArtiData().artiCode, 0});
      break;
    case RewardType::skill:
      inventory.InventoryList_Skill.push_back(slot.displayedSkill->currentSkillData().skillCode);
      if (static_cast<int>(inventory.InventoryList_Skill.size()) >= maxSkills)
        PlayServiceManager::instance->UnlockAchievement(PlayServiceIds::achievement_11);
      break;
    case RewardType::card: {
      const TetrisCardDataStruct& card = slot.displayedCard->currentCardData();
      inventory.InventoryList_Card.push_back({card.special, card.minoPowerUp, 1});
      const auto& cards = inventory.InventoryList_Card;
      const auto fireStrikes = std::count_if(cards.begin(), cards.end(), [](const InventoryTetrisCard& c) {
        return c.cardSpecialType == SpecialType::fireStrike;
      });
      if (fireStrikes >= kFireStrikeAchievementCount)
        PlayServiceManager::instance->UnlockAchievement(PlayServiceIds::achievement_5);
      break;
    }
  }
}

void RewardManager::LaunchRewardFragment() {
  const Node* target = Hub().inventoryView->inventoryButton;
  if (!target) return;
  CircularFlyingScript::Launch(Hub().rewardFragmentOp, currentSeletedRewardInner->node().position().xy(),
                               target->position().xy());
}

// Being exactly at the limit is allowed: five cards pass and the sixth opens the delete page, as
// the seventh skill does.
bool RewardManager::IsOverLimit() const {
  const InventoryStruct& inventory = Hub().stageManager->currentInventory;
  switch (currentRewardType) {
    case RewardType::card: return static_cast<int>(inventory.InventoryList_Card.size()) > maxCards;
    case RewardType::skill: return static_cast<int>(inventory.InventoryList_Skill.size()) > maxSkills;
    case RewardType::artifact: return false;
  }
  // Reached only by a value outside the cases above.
  return false;
}

// The inventory is unchanged, so the room finishes without a limit check.
void RewardManager::OnPassButtonClicked() {
  PlayButtonSound();
  setCurrentSeletedReward(nullptr);
  SetShown(rewardSelectorObj, false);
  OnReewardSystemFin();
}

void RewardManager::OnRefreshButtonClicked() {
  if (isRefreshUsed || !rewardSelectorObj || !rewardSelectorObj->activeSelf()) return;
  isRefreshUsed = true;
  ClearRewardSlots();
  SetRewardTags();
  FillSelectSlotsWithNewDraws();
  ResetSelectButtons();
  RaiseRewardOffered();
}

// Removes the entry at the selected slot's place: the delete page lists the inventory in order,
// so two entries of one special (with different bonuses) are told apart by their place.
void RewardManager::OnDeleteButtonClicked() {
  RewardSlotScript* selected = currentSeletedRewardInner;
  if (!selected) return;
  const auto at = std::find(rewardSlotList.begin(), rewardSlotList.end(), selected);
  if (at == rewardSlotList.end()) return;
  const auto index = at - rewardSlotList.begin();
  PlayButtonSound();
  Hub().cardDisappearEffectOp->MakeObjectFromPool()->node().setPosition(selected->node().position());
  InventoryStruct& inventory = Hub().stageManager->currentInventory;
  if (currentRewardType == RewardType::card && index < static_cast<long>(inventory.InventoryList_Card.size()))
    inventory.InventoryList_Card.erase(inventory.InventoryList_Card.begin() + index);
  else if (currentRewardType == RewardType::skill && index < static_cast<long>(inventory.InventoryList_Skill.size()))
    inventory.InventoryList_Skill.erase(inventory.InventoryList_Skill.begin() + index);
  setCurrentSeletedReward(nullptr);
  SetShown(rewardDeletorObj, false);
  OnReewardSystemFin();
}

// Guarded so that the floor climbs once per reward room, whatever was pressed twice.
void RewardManager::OnReewardSystemFin() {
  if (!isRewardRoomOpen) return;
  // Cleared before the climb, so a call made while the floor is changing also returns at once.
  isRewardRoomOpen = false;
  // The pass and delete buttons only hide their page; its slots go back to their pools here.
  ClearRewardSlots();
  Hub().stageManager->GoUpOneFloorForMapButtonInit();
}

}  // namespace mino
