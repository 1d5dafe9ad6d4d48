#pragma once
#include <array>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "scene/BattleInvariants.h"
#include "core/GameEnums.h"
#include "engine/Input.h"
#include "engine/Vec.h"

namespace mino {

class GameScene;
class Node;

// The soak player, a careless player who mostly presses what can be pressed: on a battle's turn it
// holds a card and drags it onto the field (most often where it does most good, else anywhere),
// aims a skill at a token, or taps a button; on every other screen it taps one of the buttons or
// reward choices a press would reach there. Some presses are likelier than others: it seldom
// walks out of a run or throws a saved one away, mostly continues a saved run, leans towards
// taking a reward over skipping it and towards spending its points, and mostly starts the
// endless climb or the shortest opponent's. Now and then it taps, holds or drags anywhere,
// releases out of nowhere or waits. So over a long stretch it plays many battles and wanders
// through every screen (menu, opponents, map, battles, rewards and their delete page, power-ups,
// game over, victory). It checks the game's invariants after every frame and counts where it
// has been.
class MonkeyPlayer {
 public:
  // The screens a long soak must reach, as screensSeen names them.
  static constexpr std::array<const char*, 13> allScreens = {
      "menu",        "mapping",      "interactable", "cardEffectWaiting", "drawWaiting", "deckView", "systemMessage",
      "rewardSelect", "rewardDelete", "powerUp",      "gameOver",          "victory",     "inventory"};
  // A soak this long must see them all.
  static constexpr int64_t longSoakFrames = 1'000'000;

  MonkeyPlayer(GameScene& game, uint64_t seed);

  // Plays `frames` frames, or fewer once an invariant breaks. Returns the first broken invariant
  // with its frame, or empty when all held.
  std::string Play(int64_t frames);
  // The screens of allScreens not seen yet.
  std::vector<std::string> ScreensMissed() const;

  int64_t framesPlayed = 0;
  int64_t gestures = 0;
  int64_t turns = 0;    // battle turns begun after the first of each battle
  int64_t battles = 0;  // battles entered
  std::set<std::string, std::less<>> screensSeen;  // the screens the game has shown, by name

 private:
  // Something a press on its centre reaches, and how much likelier than the rest it is pressed.
  struct Pressable {
    Vec2 screen;
    int weight;
  };

  void Gesture();
  bool DropCard();
  bool AimSkill();
  bool TapPressable();
  bool Uncovered(const Node& element) const;
  void TapAt(Vec2 screen);
  void CarelessGesture(Vec2 at);
  void CollectPressables();
  void CollectButtons(Node& node);
  void CollectRewardSlots();
  int WeightOf(const Node& button) const;
  Vec2 AnyPoint();
  Vec2 ScreenOf(const Node& node) const;
  bool OnScreen(const Node& node) const;
  void Give(Input::PointerEvent::Kind kind, Vec2 screen);
  void Step(int frames);
  void NoteScreen();
  void Saw(std::string_view screen);
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

  GameScene& game;
  std::mt19937_64 rng;
  BattleInvariants invariants;
  std::string broken;
  int64_t until = 0;
  bool inBattle = false;
  int lastTurn = 0;
  const Node* mapMenuButton = nullptr;  // the map's way home
  std::vector<Pressable> pressables;  // scratch: what the screen offers now
};

}  // namespace mino
