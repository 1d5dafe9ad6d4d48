#pragma once
#include <cstdint>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

#include "bot/EventLog.h"
#include "core/GameEnums.h"

namespace mino {

// Plays seeded games headless with the bot, one fresh game scene each (saves kept in memory),
// and prints one JSON line per game and a summary line. Battle mode plays floor 1's battle of
// the opponent's run; run mode plays the run from floor 1 for as long as the run goes on by
// itself: a won battle that ends on the map, with no node picked by the bot yet, ends the game
// as a win (its line says "end": "map").
class AutoplaySession {
 public:
  enum class Mode { battle, run };
  struct Settings {
    int games = 1;
    Mode mode = Mode::battle;
    VsCharacter opponent{};
    std::string opponentName;
    uint64_t seed = 1;
    std::string eventLogPath;  // empty: no event log
  };

  explicit AutoplaySession(Settings settings);

  // Plays every game, writing to `out`; the exit status: 0 when no game stalled, crashed or
  // broke an invariant, 1 otherwise (the failing games' lines say why).
  int Run(std::ostream& out);

  // Simulated frames a game may take at most.
  static constexpr int maxFramesPerGame = 60 * 60 * 60;

 private:
  nlohmann::ordered_json PlayGame(uint64_t seed);

  Settings settings;
  EventLog events;
};

}  // namespace mino
