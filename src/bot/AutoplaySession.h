#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

#include "bot/EventLog.h"
#include "core/GameEnums.h"
#include "engine/Services.h"

namespace mino {

// Plays seeded games headless with the bot, one fresh game scene each, and prints one JSON line
// per game and a summary line. Battle mode plays floor 1's battle of the opponent's run; run
// mode starts the run from the main menu and plays it to its end screen and back to the menu.
// Each game keeps its saves in memory and starts from an empty save, so a game replays from its
// seed alone; given a save folder, the session's games share its database instead, as one
// player's runs one after another would.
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
    std::filesystem::path saveDir;  // empty: every game saves to memory
  };

  explicit AutoplaySession(Settings settings);

  // Plays every game, writing to `out`; the exit status: 0 when no game stalled, crashed or
  // broke an invariant, 1 otherwise (the failing games' lines say why).
  int Run(std::ostream& out);

  // Simulated frames a game may take at most.
  static constexpr int maxFramesPerGame = 60 * 60 * 60 * 4;

 private:
  nlohmann::ordered_json PlayGame(uint64_t seed, SaveStore& save);

  Settings settings;
  EventLog events;
};

}  // namespace mino
