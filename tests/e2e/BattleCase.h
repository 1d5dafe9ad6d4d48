#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "battle/StageManager.h"
#include "core/EnumNames.h"

namespace mino {

// One seeded battle to play through: the seed of the scene and of its player, the floor and the
// opponent.
struct BattleCase {
  uint32_t seed;
  int floor;
  VsCharacter vs;
};

// A case's test name: "<opponent>_floor<floor>_seed<seed>".
inline std::string BattleCaseName(const ::testing::TestParamInfo<BattleCase>& info) {
  return std::string(NameOf(info.param.vs)) + "_floor" + std::to_string(info.param.floor) + "_seed" +
         std::to_string(info.param.seed);
}

// A battle played to its end leaves no fragment in flight: every fragment counter is back at zero.
inline void ExpectNoFragmentInFlight(const StageManager& stage) {
  EXPECT_EQ(stage.allFragCounter, 0);
  EXPECT_EQ(stage.cardEffectFragCounter, 0);
  EXPECT_EQ(stage.cardDrawFragCounter, 0);
}

}  // namespace mino
