#pragma once
#include <cstdint>
#include <iterator>
#include <string>

#include "core/Catalogue.h"
#include "core/EnumNames.h"

namespace mino {

// Holder of the artifact codes. Carries no data and no behaviour.
// The numbers are stored in saves as they stand: never renumber.
struct ArtifactDataClass {
  // The 50 artifacts, 0 to 49 in this order.
  // chaosOrb, stella, rainbowStone, jumpMaster and rare_betty ... rare_fionna have no effect
  // and no detail text.
  enum class ArtifactCode : int32_t {
    hoof = 0,
    luckyShield = 1,
    heart = 2,
    basicAttackHorn = 3,
    howlingTotem = 4,
    clover = 5,
    frostElemental = 6,
    amberElemental = 7,
    sparkElemental = 8,
    counterShield = 9,
    thread = 10,
    burningSkull = 11,
    frozenScale = 12,
    thunderForge = 13,
    potionBelt = 14,
    moonArrow = 15,
    chain = 16,
    crystalEmblem = 17,
    libra = 18,
    wing = 19,
    goldenCrown = 20,
    goldShield = 21,
    goldArmour = 22,
    drunken = 23,
    present = 24,
    web = 25,
    bloodShield = 26,
    chaosOrb = 27,
    stella = 28,
    bloodAmulet = 29,
    roundshield = 30,
    shieldCharge = 31,
    recycleCircle = 32,
    rainbowStone = 33,
    machete = 34,
    jumpMaster = 35,
    bruteRage = 36,
    brilliant = 37,
    rare_alice = 38,
    rare_betty = 39,
    rare_carol = 40,
    rare_dorothy = 41,
    rare_ellie = 42,
    rare_fionna = 43,
    berserk = 44,
    evasionWing = 45,
    expPlus = 46,
    monkeyFoot = 47,
    armory = 48,
    elementaler = 49,
  };
};

MINO_ENUM_NAMES(ArtifactDataClass::ArtifactCode, "ArtifactCode",
                {{ArtifactDataClass::ArtifactCode::hoof, "hoof"},
                 {ArtifactDataClass::ArtifactCode::luckyShield, "luckyShield"},
                 {ArtifactDataClass::ArtifactCode::heart, "heart"},
                 {ArtifactDataClass::ArtifactCode::basicAttackHorn, "basicAttackHorn"},
                 {ArtifactDataClass::ArtifactCode::howlingTotem, "howlingTotem"},
                 {ArtifactDataClass::ArtifactCode::clover, "clover"},
                 {ArtifactDataClass::ArtifactCode::frostElemental, "frostElemental"},
                 {ArtifactDataClass::ArtifactCode::amberElemental, "amberElemental"},
                 {ArtifactDataClass::ArtifactCode::sparkElemental, "sparkElemental"},
                 {ArtifactDataClass::ArtifactCode::counterShield, "counterShield"},
                 {ArtifactDataClass::ArtifactCode::thread, "thread"},
                 {ArtifactDataClass::ArtifactCode::burningSkull, "burningSkull"},
                 {ArtifactDataClass::ArtifactCode::frozenScale, "frozenScale"},
                 {ArtifactDataClass::ArtifactCode::thunderForge, "thunderForge"},
                 {ArtifactDataClass::ArtifactCode::potionBelt, "potionBelt"},
                 {ArtifactDataClass::ArtifactCode::moonArrow, "moonArrow"},
                 {ArtifactDataClass::ArtifactCode::chain, "chain"},
                 {ArtifactDataClass::ArtifactCode::crystalEmblem, "crystalEmblem"},
                 {ArtifactDataClass::ArtifactCode::libra, "libra"},
                 {ArtifactDataClass::ArtifactCode::wing, "wing"},
                 {ArtifactDataClass::ArtifactCode::goldenCrown, "goldenCrown"},
                 {ArtifactDataClass::ArtifactCode::goldShield, "goldShield"},
                 {ArtifactDataClass::ArtifactCode::goldArmour, "goldArmour"},
                 {ArtifactDataClass::ArtifactCode::drunken, "drunken"},
                 {ArtifactDataClass::ArtifactCode::present, "present"},
                 {ArtifactDataClass::ArtifactCode::web, "web"},
                 {ArtifactDataClass::ArtifactCode::bloodShield, "bloodShield"},
                 {ArtifactDataClass::ArtifactCode::chaosOrb, "chaosOrb"},
                 {ArtifactDataClass::ArtifactCode::stella, "stella"},
                 {ArtifactDataClass::ArtifactCode::bloodAmulet, "bloodAmulet"},
                 {ArtifactDataClass::ArtifactCode::roundshield, "roundshield"},
                 {ArtifactDataClass::ArtifactCode::shieldCharge, "shieldCharge"},
                 {ArtifactDataClass::ArtifactCode::recycleCircle, "recycleCircle"},
                 {ArtifactDataClass::ArtifactCode::rainbowStone, "rainbowStone"},
                 {ArtifactDataClass::ArtifactCode::machete, "machete"},
                 {ArtifactDataClass::ArtifactCode::jumpMaster, "jumpMaster"},
                 {ArtifactDataClass::ArtifactCode::bruteRage, "bruteRage"},
                 {ArtifactDataClass::ArtifactCode::brilliant, "brilliant"},
                 {ArtifactDataClass::ArtifactCode::rare_alice, "rare_alice"},
                 {ArtifactDataClass::ArtifactCode::rare_betty, "rare_betty"},
                 {ArtifactDataClass::ArtifactCode::rare_carol, "rare_carol"},
                 {ArtifactDataClass::ArtifactCode::rare_dorothy, "rare_dorothy"},
                 {ArtifactDataClass::ArtifactCode::rare_ellie, "rare_ellie"},
                 {ArtifactDataClass::ArtifactCode::rare_fionna, "rare_fionna"},
                 {ArtifactDataClass::ArtifactCode::berserk, "berserk"},
                 {ArtifactDataClass::ArtifactCode::evasionWing, "evasionWing"},
                 {ArtifactDataClass::ArtifactCode::expPlus, "expPlus"},
                 {ArtifactDataClass::ArtifactCode::monkeyFoot, "monkeyFoot"},
                 {ArtifactDataClass::ArtifactCode::armory, "armory"},
                 {ArtifactDataClass::ArtifactCode::elementaler, "elementaler"}});
static_assert(std::size(EnumNames<ArtifactDataClass::ArtifactCode>::table) == 50);

// The nine artifacts with no effect anywhere and no detail text. Rewards never
// offer them: their catalogue rank is never the reward rank.
constexpr bool HasNoEffect(ArtifactDataClass::ArtifactCode code) {
  using A = ArtifactDataClass::ArtifactCode;
  switch (code) {
    case A::chaosOrb:
    case A::stella:
    case A::rainbowStone:
    case A::jumpMaster:
    case A::rare_betty:
    case A::rare_carol:
    case A::rare_dorothy:
    case A::rare_ellie:
    case A::rare_fionna:
      return true;
    default:
      return false;
  }
}

// One owned artifact in play.
struct ArtifactDataStruct {
  ArtifactDataClass::ArtifactCode artiCode{};
  int artiAmount = 0;  // a per-artifact counter (turns, uses), shown when the catalogue says so

  bool operator==(const ArtifactDataStruct&) const = default;
};

// One row of the artifact catalogue (ArtifactManager.artifactDict).
// `artiDetail` is the whole artifact detail text (name line included); empty for the
// nine artifacts without an effect.
struct ArtifactDictStruct {
  std::string artiName;
  std::string artiDetail;
  std::string artiSprite;  // icon name
  int artiRank = 0;        // reward rarity: rewards offer rank 1; 0 is never offered
  bool isUsingAmount = false;  // whether its counter (artiAmount) is shown while in play
  ArtifactDataClass::ArtifactCode artiCode{};  // key

  bool operator==(const ArtifactDictStruct&) const = default;
};

using ArtifactCatalogue = Catalogue<ArtifactDictStruct, &ArtifactDictStruct::artiCode, &ArtifactDictStruct::artiRank>;

}  // namespace mino
