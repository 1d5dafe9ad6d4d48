#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "scene/BattleInvariants.h"
#include "bot/BoardSnapshot.h"
#include "bot/SkillAdvisor.h"
#include "engine/Input.h"
#include "engine/Vec.h"

namespace mino {

class GameScene;
class InputTape;

// The autoplay player. It plays through the pointer only, as a person would. Each turn it looks at
// the board: first the skills that pay off now (a turn that makes a card fit better, a boost that
// turns a hit into a kill, armour before a strike, a push of the monster about to strike, shots
// likely to kill), each pressed and released on its target; then the best card at its best place
// (kills first, the most urgent ones above all, then damage, potions drunk while hurt, traps
// avoided), pressed, dragged there and held longer than half a second.
// It steps the scene one frame at a time and runs the game's invariants after every frame,
// remembering the first one that broke.
class BotPlayer {
 public:
  enum class Outcome { won, lost, unfinished };

  BotPlayer(GameScene& game, uint32_t seed);
  ~BotPlayer();
  BotPlayer(const BotPlayer&) = delete;
  BotPlayer& operator=(const BotPlayer&) = delete;

  // Plays the battle already being set up until it has ended and its end sequence has finished,
  // or `maxFrames` frames have passed (then `unfinished` with `timedOut`), or nothing has moved on
  // (no card played, no state change) for `stallFrames` frames (then `unfinished` with `stalled`).
  // Either way `stallReport` says where it stood.
  Outcome PlayBattle(int maxFrames, int stallFrames = defaultStallFrames);

  // One turn from `interactable`: the skills worth using, then a card. True when a card was played.
  bool PlayTurn();
  // One card use from `interactable`: true when the card was released with its piece fitting.
  bool PlayOneCard();
  // Uses every skill that pays off now, one after another; the number used.
  int UseSkillsThatPay();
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
  int skillsUsed = 0;
  int framesPlayed = 0;
  int turnsPlayed = 0;  // the turns of every battle that has ended
  bool stalled = false;         // the last PlayBattle gave up because nothing moved on
  bool timedOut = false;        // the last PlayBattle ran out of frames while the battle went on
  std::string brokenInvariant;  // the first broken invariant, with its frame; empty while none
  std::string stallReport;

 private:
  std::vector<Vec2> DropCandidates() const;
  // Waits, a bounded while, until no fragment is in flight, so the board it looks at is settled.
  // False when the battle left `interactable` meanwhile.
  bool SettleBoard();
  // Presses the skill and releases it on its target; true when the game took the use.
  bool UseSkill(const BoardSnapshot& board, const SkillAdvisor::Use& use);
  void HandleWaitingScreens();
  std::string StateReport() const;

  void Push(Input::PointerEvent event);

  GameScene& game;
  BattleInvariants invariants;
  uint32_t eventSubscription = 0;  // the invariants hear the scene's events
  std::mt19937 rng;
  bool battleStarted = false;  // the battle has been interactable once
};

}  // namespace mino
