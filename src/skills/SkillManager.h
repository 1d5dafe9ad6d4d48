#pragma once
#include <string_view>
#include <vector>

#include "core/SkillDataClass.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Vec.h"

namespace mino {

class StageManager;

class Node;
class ObjectPooler;
class SkillSlotScript;
class TetrisCardScript;
class TokenScript;

// The player's skills in battle: the skill catalogue, the six slots of the skills row, the
// skill elements placed for the current battle, the hold-and-aim flow (press a skill, hold,
// release over its target), the gate of charges, cooldown and mana, every skill's effect and
// its payment. Skills act at once and never end the turn.
class SkillManager : public Behaviour {
 public:
  using SkillCode = SkillDataClass::SkillCode;
  using TargetType = SkillDataClass::TargetType;

  // Below this hold, in seconds, a release on a self-targeted skill uses it.
  static constexpr float selfClickTime = 0.4f;
  // The hint line shown while a card or token skill is held in a tutorial battle.
  static constexpr std::string_view aimHint = "스킬 아이콘을 누른상태로\n스킬의 대상을 선택하세요.";
  // The hint line when a self skill is released after a hold: it is used by a tap.
  static constexpr std::string_view selfTapHint = "탭하여 사용합니다.";
  // The hint line when assassinate is released on a boss: a boss cannot be removed.
  static constexpr std::string_view bossRefusedHint = "보스는 파괴할 수 없습니다.";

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

  // An on-field skill element was pressed: holds it and lifts it with its possible targets.
  void OnClickSkillSlot(SkillSlotScript* skill);
  // On release: uses the skill on every target under the pointer.
  void CheckIsSKillActivateProperTarget(SkillSlotScript* skill);
  // The use: the gate, then the effect on `target` (a card's, a token's or the skill's own
  // scene element) and the payment.
  void ActivateSkillEffect(SkillSlotScript* skill, Node* target);

  // Counts one turn down on every placed skill's cooldown, in slot order.
  void ReduceOneTurnSkills();
  // Takes every placed skill element back, first to last, and empties the list.
  void SkillSlotClear();
  // Places the run's owned skills into the battle's slots, left to right (more owned skills
  // than slots stay out of play).
  void PutSkillsIntoPlay();
  // Follows the battle: skills go into play at its set-up, tick each turn, leave with the board.
  void ListenTo(StageManager& stage);

  void Update() override;

 private:
  // The gate: charges, then cooldown, then mana; a refusal shows its system alarm.
  bool PassesGate(const SkillDataStruct& data) const;
  // The effect of the skill's code; false when the use ends without payment.
  bool RunEffect(SkillCode code, Node* target);
  void PaySkill(SkillSlotScript* skill);

  // Effects.
  void Refresh();
  void Rotate(TetrisCardScript* card, bool clockwise);
  void PowerUp(TetrisCardScript* card);
  void AllPowerUp();
  bool Assassinate(TokenScript* token);
  bool TrapBreak();
  bool Shooting(int shots);
  void GainArmour(int amount);
  void Push(TokenScript* token, int turns);
  bool Chaos();

  TargetType TargetTypeOf(const SkillSlotScript* skill) const;
  // Holds or lets go of clickingSkill, and tells the cursor what it aims at.
  void SetHoldingSkill(bool held);
  // Strictly inside the element's rectangle (the press test's rectangle), never while the
  // tutorial's screen blocker is shown.
  bool IsPointerInside(const Node* element) const;
  void FlashAt(Vec3 position) const;
  void FloatText(std::string_view text, Vec3 position, Color color) const;
};

}  // namespace mino
