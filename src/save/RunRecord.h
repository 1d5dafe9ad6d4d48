#pragma once
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "run/LocalSaveData.h"

namespace mino {

// The stored form of the saved run. Decoding checks the record as a whole before any of it
// reaches the game: a record that fails is one that must be kept aside, never half-applied.
class RunRecord {
 public:
  static constexpr int maxSkills = 6;  // skill slots of a run
  // Far past any run's level, and far enough below the int's end that levelling up and the
  // experience each level needs stay in range.
  static constexpr int maxLevel = 1'000'000;
  // Far past any run's maximum hp, its change by bosses, the power-ups' gains and the counters,
  // and far enough below the int's end that a few of them summed stay in range.
  static constexpr int maxAmount = 100'000'000;
  // Far past any endless climb, and low enough that the reward bonuses grown from it stay in range.
  static constexpr int maxFloor = 1'000'000;

  static nlohmann::json Encode(const LocalSaveData& run);
  // The run, or nothing with `fault` saying why it was refused (for the set-aside entry).
  static std::optional<LocalSaveData> Decode(const nlohmann::json& stored, std::string& fault);

 private:
  // The rules a decoded run must keep; the first one broken, or empty.
  static std::string FirstBrokenRule(const LocalSaveData& run);
};

}  // namespace mino
