#pragma once
#include "core/ArtifactDataClass.h"
#include "core/SkillDataClass.h"
#include "core/TetrisCardData.h"
#include "engine/Behaviour.h"

namespace mino {

class ArtifactSlotScript;
class Node;
class ObjectPooledScript;
class SkillSlotScript;
class TetrisCardScript;

// One choice on a reward page: shows a card, a skill or an artifact element and is selected by
// a press inside its rectangle. A slot showing nothing is an empty place (the catalogue had no
// more distinct choices): it shows its empty mark and cannot be selected.
class RewardSlotScript : public Behaviour {
 public:
  ObjectPooledScript* op = nullptr;  // its pool membership, found at creation
  TetrisCardScript* displayedCard = nullptr;
  SkillSlotScript* displayedSkill = nullptr;
  ArtifactSlotScript* displayedArtifact = nullptr;
  Node* contentParent = nullptr;  // where the shown element sits
  Node* emptyMark = nullptr;      // shown while the slot shows nothing
  float cardScale = 1, skillScale = 1, artifactScale = 1;  // of the content, by kind

  void InitializeForCard(TetrisCardData::SpecialType special, int powerUp);
  void InitializeForSkill(SkillDataClass::SkillCode skillCode);
  void InitializeForArtifact(ArtifactDataClass::ArtifactCode artiCode);
  // An empty place: nothing shown, not selectable.
  void InitializeAsEmpty();
  // Returns whatever element it shows to that element's pool.
  void CurrentDisabler();
  void OnThisRewardButtonClick();
  // Returns the shown element and then the slot to their pools.
  void DisableThis();

  bool isEmpty() const { return !displayedCard && !displayedSkill && !displayedArtifact; }

  void Awake() override;
  void Update() override;

 private:
  void UpdatePointerDown();
  void Place(Node* element, float scale);
};

}  // namespace mino
