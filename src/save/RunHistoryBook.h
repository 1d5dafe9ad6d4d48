#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/SaveStore.h"
#include "engine/Services.h"
#include "save/RunHistoryEntry.h"

namespace mino {

// The run history as the screens read it: the kept runs, newest first, and what they add up to.
class RunHistoryBook {
 public:
  // One opponent's line (the endless climb first, then alice ... ellie).
  struct OpponentLine {
    int played = 0, won = 0, bestFloor = 0, bestScore = 0;
  };
  // A card special, skill or artifact taken: in how many runs, and how many of those were won.
  struct Taken {
    std::string name;  // the code's name
    int runs = 0, won = 0;
  };
  struct Statistics {
    std::array<OpponentLine, 6> opponents{};  // by VsCharacter value
    double playSeconds = 0;
    int runs = 0;
    std::vector<Taken> cards, skills, artifacts;  // most taken first, at most `topTaken` each
    std::vector<RunHistoryEntry> lastRuns;        // the floors chart's runs, oldest first
  };
  static constexpr int topTaken = 3;
  static constexpr int chartedRuns = 50;

  // Every row that decodes, newest first; a row that does not is kept aside and left out.
  static std::vector<RunHistoryEntry> Load(SaveStore& store);
  static Statistics Count(const std::vector<RunHistoryEntry>& newestFirst);
  // The runs of the day's challenge on `date`.
  static bool TriedDaily(const std::vector<RunHistoryEntry>& entries, const std::string& date);
};

}  // namespace mino
