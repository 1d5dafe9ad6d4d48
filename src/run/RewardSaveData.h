#pragma once
#include <array>

#include "core/ArtifactDataClass.h"
#include "core/SkillDataClass.h"
#include "core/TetrisCardData.h"

namespace mino {

// The three prepared choices of each reward kind for the current floor; saved with the run so
// that continuing offers the same choices. Each list always holds exactly three entries. An
// entry that repeats one at a lower index stands for "nothing more to offer" (draws are
// otherwise distinct): the page leaves its place empty.
struct RewardSaveData {
  static constexpr int choiceCount = 3;

  std::array<RewardCardStruct, choiceCount> cardList{};
  std::array<SkillDataClass::SkillCode, choiceCount> skillList{};
  std::array<ArtifactDataClass::ArtifactCode, choiceCount> artiList{};

  bool operator==(const RewardSaveData&) const = default;
};

}  // namespace mino
