#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "core/GameEnums.h"
#include "engine/Behaviour.h"
#include "run/RewardSaveData.h"

namespace mino {

class Node;
class ObjectPooler;
class RewardSlotScript;

// The reward rooms of the map: prepares three choices of each kind for every floor that
// becomes current, shows them on the select page, adds the taken one to the run inventory and,
// over the limits, makes the player throw a card or a skill away on the delete page. Every path
// through the pages ends in OnReewardSystemFin exactly once, which climbs one floor.
class RewardManager : public Behaviour {
 public:
  using RewardType = mino::RewardType;
  static constexpr int choiceCount = RewardSaveData::choiceCount;
  static constexpr int rewardRank = 1;  // the catalogue rank rewards offer
  static constexpr int maxCards = 5;    // inventory limits after any reward
  static constexpr int maxSkills = 6;

  ObjectPooler* op = nullptr;  // RewardSlotScript elements
  Node* rewardSelectorObj = nullptr;
  Node* rewardSelectButton = nullptr;   // takes the selected choice
  Node* rewardPassButton = nullptr;     // skips the reward
  Node* rewardRefreshButton = nullptr;  // new choices on screen, once per reward room
  Node* rewardSelectParent = nullptr;
  Node* rewardSelectorTag1 = nullptr;   // Labels: title and instruction
  Node* rewardSelectorTag2 = nullptr;
  Node* rewardDeletorObj = nullptr;
  Node* rewardDeleteButton = nullptr;
  Node* rewardDeleteParent = nullptr;
  Node* rewardCursor = nullptr;  // marker over the selected slot, shared by both pages
  // Labels under each page's slots: the selected choice's name and what it does. Both pages'
  // pairs are written; only the open page's is seen.
  std::array<Node*, 2> rewardDetailNames{};
  std::array<Node*, 2> rewardDetailTexts{};
  static constexpr std::string_view detailHint = "하나를 누르면 설명이 나옵니다.";

  RewardType currentRewardType = RewardType::card;
  RewardSaveData saveData;
  std::vector<RewardSlotScript*> rewardSlotList;  // slots on the open page, in order
  bool isRefreshUsed = false;                     // in the reward room now open
  bool isRewardRoomOpen = false;                  // from the select page's opening to the finish

  RewardManager();

  RewardSlotScript* currentSeletedReward() const { return currentSeletedRewardInner; }
  // Moves the cursor to the slot (or hides it) and enables the take and throw-away buttons
  // exactly while a slot is selected.
  void setCurrentSeletedReward(RewardSlotScript* value);

  // Draws the floor's choices into saveData.
  void MakeRewardForThatStage();
  void MakeRewardSelectPage(RewardType type);
  void MakeRewardDeletePage(RewardType type);

  void OnSelectButtonClicked();
  void OnPassButtonClicked();
  void OnRefreshButtonClicked();
  void OnDeleteButtonClicked();
  void OnReewardSystemFin();

  // Whether the prepared choice at `index` is offered: a repeat of a lower index, an artifact
  // the player owns or a code outside the rank rewards offer leaves its place empty.
  bool IsCardChoiceOffered(int index) const;
  bool IsSkillChoiceOffered(int index) const;
  bool IsArtifactChoiceOffered(int index) const;

  void Awake() override;

 private:
  void RaiseRewardOffered();  // the page's places, as the player sees them
  void PrepareCardChoices();
  void PrepareSkillChoices();
  void PrepareArtifactChoices();
  int DrawCardPowerUp();
  void SetRewardTags();
  void ClearRewardSlots();
  RewardSlotScript* TakeSlot(Node* parent);
  void FillSelectSlotsFromSaveData();
  void FillSelectSlotsWithNewDraws();
  void ResetSelectButtons();
  void ShowSelectedDetail();
  void TakeSelectedReward();
  void LaunchRewardFragment();
  bool IsOverLimit() const;

  RewardSlotScript* currentSeletedRewardInner = nullptr;
};

}  // namespace mino
