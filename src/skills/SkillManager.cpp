#include "skills/SkillManager.h"

#include "skills/SkillSlotScript.h"

namespace mino {

SkillDictStruct SkillManager::FindSkillRawDataFromDict(SkillCode code) const { return skillRawDict.Find(code); }

SkillDataClass::SkillCode SkillManager::GetRandomSkillFromDict(int rank) {
  return skillRawDict.RandomByRank(rank, random());
}

void SkillManager::ReduceOneTurnSkills() {
  for (SkillSlotScript* skill : currentSkillSlotList) skill->TakeCooltimeOneTurn();
}

void SkillManager::SkillSlotClear() {
  for (SkillSlotScript* skill : currentSkillSlotList) skill->DisableThis();
  currentSkillSlotList.clear();
}

}  // namespace mino
