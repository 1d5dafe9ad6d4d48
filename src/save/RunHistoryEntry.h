#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "core/InventoryStruct.h"

namespace mino {

// One run as the history keeps it: how it went, what it carried at the end, what ended it, and
// the player's hp, level and score as each floor was left.
struct RunHistoryEntry {
  enum class Result : int32_t { won, lost, abandoned };
  struct FloorMark {
    int floor = 0;
    int hp = 0;
    int lv = 0;
    int score = 0;
    bool operator==(const FloorMark&) const = default;
  };

  int64_t id = 0;           // the history row; 0 until kept
  std::string startedAt;    // local time, "YYYY-MM-DD HH:MM"
  std::string finishedAt;
  GameMode mode = GameMode::infinite;
  VsCharacter opponent = VsCharacter::infi;
  uint64_t seed = 0;        // the random source as the run began
  std::string dailyDate;    // "YYYY-MM-DD" for the day's challenge; empty otherwise
  Result result = Result::abandoned;
  int floor = 0;            // floors reached
  int score = 0;
  int turns = 0;            // over every battle
  int level = 1;
  double playSeconds = 0;
  InventoryStruct kit;      // the deck, skills and artifacts at the end
  std::string endedBy;      // the token whose strike took the last hp, "lastBoss", or a rule's name
  std::vector<FloorMark> floors;
  std::string contentVersion;  // the rules and catalogues the run was played with
  bool hasTape = false;

  bool operator==(const RunHistoryEntry&) const = default;
};

}  // namespace mino
