#pragma once
#include <string_view>

namespace mino {

class GameScene;

// Puts a fresh scene in a plausible state for one named screen, for screenshots: "title" and
// "menu" (the menu's first page once it has slid in), "opponents" (the opponent page), "map"
// (a new run against alice, its first floor unlocked), "powerup" (an endless start with points),
// "battle" (a battle against alice some cards in, a card aimed over the field), "aim" (a T piece
// held just off the snap points over a trap and two monsters), "gameover" (that
// battle lost) and "victory" (alice's last boss beaten, the run's end panels shown). The battles
// are played through the pointer by the bot (its own choices seeded with 1, the game with --seed).
// "settings" shows the settings panel open over the menu, "quit" the question Esc asks there.
// "loading" is the first moments of a start; "inventory" and "shop" the map's other two tabs, a
// few floors' worth carried; "delete" the page a full bag opens after a card reward; "info" a
// monster held down in that battle, its detail panel open; "deck" that battle's deck view, its
// bag and cooling cards. "tutorial" is a new player's first launch, the first tutorial panel up
// over the menu; "dialogue" alice's last boss saying her line before the battle, typed out whole.
class ScreenPreset {
 public:
  static void Show(GameScene& game, std::string_view screen);
};

}  // namespace mino
