#include "run/RewardSlotScript.h"

#include "artifacts/ArtifactManager.h"
#include "artifacts/ArtifactSlotScript.h"
#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "run/RewardManager.h"
#include "skills/SkillManager.h"
#include "skills/SkillSlotScript.h"

namespace mino {

namespace {
TotalManager& Hub() { return *TotalManager::instance; }
}  // namespace

void RewardSlotScript::Awake() { op = node().GetBehaviour<ObjectPooledScript>(); }

void RewardSlotScript::Update() { UpdatePointerDown(); }

void RewardSlotScript::UpdatePointerDown() {
  if (!input().GetMouseButtonDown()) return;
  TotalManager& hub = Hub();
  // The rectangle as drawn: the delete page shrinks its slots, and a press between two of them
  // must not reach both.
  const float scale = node().lossyScale().x;
  const Vec2 half = node().sizeDelta() * scale / 2;
  const Vec2 centre = node().position().xy();
  const Vec2 pointer = scene().camera.ScreenToWorld(input().mousePosition());
  if (hub.CheckVector2InsidePos(pointer, centre - half, centre + half)) OnThisRewardButtonClick();
}

void RewardSlotScript::OnThisRewardButtonClick() {
  if (isEmpty()) return;
  Hub().rewardManager->setCurrentSeletedReward(this);
}

void RewardSlotScript::Place(Node* element, float scale) {
  if (contentParent) contentParent->setLocalScale({scale, scale});
  element->SetParent(contentParent ? contentParent : &node(), false);
  element->setLocalPosition({0, 0, 0});
  // A pooled element keeps the scale of wherever it was last shown (a card left at its world
  // size): only the content's scale may size it here.
  element->setLocalScale({1, 1});
  if (emptyMark) emptyMark->SetActive(false);
}

void RewardSlotScript::CurrentDisabler() {
  if (displayedCard) displayedCard->DisableThis();
  if (displayedSkill) displayedSkill->DisableThis();
  if (displayedArtifact) displayedArtifact->DisableThis();
  // A pointer left behind would keep isEmpty false and make the next call return the same element
  // twice.
  displayedCard = nullptr;
  displayedSkill = nullptr;
  displayedArtifact = nullptr;
}

void RewardSlotScript::InitializeForCard(TetrisCardData::SpecialType special, int powerUp) {
  CurrentDisabler();
  auto* card = Hub().tetrisCardManager->op->MakeFromPool<TetrisCardScript>();
  Place(&card->node(), cardScale);
  card->setTetrisCardState(TetrisCardScript::TetrisCardState::onInventory);
  // Works on a copy and hands it over whole; the fields not set here are passed back as the
  // element held them.
  TetrisCardDataStruct data = card->currentCardData();
  data.special = special;
  data.minoPowerUp = powerUp;
  data.howManyOnInventory = 1;
  card->setCurrentCardData(data);
  displayedCard = card;
}

void RewardSlotScript::InitializeForSkill(SkillDataClass::SkillCode skillCode) {
  CurrentDisabler();
  auto* skill = Hub().skillManager->op->MakeFromPool<SkillSlotScript>();
  Place(&skill->node(), skillScale);
  skill->InitializeFromRaw(skillCode, false);
  displayedSkill = skill;
}

void RewardSlotScript::InitializeForArtifact(ArtifactDataClass::ArtifactCode artiCode) {
  CurrentDisabler();
  auto* artifact = Hub().artiManager->artifactSlotOp->MakeFromPool<ArtifactSlotScript>();
  Place(&artifact->node(), artifactScale);
  artifact->artifactState = ArtifactSlotScript::ArtifactState::onInventory;
  ArtifactDataStruct data = artifact->currentArtiData();
  data.artiCode = artiCode;
  artifact->setCurrentArtiData(data);
  displayedArtifact = artifact;
}

void RewardSlotScript::InitializeAsEmpty() {
  CurrentDisabler();
  if (emptyMark) emptyMark->SetActive(true);
}

void RewardSlotScript::DisableThis() {
  CurrentDisabler();
  if (op) op->DisableThisToPool();
}

}  // namespace mino
