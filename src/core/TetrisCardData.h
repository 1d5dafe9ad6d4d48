#pragma once
#include <cstdint>
#include <string>

#include "core/Catalogue.h"
#include "core/EnumNames.h"

namespace mino {

class HandSlotScript;

// Holder of the mino and card enumerations. Carries no data and no behaviour.
// The numbers are stored in saves as they stand: never renumber.
struct TetrisCardData {
  // The seven tetromino shapes. Not alphabetical: L comes before J.
  enum class MinoType : int32_t { I = 0, Z = 1, S = 2, L = 3, J = 4, T = 5, O = 6 };

  // Quarter turns of a card's piece: value x 90 degrees; a value outside 1-3 counts as 0 degrees.
  enum class MinoRotation : int32_t { rotate0 = 0, rotate90 = 1, rotate180 = 2, rotate270 = 3 };

  // A card's special property; every card also deals its power to each covered enemy.
  enum class SpecialType : int32_t {
    normal = 0,      // plain attack
    doubleMana = 1,  // one extra mana for each enemy it kills
    fireStrike = 2,  // gives BadState::fire
    iceStrike = 3,   // gives BadState::ice
    elecStrike = 4,  // gives BadState::elec
    knockBack = 5,   // pushes the enemy's countdown back by one turn
    dexternity = 6,  // not affected by traps
    smash = 7,       // 33% chance of double damage
    guardCrash = 8,  // no effect beyond the plain attack
    divine = 9,      // potions it uses heal 35% more
    protect = 10,    // gains armour when it hits
    heal = 11,       // restores hp when it hits
  };
};

MINO_ENUM_NAMES(TetrisCardData::MinoType, "MinoType",
                {{TetrisCardData::MinoType::I, "I"},
                 {TetrisCardData::MinoType::Z, "Z"},
                 {TetrisCardData::MinoType::S, "S"},
                 {TetrisCardData::MinoType::L, "L"},
                 {TetrisCardData::MinoType::J, "J"},
                 {TetrisCardData::MinoType::T, "T"},
                 {TetrisCardData::MinoType::O, "O"}});

MINO_ENUM_NAMES(TetrisCardData::MinoRotation, "MinoRotation",
                {{TetrisCardData::MinoRotation::rotate0, "rotate0"},
                 {TetrisCardData::MinoRotation::rotate90, "rotate90"},
                 {TetrisCardData::MinoRotation::rotate180, "rotate180"},
                 {TetrisCardData::MinoRotation::rotate270, "rotate270"}});

MINO_ENUM_NAMES(TetrisCardData::SpecialType, "SpecialType",
                {{TetrisCardData::SpecialType::normal, "normal"},
                 {TetrisCardData::SpecialType::doubleMana, "doubleMana"},
                 {TetrisCardData::SpecialType::fireStrike, "fireStrike"},
                 {TetrisCardData::SpecialType::iceStrike, "iceStrike"},
                 {TetrisCardData::SpecialType::elecStrike, "elecStrike"},
                 {TetrisCardData::SpecialType::knockBack, "knockBack"},
                 {TetrisCardData::SpecialType::dexternity, "dexternity"},
                 {TetrisCardData::SpecialType::smash, "smash"},
                 {TetrisCardData::SpecialType::guardCrash, "guardCrash"},
                 {TetrisCardData::SpecialType::divine, "divine"},
                 {TetrisCardData::SpecialType::protect, "protect"},
                 {TetrisCardData::SpecialType::heal, "heal"}});

// One card. A value: every element and list holds its own copy.
struct TetrisCardDataStruct {
  TetrisCardData::MinoType minoType{};
  TetrisCardData::MinoRotation minoRotation{};
  int minoPower = 0;             // damage dealt to each covered token
  int minoCoolTimeRemained = 0;  // turns left on the cooling list before it can be drawn again
  TetrisCardData::SpecialType special{};
  int minoPowerUp = 0;  // the inventory kind's bonus, shown as "+N"; 0 for dealt cards
  HandSlotScript* positionHandSlot = nullptr;  // the hand slot it sits in (non-owning); none outside the hand
  int howManyOnInventory = 0;                  // copies of this kind in the inventory, shown as "xN"

  bool operator==(const TetrisCardDataStruct&) const = default;
};

// The picture of a mino shape on cards: `sprite` is an icon name (assets/content/icons.json).
struct MinoSprite {
  std::string sprite;
  TetrisCardData::MinoType type{};

  bool operator==(const MinoSprite&) const = default;
};

// One card reward choice.
struct RewardCardStruct {
  TetrisCardData::SpecialType _type{};
  int powerUp = 0;

  bool operator==(const RewardCardStruct&) const = default;
};

// One row of the card-special catalogue (TetrisCardManager.cardSpecialDict).
// `specialDetail` is the card detail text with the slot `{power}` where the hand shows
// the card's power and one blank ("7 "); elsewhere the slot is left empty.
struct CardSpecialDictStruct {
  std::string specialName;
  std::string specialSprite;  // icon name
  TetrisCardData::SpecialType specialType{};  // key
  std::string specialDetail;
  int specialRank = 0;  // reward rarity: rewards offer rank 1; 0 is never offered

  bool operator==(const CardSpecialDictStruct&) const = default;
};

using CardSpecialCatalogue =
    Catalogue<CardSpecialDictStruct, &CardSpecialDictStruct::specialType, &CardSpecialDictStruct::specialRank>;

}  // namespace mino
