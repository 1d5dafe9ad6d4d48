#pragma once
#include <string_view>

namespace mino {

class GameScene;

// Puts a fresh scene in a plausible state for one named screen, for screenshots: "title" and
// "menu" (the menu's first page once it has slid in), "opponents" (the opponent page), "map"
// (a new run against alice, its first floor unlocked), "powerup" (an endless start with points).
class ScreenPreset {
 public:
  static void Show(GameScene& game, std::string_view screen);
};

}  // namespace mino
