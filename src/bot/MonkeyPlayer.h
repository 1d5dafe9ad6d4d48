#pragma once
#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "battle/BattleInvariants.h"
#include "engine/Input.h"
#include "engine/Vec.h"

namespace mino {

class GameScene;
class Node;

// The soak player: taps, holds, drags and releases at random, half the time on a button that is
// shown and half anywhere on the screen, so over a long stretch it wanders through every screen
// (menu, opponents, map, battles, rewards, power-ups, end screens) the way a careless player
// would. It checks the game's invariants after every frame and remembers where it has been.
class MonkeyPlayer {
 public:
  MonkeyPlayer(GameScene& game, uint64_t seed);

  // Plays `frames` frames, or fewer once an invariant breaks. Returns the first broken invariant
  // with its frame, or empty when all held.
  std::string Play(int64_t frames);

  int64_t framesPlayed = 0;
  int64_t gestures = 0;
  std::set<std::string> screensSeen;  // the screens the game has shown, by name

 private:
  void Gesture();
  Vec2 PickPoint();
  void Give(Input::PointerEvent::Kind kind, Vec2 screen);
  void Step(int frames);
  void NoteScreen();

  GameScene& game;
  std::mt19937_64 rng;
  BattleInvariants invariants;
  std::string broken;
  int64_t until = 0;
};

}  // namespace mino
