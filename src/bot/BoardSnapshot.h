#pragma once
#include <array>
#include <vector>

#include "core/SkillDataClass.h"
#include "core/TetrisCardData.h"
#include "core/TokenDataClass.h"

namespace mino {

class Node;
class SkillSlotScript;
class TetrisCardScript;
class TokenScript;
class TotalManager;

// What the bot sees of a battle at one moment: the field's tokens by slot, the hand, the skills
// and the player's numbers. The bot weighs its moves on this copy and acts on the scene elements
// it keeps pointers to.
struct BoardSnapshot {
  static constexpr int side = 4;  // the field is side x side slots, numbered row by row from the top left
  static constexpr int slots = side * side;

  struct Token {
    TokenDataClass::TokenClass cls{};
    TokenDataClass::TokenType kind{};
    TokenDataClass::BadState status{};
    int power = 0;
    int turns = 0;  // turns left on its countdown: at 1 it acts when this turn ends
    bool shield = false;
    bool boss = false;
    TokenScript* element = nullptr;
  };
  struct Card {
    TetrisCardDataStruct data;
    TetrisCardScript* element = nullptr;
  };
  struct Skill {
    SkillDataStruct data;
    SkillDataClass::TargetType target{};
    SkillSlotScript* element = nullptr;
  };

  std::array<Token, slots> field{};  // element is null on a free slot
  std::vector<Card> hand;            // left to right
  size_t handCapacity = 0;           // the hand's positions
  std::vector<Skill> skills;         // slot order
  int hp = 0, maxHp = 0, mp = 0, ap = 0, lv = 1;

  static BoardSnapshot Of(const TotalManager& hub);

  bool HasToken(int slot) const { return field[static_cast<size_t>(slot)].element != nullptr; }
  bool IsMonster(int slot) const {
    return HasToken(slot) && field[static_cast<size_t>(slot)].cls == TokenDataClass::TokenClass::monster;
  }
  // A skill whose gate would let it through now: charges left, no cooldown, mana enough.
  bool CanUse(const Skill& skill) const {
    return skill.data.AmmoRemained >= 1 && skill.data.cooltiimeTurnRemained < 1 && skill.data.manaNeeded <= mp;
  }
};

}  // namespace mino
