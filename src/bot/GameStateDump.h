#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace mino {

class GameScene;

// The whole game state as JSON, for bug reports and for checking that a replay ends where its
// recording did: the frame, the random source, the battle flow, the player, the hand, the field,
// the skills and artifacts in play, the run's map, inventory, reward choices and power-ups.
// Nothing in it depends on the wall clock, so the same inputs give the same dump.
class GameStateDump {
 public:
  static nlohmann::ordered_json Of(GameScene& game);
  // Writes Of(game) to `path`; false with `error` set when the file cannot be written.
  static bool Write(GameScene& game, const std::filesystem::path& path, std::string& error);
};

}  // namespace mino
