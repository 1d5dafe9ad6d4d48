#pragma once
#include <vector>

#include "core/SkillDataClass.h"
#include "engine/Behaviour.h"

namespace mino {

class Node;
class ObjectPooler;
class SkillSlotScript;

// The player's skills in battle: the skill catalogue, the six slots of the skills row, the
// skill elements placed for the current battle and the hold-and-aim state that cards and tokens
// read while a skill is held.
class SkillManager : public Behaviour {
 public:
  using SkillCode = SkillDataClass::SkillCode;

  ObjectPooler* op = nullptr;            // hands out SkillSlotScript elements
  std::vector<Node*> skillSlots;         // the battle's skill slots, left to right
  SkillCatalogue skillRawDict;           // the skill catalogue
  float skillTypeSelfClickTimer = 0;     // seconds since a self-targeted skill was pressed
  SkillSlotScript* clickingSkill = nullptr;  // the skill element pressed most recently
  bool isClickingSkillSlot = false;          // a skill element is being held
  std::vector<SkillSlotScript*> currentSkillSlotList;  // placed for this battle, in slot order

  // A copy of the first catalogue row of `code`, or an all-zero row.
  SkillDictStruct FindSkillRawDataFromDict(SkillCode code) const;
  // A code drawn uniformly among the catalogue rows of `rank`; ask only for ranks it holds.
  SkillCode GetRandomSkillFromDict(int rank);

  // Counts one turn down on every placed skill's cooldown, in slot order.
  void ReduceOneTurnSkills();
  // Takes every placed skill element back, first to last, and empties the list.
  void SkillSlotClear();
};

}  // namespace mino
