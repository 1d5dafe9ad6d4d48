/*
 * Keeps the slots of the artifacts in play and fires them as the battle's events arrive. ListenTo
 * ties those events to the trigger methods, which hand their codes to FireEach; the loadout event
 * has to fill artifactOnFieldList first, since the triggers walk that list. Rules outside the
 * events reach the same slots through ReturnIsSpecificArtiExist. The maximum hp is worked out from
 * the run's inventory instead.
 */
#include "artifacts/ArtifactManager.h"

#include <algorithm>
#include <cmath>

#include "artifacts/ArtifactSlotScript.h"
#include "battle/RunSide.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TokenManager.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Node.h"

namespace mino {

using A = ArtifactDataClass::ArtifactCode;
using S = TetrisCardData::SpecialType;

constexpr int kGoldArmourHp = 17;

ArtifactDictStruct ArtifactManager::FindArtifactDictFromCode(ArtifactCode code) const {
  return artifactDict.Find(code);
}

ArtifactDataClass::ArtifactCode ArtifactManager::GetRandomArtifactFromDict(int rank) {
  return artifactDict.RandomByRank(rank, random());
}

void ArtifactManager::PutIntoPlay(ArtifactCode code, int amount) {
  ArtifactSlotScript* slot = artifactSlotOp->MakeFromPool<ArtifactSlotScript>();
  slot->node().SetParent(artifactFieldLayoutParent, false);
  // The state goes in before the record: setCurrentArtiData refreshes the display, and the counter
  // shows only on a slot that is already onGame.
  slot->artifactState = ArtifactSlotScript::ArtifactState::onGame;
  slot->setCurrentArtiData({code, amount});
  artifactOnFieldList.push_back(slot);
}

// Appends without emptying the list, so SlotClear has to come between two loadouts, or the
// artifacts would stand in the bar, and fire, twice.
void ArtifactManager::PutArtifactsIntoPlay() {
  for (const InventoryArtifact& owned : TotalManager::instance->stageManager->currentInventory.InventoryList_Artifact)
    PutIntoPlay(owned.artiCode, owned.artiAmount);
  if (artifactFieldLayoutParent) artifactFieldLayoutParent->RebuildImmediate();
}

void ArtifactManager::SlotClear() {
  // From the front, as the slots were laid out; DisableThis never touches the list.
  for (ArtifactSlotScript* slot : artifactOnFieldList) slot->DisableThis();
  artifactOnFieldList.clear();
}

// Slot order decides, not the order of `codes`: with crystalEmblem owned before luckyShield, the
// emblem fires first at battle start. Two slots of one code both fire.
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

void ArtifactManager::ListenTo(StageManager& stage, StatusManager& status, TokenManager& tokens) {
  // The handlers capture `this`, so the manager must still exist whenever one of these events is
  // raised.
  stage.onLoadoutIntoPlay.Subscribe([this] { PutArtifactsIntoPlay(); });
  stage.onBoardClear.Subscribe([this] { SlotClear(); });
  stage.onBattleStart.Subscribe([this] { ActivateAllArtifactWhenBattleStart(); });
  stage.onBattleEnd.Subscribe([this] { ActivateAllArtifactWhenBattleEnd(); });
  stage.onTurnEnd.Subscribe([this] { ActivateAllArtifactWhenTurnEnd(); });
  stage.onCardUse.Subscribe([this](TetrisCardData::SpecialType used) { ActivateAllArtifactWhenCardUse(used); });
  stage.onSkillUse.Subscribe([this] { ActivateAllArtifactWhenSkillUse(); });
  status.onTakeDamage.Subscribe([this] { ActivateAllArtifactWhenTakeDamage(); });
  tokens.onEnemyKill.Subscribe([this] { ActivateAllArtifactWhenEnemyKill(); });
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

// Stops at the first match, so a second slot of the same code stays quiet, unlike in FireEach.
// Codes such as libra, wing and web are in no trigger list above; this query is how the manager
// fires them.
bool ArtifactManager::ReturnIsSpecificArtiExist(ArtifactCode code) {
  for (ArtifactSlotScript* slot : artifactOnFieldList)
    if (slot->currentArtiData().artiCode == code) {
      slot->ActivateThisArtifact();
      return true;
    }
  return false;
}

int ArtifactManager::SetStatusHpByArtifact(int hp) const {
  // The run's owned artifacts, not only the battle's slots: the map, the save and the battle
  // then agree, and a level-up after a battle (slots cleared) never cuts the maximum.
  const TotalManager* hub = TotalManager::instance;
  // The order matters. From 15 at level 1, clover adds ceil(2.25) = 3 and goldArmour then makes
  // 35; the other way round, 15 + 17 = 32 gains ceil(4.8) = 5 and ends at 37.
  for (const InventoryArtifact& owned : hub->stageManager->currentInventory.InventoryList_Artifact) {
    if (owned.artiCode == A::clover)
      hp += static_cast<int>(std::ceil(0.15f * static_cast<float>(hp)));  // the product in float
    else if (owned.artiCode == A::goldArmour)
      hp += kGoldArmourHp;
  }
  // Added after the loop, so clover's percentage does not apply to these two.
  hp += hub->statusManager->maxHpAdder();
  hp += hub->runSide->powerUpsInPlay().initialHp;
  return hp;
}

void ArtifactManager::Update() {
  if (artifactOnFieldList.size() != laidOutCount) LayOutArtifactBar();
}

void ArtifactManager::LayOutArtifactBar() {
  // Stored before the early return, so an empty list or a missing bar is not tried again every
  // frame.
  laidOutCount = artifactOnFieldList.size();
  Node* bar = artifactFieldLayoutParent;
  if (!bar || laidOutCount == 0) return;
  Layout& layout = bar->layout();
  const Vec2 area = bar->sizeDelta();
  const Vec2 pitch = layout.cellSize + Vec2{layout.spacing, layout.spacing};
  const int count = static_cast<int>(laidOutCount);
  int bestColumns = count;
  float bestScale = 0;
  // Seven 10 x 10 cells with spacing 2 in a 50 x 30 area: one row is 82 wide and shrinks to 0.61,
  // two rows of up to 4 measure 46 x 22 and fit at 1, three rows are 34 high and shrink to 0.88.
  // Two rows win.
  for (int rows = 1; rows <= count; ++rows) {
    const int columns = (count + rows - 1) / rows;
    const float wide = columns * pitch.x - layout.spacing, high = rows * pitch.y - layout.spacing;
    const float scale = std::min({1.f, area.x / wide, area.y / high});
    // Strictly greater, so among equal scales the fewest rows win.
    if (scale > bestScale) {
      bestScale = scale;
      bestColumns = columns;
    }
  }
  layout.columns = bestColumns;
  bar->setLocalScale({bestScale, bestScale});
  bar->RebuildImmediate();
  // Comes last because the press rectangles are computed from the scale the bar has just been
  // given.
  for (ArtifactSlotScript* artifact : artifactOnFieldList) artifact->FitPressRectToScale();
}

}  // namespace mino
