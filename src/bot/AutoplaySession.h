#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

#include "bot/EventLog.h"
#include "core/GameEnums.h"
#include "engine/Services.h"
#include "scene/BattleLauncher.h"

namespace mino {

class GameScene;

// Plays seeded games headless with the bot, one fresh game scene each, and prints one JSON line
// per game and a summary line. Battle mode plays one floor's battle (floor 1 unless told) of the
// opponent's run, with the opponent's kit or the one given; run
// mode starts the run from the main menu and plays it to its end screen and back to the menu.
// Each game keeps its saves in memory and starts from an empty save, so a game replays from its
// seed alone; given a save folder, the session's games share its database instead, as one
// player's runs one after another would.
class AutoplaySession {
 public:
  enum class Mode { battle, run };
  // Simulated frames a game may take at most: four hours.
  static constexpr int maxFramesPerGame = 60 * 60 * 60 * 4;
  struct Settings {
    int games = 1;
    Mode mode = Mode::battle;
    VsCharacter opponent{};
    std::string opponentName;
    bool daily = false;  // the day's challenge (its opponent is the day's), started from its page
    std::string date;    // the day; empty: today
    uint64_t seed = 1;
    int floor = 1;            // battle mode: the floor whose battle each game plays
    BattleLauncher::Kit kit;  // battle mode: what the battle carries instead of the opponent's kit
    std::string eventLogPath;  // empty: no event log
    std::filesystem::path saveDir;  // empty: every game saves to memory
    std::filesystem::path recordPath;     // empty: nothing recorded; else the first game's inputs
    std::filesystem::path dumpStatePath;  // empty: no dump; else the state at the end of each game
    int maxFrames = maxFramesPerGame;     // a run still going after these ends as "cap"
  };

  // What --replay plays and writes.
  struct ReplaySettings {
    std::filesystem::path tapePath;
    std::string eventLogPath;
    std::filesystem::path dumpStatePath;
  };

  explicit AutoplaySession(Settings settings);

  // Plays a recorded game again from its tape, headless, checking the invariants every frame;
  // prints one JSON line. The game starts on the save store the recording started on. The exit
  // status: 0, or 1 when the tape cannot be read, the replay parted from the recording (the line's
  // "parted" and a message say at which frame and what differed), an invariant broke or a file
  // could not be written.
  static int Replay(const ReplaySettings& replay, std::ostream& out);

  // Plays every game, writing to `out`; the exit status: 0 when no game stalled, crashed or
  // broke an invariant and no save failed, 1 otherwise (the failing games' lines say why, and
  // each line its failed saves). A run that was still moving on when its frames ran out ends as
  // "cap": counted apart, and no failure.
  int Run(std::ostream& out);

 private:
  nlohmann::ordered_json PlayGame(uint64_t seed, SaveStore& save);

  Settings settings;
  EventLog events;
  nlohmann::json startingStore = nlohmann::json::object();  // what the recorded game's store held first
};

}  // namespace mino
