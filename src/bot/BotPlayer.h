#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleInvariants.h"
#include "engine/Input.h"
#include "engine/Vec.h"

namespace mino {

class GameScene;
class InputTape;
class TetrisCardScript;
class TokenScript;
struct TetrisCardDataStruct;

// The autoplay player. It plays through the pointer only, as a person would: press a hand card,
// drag the piece over the field looking for the best place (kills first, the most urgent
// ones above all, then damage, potions drunk while hurt, traps avoided), let it go off the field
// and try the next card; then play the best card at its best place, held longer than half a
// second.
// It steps the scene one frame at a time and runs the game's invariants after every frame,
// remembering the first one that broke.
class BotPlayer {
 public:
  enum class Outcome { won, lost, unfinished };

  BotPlayer(GameScene& game, uint32_t seed);

  // Plays the battle already being set up until it has ended and its end sequence has finished,
  // or `maxFrames` frames have passed, or nothing has moved on (no card played, no state
  // change) for `stallFrames` frames: then `unfinished`, and `stallReport` says where it stood.
  Outcome PlayBattle(int maxFrames, int stallFrames = defaultStallFrames);

  // One card use from `interactable`: true when the card was released with its piece fitting.
  bool PlayOneCard();
  // A tutorial panel is up: presses its confirm button, as a new player does. True when it did.
  bool ConfirmTutorialPanel();

  // While a card is aimed: drags the piece over the field until every square lies on it,
  // trying places in a random order, or the ones nearest the field's centre first.
  bool AimOverField(bool centreFirst = false);

  // Pointer steps, every frame checked.
  void Press(Vec2 world);
  void MoveTo(Vec2 world);
  void Release();
  void StepChecked(int frames = 1);

  // Called after every frame the bot steps.
  std::function<void()> onFrame;
  // When set, every pointer event the bot gives is written to it with its frame.
  InputTape* tape = nullptr;

  static constexpr int defaultStallFrames = 60 * 120;  // two minutes of play with nothing happening
  static constexpr int maxBattleFrames = 60 * 60 * 30;  // half an hour: far beyond any real battle

  int defeatCount = 0;      // the kills that win the battle, as it began
  bool isLastBoss = false;  // a last-boss battle, won by the boss's defeat
  int cardsPlayed = 0;
  int framesPlayed = 0;
  int turnsPlayed = 0;  // the turns of every battle that has ended
  bool stalled = false;         // the last PlayBattle gave up because nothing moved on
  std::string brokenInvariant;  // the first broken invariant, with its frame; empty while none
  std::string stallReport;

 private:
  std::vector<TetrisCardScript*> HandCards() const;
  int PlaceScore() const;
  std::pair<int, Vec2> BestPlaceFor(TetrisCardScript& card);
  static int MonsterHitScore(const TokenScript& token, const TetrisCardDataStruct& card);
  std::vector<Vec2> DropCandidates() const;
  void HandleWaitingScreens();
  std::string StateReport() const;

  void Push(Input::PointerEvent event);

  GameScene& game;
  BattleInvariants invariants;
  std::mt19937 rng;
  bool battleStarted = false;  // the battle has been interactable once
};

}  // namespace mino
