#include "bot/RewardJudge.h"

namespace mino {

int RewardJudge::CardWorth(const TetrisCardDataStruct& card) {
  // One card of seven in the bag: its power bonus counts, its special a little.
  return card.minoPowerUp * 2 + (card.special == TetrisCardData::SpecialType::normal ? 0 : 1);
}

int RewardJudge::SkillWorth(SkillDataClass::SkillCode code) {
  using Code = SkillDataClass::SkillCode;
  switch (code) {
    case Code::shooting3: return 8;
    case Code::allPowerUp:
    case Code::bigArmour:
    case Code::assassinate: return 7;
    case Code::shooting2:
    case Code::powerUp:
    case Code::smallArmour:
    case Code::doublePush: return 6;
    case Code::shooting1:
    case Code::rotate:
    case Code::antiRotate: return 5;
    case Code::smallPush:
    case Code::refresh:
    case Code::chaos: return 4;
    case Code::trapBreak: return 2;
    case Code::superPowerUp: break;
  }
  return 0;
}

int RewardJudge::ArtifactWorth(ArtifactDataClass::ArtifactCode code) {
  using A = ArtifactDataClass::ArtifactCode;
  switch (code) {
    case A::berserk: return 10;
    case A::howlingTotem: return 9;
    case A::roundshield: return 8;
    case A::hoof:
    case A::counterShield:
    case A::burningSkull:
    case A::frozenScale:
    case A::thunderForge:
    case A::goldShield:
    case A::goldArmour:
    case A::rare_alice: return 7;
    case A::basicAttackHorn:  // most of a bag is plain cards
    case A::brilliant:
    case A::bloodShield:
    case A::clover:
    case A::heart: return 6;
    case A::luckyShield:
    case A::crystalEmblem:
    case A::thread:
    case A::moonArrow:
    case A::goldenCrown:
    case A::present:
    case A::evasionWing:
    case A::expPlus: return 5;
    case A::drunken: return 4;
    case A::bloodAmulet:
    case A::chain:
    case A::wing:
    case A::libra:
    case A::recycleCircle:
    case A::potionBelt: return 3;
    case A::web:
    case A::armory: return 2;
    default: return 1;  // the ones that wait on a card special or a status, and the inert ones
  }
}

}  // namespace mino
