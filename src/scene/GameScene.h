#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/Scene.h"

namespace mino {

class TotalManager;

// How the program was started, as far as the game needs to know.
struct GameOptions {
  uint64_t seed = 1;
  std::filesystem::path contentDir = std::filesystem::path(MINO_ASSET_DIR) / "content";
  bool debug = false;
};

// The game's scene: builds the element tree, lays out every screen, wires the hub and its
// references and loads the content. Throws ContentError (one line: file, row, field) when a
// content file is broken. Shared by the program, the test harness, the bot and the benchmarks.
class GameScene {
 public:
  GameScene(const GameOptions& options, Services services);
  ~GameScene();

  Scene& scene() { return *sceneInner; }
  TotalManager& hub() { return *hubInner; }
  void Step() { sceneInner->Step(); }

 private:
  std::unique_ptr<Scene> sceneInner;
  TotalManager* hubInner = nullptr;
};

}  // namespace mino
