#pragma once
#include <cstdint>

#include "core/SkillDataClass.h"
#include "engine/Behaviour.h"

namespace mino {

class Node;
class ObjectPooledScript;

// One skill element: in a skill slot of the battle (usable) or in the inventory view and on
// reward pages (details only). Shows the skill's picture, mana cost, cooldown, charges left and
// the covers for cooling down and for spent charges.
class SkillSlotScript : public Behaviour {
 public:
  using SkillCode = SkillDataClass::SkillCode;

  enum class SkillSlotState : int32_t {
    onField = 0,      // a skill slot in battle: usable
    onInventory = 1,  // inventory view, reward page: shows details only
  };

  ObjectPooledScript* op = nullptr;          // its pool membership
  Node* skillSpriteViewer = nullptr;         // Image: the catalogue picture
  Node* skillCooltimmNeededViewer = nullptr;  // Label: the catalogue cooldown
  Node* skillManaNeededViewer = nullptr;     // Label: the mana cost
  Node* skillAmmoViewer = nullptr;           // Label: "x" + charges left
  Node* inCooltimeObj = nullptr;             // cover shown while cooling down
  Node* cooltimeRemainedTextViewer = nullptr;  // Label on the cooldown cover
  Node* ammoExhasutImage = nullptr;          // cover shown once the charges are spent

  // The mana and charge labels always show; the cooldown label only on the field.
  SkillSlotState skillSlotState() const { return skillSlotStateInner; }
  void setSkillSlotState(SkillSlotState value);

  // Setting the record stores it and refreshes the element.
  const SkillDataStruct& currentSkillData() const { return currentSkillDataInner; }
  void setCurrentSkillData(const SkillDataStruct& value);
  void CurrentSkillDataSelfSet() { InitializeThisSkillSlot(); }

  // A fresh record from the catalogue (cooldown 0, charges full) in the given state.
  void InitializeFromRaw(SkillCode code, bool isOnField);
  // Redraws the picture, the labels and the two covers from the record.
  void InitializeThisSkillSlot();
  // One turn off the remaining cooldown, if any.
  void TakeCooltimeOneTurn();
  // Back under the skill manager and into the pool.
  void DisableThis();

  void Awake() override;
  void Update() override;

 private:
  // On the field a press starts holding the skill (while the battle is interactive); in the
  // inventory a press lifts it and opens its details.
  void UpdatePointerDown();

  SkillSlotState skillSlotStateInner = SkillSlotState::onField;
  SkillDataStruct currentSkillDataInner;
};

}  // namespace mino
