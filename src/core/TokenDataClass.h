#pragma once
#include <cstdint>
#include <string>

#include "core/Catalogue.h"
#include "core/EnumNames.h"

namespace mino {

class FieldSlotScript;  // a slot of the battle field; built with the battle

// Holder of the token enumerations. Carries no data and no behaviour.
// The numbers are stored in saves as they stand: never renumber.
struct TokenDataClass {
  // The broad class of a token; which class a type has is a catalogue column.
  enum class TokenClass : int32_t {
    monster = 0,  // an enemy: kills, multi-kills, field clears, enemy-targeted effects
    item = 1,     // a non-enemy item token (the potion)
    obj = 2,      // a non-enemy object token (the trap)
  };

  // Concrete token kinds, sparse and grouped by thousands.
  enum class TokenType : int32_t {
    skeleton = 10001,
    golem = 10002,        // always starts with a shield
    slime = 10003,        // strips one armour from the player on each of its turns
    necromancer = 10004,
    beast = 10005,
    ghost = 10006,        // immune to statuses
    potion = 20001,       // heals when hit
    trap = 30001,         // harms when hit
    boss_alice = 40001,   // last bosses: 40001-40005
    boss_betty = 40002,
    boss_carrol = 40003,
    boss_dorothy = 40004,
    boss_ellie = 40005,
  };

  // The single status a token can carry.
  enum class BadState : int32_t {
    empty = 0,  // no status
    fire = 1,   // burn: loses power every turn
    ice = 2,    // frozen: the player gains one armour every turn it lives
    elec = 3,   // shocked: each turn a chance that its countdown does not advance
  };
};

MINO_ENUM_NAMES(TokenDataClass::TokenClass, "TokenClass",
                {{TokenDataClass::TokenClass::monster, "monster"},
                 {TokenDataClass::TokenClass::item, "item"},
                 {TokenDataClass::TokenClass::obj, "obj"}});

MINO_ENUM_NAMES(TokenDataClass::TokenType, "TokenType",
                {{TokenDataClass::TokenType::skeleton, "skeleton"},
                 {TokenDataClass::TokenType::golem, "golem"},
                 {TokenDataClass::TokenType::slime, "slime"},
                 {TokenDataClass::TokenType::necromancer, "necromancer"},
                 {TokenDataClass::TokenType::beast, "beast"},
                 {TokenDataClass::TokenType::ghost, "ghost"},
                 {TokenDataClass::TokenType::potion, "potion"},
                 {TokenDataClass::TokenType::trap, "trap"},
                 {TokenDataClass::TokenType::boss_alice, "boss_alice"},
                 {TokenDataClass::TokenType::boss_betty, "boss_betty"},
                 {TokenDataClass::TokenType::boss_carrol, "boss_carrol"},
                 {TokenDataClass::TokenType::boss_dorothy, "boss_dorothy"},
                 {TokenDataClass::TokenType::boss_ellie, "boss_ellie"}});

MINO_ENUM_NAMES(TokenDataClass::BadState, "BadState",
                {{TokenDataClass::BadState::empty, "empty"},
                 {TokenDataClass::BadState::fire, "fire"},
                 {TokenDataClass::BadState::ice, "ice"},
                 {TokenDataClass::BadState::elec, "elec"}});

// A token is a boss exactly when its type lies in 40001-40005.
constexpr bool IsBoss(TokenDataClass::TokenType type) {
  const auto v = static_cast<int32_t>(type);
  return v >= static_cast<int32_t>(TokenDataClass::TokenType::boss_alice) &&
         v <= static_cast<int32_t>(TokenDataClass::TokenType::boss_ellie);
}

// One token on the field. A value: the token element holds its own copy.
struct TokenDataStruct {
  int tokenPower = 0;                       // lowered by hits; a monster at 0 or below dies
  FieldSlotScript* positionSlot = nullptr;  // the slot it stands on (non-owning)
  int remainedTurn = 0;                     // turns left on its countdown
  TokenDataClass::TokenType tokenType{};
  TokenDataClass::BadState tokenBadStatus{};

  bool operator==(const TokenDataStruct&) const = default;
};

// One row of the token catalogue (TokenManager.tokenRawDict).
// `tokenDetail` is the detail text text with the slots `{turn}` (remainedTurn) and
// `{power}` (tokenPower) where the numbers go; the status and shield suffixes are not in it.
struct TokenDictStruct {
  std::string tokenName;
  std::string tokenDetail;
  TokenDataClass::TokenClass tokenClass{};
  TokenDataClass::TokenType tokenType{};  // key
  std::string tokenSprite;                // icon name
  float powerMultiplier = 0;  // spawned power = max(1, truncate(powerMultiplier x level))
  int baseTurn = 0;           // starting countdown (one less against ellie)

  bool operator==(const TokenDictStruct&) const = default;
};

using TokenCatalogue = Catalogue<TokenDictStruct, &TokenDictStruct::tokenType>;

}  // namespace mino
