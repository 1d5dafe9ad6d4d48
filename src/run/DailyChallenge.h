#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/GameEnums.h"
#include "engine/Behaviour.h"

namespace mino {

// The day's challenge: one run a calendar day, the same for every player that day. Its seed and
// its opponent come from the local date alone, and it starts with no power-ups, so nothing of a
// player's own saves changes its floors and draws.
class DailyChallenge : public Behaviour {
 public:
  // "YYYY-MM-DD": the local date when the scene was made, or the one the command line gave.
  std::string today;
  // Set while the day's run is being started, for the run's history entry to take.
  std::string startingDate;

  static uint64_t SeedOf(std::string_view date);
  static VsCharacter OpponentOf(std::string_view date);
  // "YYYY-MM-DD" naming a real calendar day.
  static bool IsDate(std::string_view text);

  // Gets the game ready for today's run: the random source seeded from the date, the power-ups
  // and the trap count at zero. The caller starts the run (the menu, or a battle straight away).
  void PrepareToday();
  // Starts today's run from the menu.
  void StartToday();
};

}  // namespace mino
