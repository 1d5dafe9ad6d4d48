#include "artifacts/ArtifactManager.h"

#include <cmath>

#include "artifacts/ArtifactSlotScript.h"
#include "battle/StatusManager.h"
#include "core/TotalManager.h"
#include "run/BasePowerUpManager.h"

namespace mino {

using A = ArtifactDataClass::ArtifactCode;
using S = TetrisCardData::SpecialType;

ArtifactDictStruct ArtifactManager::FindArtifactDictFromCode(ArtifactCode code) const {
  return artifactDict.Find(code);
}

ArtifactDataClass::ArtifactCode ArtifactManager::GetRandomArtifactFromDict(int rank) {
  return artifactDict.RandomByRank(rank, random());
}

void ArtifactManager::SlotClear() {
  // From the front, as the slots were laid out; DisableThis never touches the list.
  for (ArtifactSlotScript* slot : artifactOnFieldList) slot->DisableThis();
  artifactOnFieldList.clear();
}

void ArtifactManager::FireEach(std::initializer_list<ArtifactCode> codes) {
  // Firing never adds or removes slots, so the list can be walked as it stands.
  for (ArtifactSlotScript* slot : artifactOnFieldList) {
    const ArtifactCode code = slot->currentArtiData().artiCode;
    for (ArtifactCode c : codes)
      if (c == code) {
        slot->ActivateThisArtifact();
        break;
      }
  }
}

void ArtifactManager::ActivateAllArtifactWhenBattleStart() { FireEach({A::luckyShield, A::crystalEmblem}); }

void ArtifactManager::ActivateAllArtifactWhenBattleEnd() { FireEach({A::heart}); }

void ArtifactManager::ActivateAllArtifactWhenTurnEnd() {
  FireEach({A::hoof, A::thread, A::burningSkull, A::frozenScale, A::thunderForge, A::moonArrow, A::goldenCrown,
            A::goldShield, A::drunken, A::bloodShield, A::bloodAmulet, A::roundshield, A::brilliant});
}

void ArtifactManager::ActivateAllArtifactWhenCardUse(TetrisCardData::SpecialType usedCardType) {
  switch (usedCardType) {
    case S::normal:
      FireEach({A::basicAttackHorn});
      break;
    case S::dexternity:
    case S::divine:
      FireEach({A::monkeyFoot});
      break;
    case S::smash:
    case S::knockBack:
      FireEach({A::armory});
      break;
    case S::fireStrike:
    case S::iceStrike:
    case S::elecStrike:
      FireEach({A::elementaler});
      break;
    default:
      break;
  }
}

void ArtifactManager::ActivateAllArtifactWhenSkillUse() { FireEach({A::howlingTotem, A::present}); }

void ArtifactManager::ActivateAllArtifactWhenTakeDamage() { FireEach({A::counterShield, A::berserk}); }

void ArtifactManager::ActivateAllArtifactWhenEnemyKill() { FireEach({A::chain}); }

bool ArtifactManager::ReturnIsSpecificArtiExist(ArtifactCode code) {
  for (ArtifactSlotScript* slot : artifactOnFieldList)
    if (slot->currentArtiData().artiCode == code) {
      slot->ActivateThisArtifact();
      return true;
    }
  return false;
}

int ArtifactManager::SetStatusHpByArtifact(int hp) const {
  for (const ArtifactSlotScript* slot : artifactOnFieldList) {
    const ArtifactCode code = slot->currentArtiData().artiCode;
    if (code == A::clover)
      hp += static_cast<int>(std::ceil(0.15f * static_cast<float>(hp)));  // the product in float
    else if (code == A::goldArmour)
      hp += 17;
  }
  const TotalManager* hub = TotalManager::instance;
  if (hub && hub->statusManager) hp += hub->statusManager->maxHpAdder();
  if (hub && hub->basePowerManager) hp += hub->basePowerManager->initialHp;
  return hp;
}

}  // namespace mino
