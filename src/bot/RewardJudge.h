#pragma once

#include "core/ArtifactDataClass.h"
#include "core/SkillDataClass.h"
#include "core/TetrisCardData.h"

namespace mino {

// What a reward is worth to the bot, on one scale for the three kinds, so that a reward page
// takes the best of its three and a delete page throws away the least. Rough play values: what
// hits or shields every turn beats what needs a rare card special to do anything.
class RewardJudge {
 public:
  static int CardWorth(const TetrisCardDataStruct& card);
  static int SkillWorth(SkillDataClass::SkillCode code);
  static int ArtifactWorth(ArtifactDataClass::ArtifactCode code);
};

}  // namespace mino
