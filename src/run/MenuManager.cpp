#include "run/MenuManager.h"

#include "battle/TetrisCardManager.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "run/VsCharacterPortraitScript.h"
#include "services/AudioManager.h"

namespace mino {

namespace {
using K = MapButtonDataClass::MapButtonType;
using Sk = SkillDataClass::SkillCode;
using Sp = TetrisCardData::SpecialType;
constexpr MenuManager::MapNodePlan B(int defeatCount) { return {K::battle, defeatCount}; }
constexpr MenuManager::MapNodePlan Boss(int defeatCount) { return {K::lastBoss, defeatCount}; }
constexpr MenuManager::MapNodePlan kItem{K::itemReward, 10};
constexpr MenuManager::MapNodePlan kCard{K::cardReward, 10};
constexpr MenuManager::MapNodePlan kSkill{K::skillReward, 10};
}  // namespace

const MenuManager::RunPlan& MenuManager::RunPlanOf(VsCharacter vs) {
  static const RunPlan infi{1.0f, {}, {Sk::rotate}, {}};
  static const RunPlan alice{1.0f,
                             {B(10), kItem, kCard, B(15), kItem, kSkill, B(20), kItem, kCard, B(25), kItem, kSkill,
                              Boss(30)},
                             {Sk::rotate, Sk::powerUp},
                             {Sp::knockBack}};
  static const RunPlan betty{1.2f,
                             {kSkill, B(14), kItem, kItem, B(18), kCard, kSkill, B(22), kItem, kItem, B(26), kSkill,
                              kCard, B(30), kItem, Boss(35)},
                             {Sk::shooting1, Sk::shooting3},
                             {Sp::iceStrike}};
  static const RunPlan carrol{1.4f,
                              {kCard, B(10), kItem, kItem, B(15), kSkill, kCard, B(20), kItem, kItem, B(25), kSkill,
                               kCard, B(30), kItem, kItem, B(35), kSkill, Boss(40)},
                              {Sk::chaos},
                              {Sp::dexternity, Sp::divine}};
  static const RunPlan dorothy{1.6f,
                               {kItem, B(16), kSkill, kItem, B(20), kCard, kItem, B(24), kSkill, kItem, B(28), kCard,
                                kItem, B(32), kSkill, kItem, B(36), kCard, kItem, B(40), kSkill, Boss(50)},
                               {Sk::smallArmour, Sk::shooting2},
                               {Sp::doubleMana}};
  static const RunPlan ellie{1.8f,
                             {kItem, kSkill, B(20), kCard, B(23), kItem, kItem, kSkill, B(26), kCard, B(29), kItem,
                              kItem, kSkill, B(32), kCard, B(35), kItem, kItem, kSkill, B(38), kCard, B(41), kItem,
                              Boss(50)},
                             {Sk::rotate, Sk::antiRotate},
                             {Sp::smash, Sp::fireStrike}};
  switch (vs) {
    case VsCharacter::alice:
      return alice;
    case VsCharacter::betty:
      return betty;
    case VsCharacter::carrol:
      return carrol;
    case VsCharacter::dorothy:
      return dorothy;
    case VsCharacter::ellie:
      return ellie;
    case VsCharacter::infi:
      break;
  }
  return infi;
}

InventoryStruct MenuManager::StartingInventory(VsCharacter vs) {
  const RunPlan& plan = RunPlanOf(vs);
  InventoryStruct inventory;
  inventory.InventoryList_Skill = plan.skills;
  for (Sp special : plan.cards) inventory.InventoryList_Card.push_back({special, 0, 1});
  if (vs == VsCharacter::infi) {
    TetrisCardManager* cards = TotalManager::instance ? TotalManager::instance->tetrisCardManager : nullptr;
    const Sp special = cards ? cards->GetRandomSpecialFromDict(1) : Sp::normal;
    inventory.InventoryList_Card.push_back({special, 0, 1});
  }
  return inventory;
}

void MenuManager::setCurrentVsChar(VsCharacter value) {
  currentVsCharInner = value;
  if (TotalManager::instance && TotalManager::instance->vsCharManager)
    TotalManager::instance->vsCharManager->setCurrentChar(value);
}

void MenuManager::SeeFirstPageFromLeft() {
  if (TotalManager::instance && TotalManager::instance->audioManager)
    TotalManager::instance->audioManager->targetMusic = 0;
  if (menuObj) menuObj->SetActive(true);
  if (firstPage) firstPage->SetActive(true);
}

}  // namespace mino
