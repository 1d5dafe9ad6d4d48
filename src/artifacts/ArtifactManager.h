#pragma once
#include <vector>

#include "battle/ArtifactQuery.h"
#include "core/ArtifactDataClass.h"
#include "core/TetrisCardData.h"
#include "engine/Behaviour.h"

namespace mino {

class ArtifactSlotScript;
class StageManager;
class StatusManager;
class TokenManager;
class Node;
class ObjectPooler;

// The player's artifacts in battle: the artifact catalogue, the slots of the current battle
// (laid out in the artifact bar) and the moments at which owned artifacts fire. Every trigger
// walks `artifactOnFieldList` in order and fires the slots whose code reacts to that moment;
// what a fired artifact does lives in ArtifactSlotScript::ActivateThisArtifact.
class ArtifactManager : public Behaviour, public ArtifactQuery {
 public:
  using ArtifactCode = ArtifactDataClass::ArtifactCode;

  ObjectPooler* artifactSlotOp = nullptr;  // hands out ArtifactSlotScript elements
  std::vector<ArtifactSlotScript*> artifactOnFieldList;  // the current battle's, in inventory order
  Node* artifactFieldLayoutParent = nullptr;  // the artifact bar the battle's slots are laid out in
  ArtifactCatalogue artifactDict;

  // A copy of the first catalogue row of `code`, or an all-empty row.
  ArtifactDictStruct FindArtifactDictFromCode(ArtifactCode code) const;
  // A code drawn uniformly among the catalogue rows of `rank`; ask only for ranks it holds.
  ArtifactCode GetRandomArtifactFromDict(int rank);

  // Lays a slot of `code` (its counter at `amount`) into the bar as the battle's last, so it
  // fires after those already in play.
  void PutIntoPlay(ArtifactCode code, int amount);
  // Returns every slot of the battle list to the pool, first to last, and empties the list.
  void SlotClear();
  // Lays every artifact the run owns (the battle's currentInventory) into play, in order.
  void PutArtifactsIntoPlay();

  // Fires the trigger points below at the battle's moments; the run's artifacts go into play at
  // its set-up and leave with the board.
  void ListenTo(StageManager& stage, StatusManager& status, TokenManager& tokens);

  // The trigger points. Each fires, per slot in list order, the codes that react to it.
  void ActivateAllArtifactWhenBattleStart();
  void ActivateAllArtifactWhenBattleEnd();
  void ActivateAllArtifactWhenTurnEnd();
  void ActivateAllArtifactWhenCardUse(TetrisCardData::SpecialType usedCardType);
  void ActivateAllArtifactWhenSkillUse();
  void ActivateAllArtifactWhenTakeDamage();
  void ActivateAllArtifactWhenEnemyKill();

  // Whether the battle list holds an artifact of `code`; the first such slot fires before the
  // answer. Ask exactly at the moment the rule applies, and only then: asking is firing.
  bool ReturnIsSpecificArtiExist(ArtifactCode code) override;

  // The player's maximum hp from the level's base value `hp` (5 x level + 10): each artifact the
  // run owns applied in inventory order (clover +15 % of the running value rounded up, goldArmour +17),
  // then the run's maxHpAdder and the base power-up's initialHp.
  int SetStatusHpByArtifact(int hp) const override;

  // Fits the battle's slots into the bar's area however many the run owns: one row while they
  // fit at full size, else the number of rows (and the shrink) that keeps them largest.
  void LayOutArtifactBar();

  // Lays the bar out again when the battle's list changed size.
  void Update() override;

 private:
  // Fires every slot whose code is one of `codes`.
  void FireEach(std::initializer_list<ArtifactCode> codes);

  size_t laidOutCount = 0;  // slots in the bar when it was last laid out
};

}  // namespace mino
