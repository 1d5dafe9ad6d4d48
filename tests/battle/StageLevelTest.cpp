#include <gtest/gtest.h>

#include "battle/StageManager.h"

namespace mino {
namespace {

struct StageLvCase {
  int floor;
  float magnitute;
  float expected;
};

TEST(StageLevel, ReturnStageLvGrowsFasterThanTheFloor) {
  const StageLvCase cases[] = {
      {1, 1, 1.15f}, {2, 1, 2.4f}, {10, 1, 16.f},  // the opponents' maps
      {5, 2, 8.f},                                 // a steeper map: (2 x 0.25 x 1 + 1.1) x 5
      {3, 0, 3.3f},                                // no growth factor: 1.1 a floor
      {0, 1, 0.f},
  };
  for (const StageLvCase& c : cases)
    EXPECT_NEAR(StageManager::ReturnStageLv(c.floor, c.magnitute), c.expected, 1e-5f)
        << "floor " << c.floor << ", magnitute " << c.magnitute;
}

}  // namespace
}  // namespace mino
