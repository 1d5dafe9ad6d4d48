#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scene/BattleLauncher.h"

namespace CLI {
class App;
}

namespace mino {

// What the player or a script asked for on the command line.
struct ProgramOptions {
  uint64_t seed = 1;
  bool headless = false;                          // no window, no sound device
  std::filesystem::path saveDir;                  // empty: the user's data folder
  std::filesystem::path screenshot;               // empty: no screenshot
  std::string screen = "title";                   // which screen the screenshot shows
  std::optional<int> frames;                      // frames to step; each mode has its default
  bool checkContent = false;
  std::filesystem::path exportAudio;              // empty: no export
  std::filesystem::path exportIcon;               // empty: no export
  std::optional<int> battle;       // start straight into the battle of this floor
  std::string opponent = "infi";   // the run's opponent for --battle ("daily": the day's challenge)
  std::string date;                // --date: the day of the day's challenge; empty: today
  bool debug = false;              // the debug refill and spawn buttons
  bool offline = false;            // the play service starts signed out
  std::vector<std::string> skillNames;  // --skills as given
  std::vector<std::string> artifactNames;  // --artifacts as given
  std::vector<std::string> cardNames;      // --cards as given
  BattleLauncher::Kit kit;              // the kit --skills, --artifacts and --cards asked for, once checked
  std::optional<int> autoplay;          // the bot plays this many games headless
  std::string mode = "battle";          // what an autoplay game is: "battle" or "run"
  std::string logEvents;                // empty: no event log
  std::filesystem::path record;         // empty: the autoplay game is not recorded
  std::filesystem::path replay;         // empty: nothing to replay
  std::filesystem::path dumpState;      // empty: no state dump
  std::optional<int64_t> monkey;        // the soak plays this many frames headless

  int FramesOr(int fallback) const { return frames.value_or(fallback); }
};

// The program's options. Parse() reads them; a bad option or value is reported with the usage
// and asks for exit status 2; --help and --version print and ask for status 0.
class CommandLine {
 public:
  CommandLine();
  ~CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  // Returns the exit status when the program should stop now, else nothing.
  std::optional<int> Parse(int argc, const char* const* argv);
  const ProgramOptions& options() const { return optionsInner; }

  // The screens --screen can name.
  static constexpr const char* screens[] = {"title", "menu", "opponents", "map", "powerup", "reward", "inventory",
                                            "battle", "victory", "gameover", "settings", "quit", "leaderboard",
                                            "achievements", "loading", "shop", "delete", "info", "deck", "tutorial",
                                            "dialogue", "history", "runDetail", "stats", "compendium", "daily", "aim", "watch"};
  // --opponent's name for the day's challenge.
  static constexpr const char* dailyOpponent = "daily";

 private:
  // --battle names a floor of the opponent's map; else the exit status 2.
  std::optional<int> CheckBattle() const;
  // --opponent goes with --battle or --autoplay; else the exit status 2.
  std::optional<int> CheckOpponent() const;
  // The kit options go with --battle or a battle --autoplay; --battle not with an --autoplay run.
  std::optional<int> CheckKitWith() const;
  // --skills names at most six ownable skills; else the exit status 2.
  std::optional<int> CheckSkills();
  // --artifacts and --cards name catalogue codes (at most maxCards cards); else the exit status 2.
  std::optional<int> CheckArtifacts();
  std::optional<int> CheckCards();

  std::unique_ptr<CLI::App> app;
  ProgramOptions optionsInner;
};

}  // namespace mino
