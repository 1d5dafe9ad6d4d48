#pragma once
#include <cstdint>
#include <string>

#include "core/Catalogue.h"
#include "core/EnumNames.h"

namespace mino {

// Holder of the skill enumerations. Carries no data and no behaviour.
// The numbers are stored in saves as they stand: never renumber.
struct SkillDataClass {
  // The skills; behaviour with the skill effects.
  enum class SkillCode : int32_t {
    refresh = 0,        // replaces every card in the hand
    rotate = 1,         // turns one card 90 degrees clockwise
    powerUp = 2,        // raises one card's power by 50%
    assassinate = 3,    // removes one target
    allPowerUp = 4,     // raises every card's power by 15%
    antiRotate = 5,     // turns one card 90 degrees counter-clockwise
    trapBreak = 6,      // no effect; using it only pays its cost
    shooting1 = 7,      // the player's level as damage to one random enemy
    shooting2 = 8,      // as shooting1, twice
    shooting3 = 9,      // as shooting1, four times
    superPowerUp = 10,  // no effect; using it only pays its cost
    smallArmour = 11,   // gains 7 armour
    bigArmour = 12,     // gains 12 armour
    smallPush = 13,     // pushes one target back by 1 turn
    doublePush = 14,    // pushes one target back by 3 turns
    chaos = 15,         // a random status to one random enemy
  };

  // The character a skill belongs to (a catalogue column).
  enum class SkillCharacter : int32_t { Alice = 0 };

  // What a skill must be aimed at.
  enum class TargetType : int32_t {
    self = 0,        // no aiming; fires on the skill itself
    token = 1,       // a token on the field
    tetrisCard = 2,  // a card in the hand
  };
};

MINO_ENUM_NAMES(SkillDataClass::SkillCode, "SkillCode",
                {{SkillDataClass::SkillCode::refresh, "refresh"},
                 {SkillDataClass::SkillCode::rotate, "rotate"},
                 {SkillDataClass::SkillCode::powerUp, "powerUp"},
                 {SkillDataClass::SkillCode::assassinate, "assassinate"},
                 {SkillDataClass::SkillCode::allPowerUp, "allPowerUp"},
                 {SkillDataClass::SkillCode::antiRotate, "antiRotate"},
                 {SkillDataClass::SkillCode::trapBreak, "trapBreak"},
                 {SkillDataClass::SkillCode::shooting1, "shooting1"},
                 {SkillDataClass::SkillCode::shooting2, "shooting2"},
                 {SkillDataClass::SkillCode::shooting3, "shooting3"},
                 {SkillDataClass::SkillCode::superPowerUp, "superPowerUp"},
                 {SkillDataClass::SkillCode::smallArmour, "smallArmour"},
                 {SkillDataClass::SkillCode::bigArmour, "bigArmour"},
                 {SkillDataClass::SkillCode::smallPush, "smallPush"},
                 {SkillDataClass::SkillCode::doublePush, "doublePush"},
                 {SkillDataClass::SkillCode::chaos, "chaos"}});

MINO_ENUM_NAMES(SkillDataClass::SkillCharacter, "SkillCharacter", {{SkillDataClass::SkillCharacter::Alice, "Alice"}});

MINO_ENUM_NAMES(SkillDataClass::TargetType, "TargetType",
                {{SkillDataClass::TargetType::self, "self"},
                 {SkillDataClass::TargetType::token, "token"},
                 {SkillDataClass::TargetType::tetrisCard, "tetrisCard"}});

// The target type each skill's effect needs (the table of skill effects): a code that changes a card
// needs a card, one that acts on a chosen token needs a token, the rest (random targets, none)
// are used by a tap on themselves. The loader holds the catalogue to this.
constexpr SkillDataClass::TargetType RequiredTargetType(SkillDataClass::SkillCode code) {
  using C = SkillDataClass::SkillCode;
  using T = SkillDataClass::TargetType;
  switch (code) {
    case C::rotate:
    case C::powerUp:
    case C::antiRotate:
      return T::tetrisCard;
    case C::assassinate:
    case C::smallPush:
    case C::doublePush:
      return T::token;
    case C::refresh:
    case C::allPowerUp:
    case C::trapBreak:
    case C::shooting1:
    case C::shooting2:
    case C::shooting3:
    case C::superPowerUp:
    case C::smallArmour:
    case C::bigArmour:
    case C::chaos:
      return T::self;
  }
  return T::self;  // unlisted values never occur
}

// One owned skill in play.
struct SkillDataStruct {
  SkillDataClass::SkillCode skillCode{};
  int cooltiimeTurnRemained = 0;  // turns until it may be used again (0 = ready)
  int manaNeeded = 0;             // mana cost, copied from the catalogue
  int cooltimeNeeded = 0;         // cooldown after use, copied from the catalogue
  int AmmoRemained = 0;           // uses left in this battle, from the catalogue

  bool operator==(const SkillDataStruct&) const = default;
};

// One row of the skill catalogue (SkillManager.skillRawDict).
// `skillDetail` is the whole skill detail text (name line included).
struct SkillDictStruct {
  std::string skillName;
  std::string skillDetail;
  std::string skillSprite;  // icon name
  int skillMana = 0;        // mana cost
  int skillCooltime = 0;    // cooldown turns
  int skillAmmo = 0;        // uses per battle
  int skillRank = 0;        // reward rarity: rewards offer rank 1; 0 is never offered
  SkillDataClass::SkillCharacter skillCharacter{};
  SkillDataClass::SkillCode skillCode{};  // key
  SkillDataClass::TargetType targetType{};

  bool operator==(const SkillDictStruct&) const = default;
};

using SkillCatalogue = Catalogue<SkillDictStruct, &SkillDictStruct::skillCode, &SkillDictStruct::skillRank>;

}  // namespace mino
