#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "artifacts/ArtifactManager.h"
#include "battle/StageManager.h"
#include "core/EnumNames.h"
#include "core/TotalManager.h"
#include "e2e/BattleCase.h"
#include "e2e/ScriptedPlayer.h"
#include "scene/BattleLauncher.h"
#include "support/Harness.h"

namespace mino {
namespace {

using A = ArtifactDataClass::ArtifactCode;

constexpr int kBattleFrameLimit = 60 * 60 * 12;

// Six artifacts drawn (without repeats) from every code, by the case's own seeded source.
std::vector<A> RandomKit(uint32_t seed) {
  std::vector<A> all;
  for (const auto& e : Enumerators<A>()) all.push_back(e.value);
  std::mt19937 draw(seed);
  std::shuffle(all.begin(), all.end(), draw);
  all.resize(6);
  return all;
}

class ArtifactKitBattle : public ::testing::TestWithParam<BattleCase> {};

// A battle with a random kit of artifacts ends, won or lost, with no fragment left in flight.
TEST_P(ArtifactKitBattle, EndsWithEveryFragmentCounterAtZero) {
  const BattleCase c = GetParam();
  Harness h(c.seed);
  ScriptedPlayer player(h, c.seed);
  BattleLauncher::Kit kit;
  kit.artifacts = RandomKit(c.seed);
  BattleLauncher::StartBattle(h.hub(), c.floor, c.vs, kit);
  const ScriptedPlayer::Outcome outcome = player.PlayBattle(kBattleFrameLimit);

  ASSERT_NE(outcome, ScriptedPlayer::Outcome::unfinished) << player.stallReport;
  EXPECT_EQ(player.brokenInvariant, "");
  ExpectNoFragmentInFlight(*h.hub().stageManager);
}

std::vector<BattleCase> KitCases() {
  std::vector<BattleCase> cases;
  for (uint32_t seed = 1; seed <= 12; ++seed) cases.push_back({seed, 1 + static_cast<int>(seed % 3) * 2, VsCharacter::infi});
  // A last boss with the round shield possibly among the kit.
  for (uint32_t seed = 1; seed <= 2; ++seed) cases.push_back({seed, 13, VsCharacter::alice});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Seeded, ArtifactKitBattle, ::testing::ValuesIn(KitCases()), BattleCaseName);

}  // namespace
}  // namespace mino
