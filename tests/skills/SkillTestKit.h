#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "battle/FieldTestKit.h"
#include "battle/HandSlotScript.h"
#include "battle/HandStaticSlotScript.h"
#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "engine/Scene.h"
#include "skills/SkillManager.h"
#include "skills/SkillSlotScript.h"
#include "text/TextAlarmScript.h"
#include "run/TokenInfoPanelScript.h"
#include "text/UpperAlertMesseage.h"

namespace mino::skilltest {

using Code = SkillDataClass::SkillCode;
using TokenType = TokenDataClass::TokenType;
using BadState = TokenDataClass::BadState;
using MinoRotation = TetrisCardData::MinoRotation;

// A battle of floor 1 against alice started with the given skills through the launcher's kit,
// brought to the point where the player may act, its first spawns landed and the field emptied,
// with mana to spare so a test sets the exact amount it needs.
class SkillBattle : public fieldtest::FieldBattle {
 public:
  explicit SkillBattle(std::vector<Code> skills, uint64_t seed = 7)
      : FieldBattle(VsCharacter::alice, 1, seed, {.skills = std::move(skills)}) {
    status().setMp(40);
  }

  TetrisCardManager& cards() { return *hub().tetrisCardManager; }
  SkillManager& skills() { return *hub().skillManager; }

  SkillSlotScript* Skill(size_t i) { return skills().currentSkillSlotList.at(i); }

  // A token of `kind` with `power` and `turns` on slot `index`, placed as the field places them.
  TokenScript* Place(int index, TokenType kind, int power = 5, int turns = 5) {
    return FieldBattle::Place(index, kind, power, turns);
  }
  Vec2 SlotPos(int index) { return Harness::WorldOf(&slot(index)->node()); }

  // The card at hand position `position`, or null.
  TetrisCardScript* HandCard(size_t position) {
    return cards().CardInHand(position);
  }
  TetrisCardScript* SetCard(size_t position, int power, MinoRotation rotation = MinoRotation::rotate0) {
    TetrisCardScript* card = HandCard(position);
    TetrisCardDataStruct d = card->currentCardData();
    d.minoPower = power;
    d.minoRotation = rotation;
    card->setCurrentCardData(d);
    return card;
  }

  // Owns an artifact and puts it into play for this battle, as the battle set-up does for the
  // run's owned ones (the maximum hp reads the owned list, the triggers the battle's).
  void Own(ArtifactDataClass::ArtifactCode code) {
    stage().currentInventory.InventoryList_Artifact.push_back({code, 0});
    FieldBattle::Own(code);
  }

  // A skill element placed in the next free slot for this battle, with `charges` left.
  SkillSlotScript* AddSkill(Code code, int charges) {
    auto* skill = skills().op->MakeFromPool<SkillSlotScript>();
    skill->node().SetParent(skills().skillSlots.at(skills().currentSkillSlotList.size()), false);
    skill->InitializeFromRaw(code, true);
    SkillDataStruct d = skill->currentSkillData();
    d.AmmoRemained = charges;
    skill->setCurrentSkillData(d);
    skills().currentSkillSlotList.push_back(skill);
    return skill;
  }

  // Moves the scene's random source on until its next uniform draw in [0, 1] lies in [lo, hi),
  // so that a rule's chance comes out the way a test needs.
  void NextDrawIn(float lo, float hi) {
    Random& r = h.scene().random;
    for (;;) {
      const uint64_t state = r.state();
      const float v = r.value();
      if (v >= lo && v < hi) {
        r.setState(state);
        return;
      }
    }
  }

  // Plays the leftmost hand card as a plain O piece of power 1 with `special` over field slot
  // `index`, held long enough and released: the card's reaction runs, then the turn goes on.
  void PlayCardOver(int index, TetrisCardData::SpecialType special) {
    TetrisCardScript* card = HandCard(0);
    TetrisCardDataStruct d = card->currentCardData();
    d.minoType = TetrisCardData::MinoType::O;
    d.minoRotation = MinoRotation::rotate0;
    d.minoPower = 1;
    d.special = special;
    card->setCurrentCardData(d);
    h.Press(Harness::WorldOf(&card->node()));
    h.DragTo(SlotPos(index), 6);
    h.Step(34);
    h.Release();
  }

  // Until the player may act again with nothing in flight.
  void WaitForNextTurn() {
    h.RunUntil([this] { return stage().interactiveState() == InteractiveState::interactable && stage().allFragCounter == 0; },
               60 * 20, "the next turn");
  }

  // Whether a floating text reading `text` is on screen.
  bool FloatingText(std::string_view text) {
    for (ObjectPooledScript* m : hub().textAlarmOp->enabledList)
      if (auto* t = m->Get<TextAlarmScript>(); t && t->textViewer && t->textViewer->text() == text) return true;
    return false;
  }
  size_t Flashes() { return hub().skillEffectOp->enabledList.size(); }
  size_t ManaFragments() { return hub().manaFragmentOp->enabledList.size(); }

  std::string AlarmText() {
    const Node* viewer = stage().systemAlarmTextViewer;
    return viewer && viewer->labelIf() ? viewer->labelIf()->text() : std::string();
  }
};

}  // namespace mino::skilltest
