#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/Vec.h"

namespace mino {

class Harness;
class TetrisCardScript;

// A simple player for end-to-end tests. It plays through the pointer only, as a person would:
// press a hand card, drag the piece over the field looking for the place that hits the most
// monsters (reading the tokens' aimed-hit preview), hold longer than half a second, release;
// a card that would hit nothing is let go off the field and another tried. And again, until
// the battle is over. It steps the scene one frame at a time
// and runs the battle invariants after every frame, remembering the first one that broke.
class ScriptedPlayer {
 public:
  enum class Outcome { won, lost, unfinished };

  ScriptedPlayer(Harness& harness, uint32_t seed);

  // Plays the battle already being set up until it has ended and its end sequence has finished,
  // or `maxFrames` frames have passed (then `unfinished`, and `stallReport` says where it stood).
  Outcome PlayBattle(int maxFrames);

  // One card use from `interactable`: true when the card was released with its piece fitting.
  bool PlayOneCard();

  // While a card is aimed: drags the piece over the field until every square lies on it,
  // trying places in a random order, or the ones nearest the field's centre first.
  bool AimOverField(bool centreFirst = false);

  // Pointer steps, every frame checked.
  void Press(Vec2 world);
  void MoveTo(Vec2 world);
  void Release();
  void StepChecked(int frames = 1);

  int defeatCount = 0;      // the kills that win the battle, as it began
  bool isLastBoss = false;  // a last-boss battle, won by the boss's defeat
  int cardsPlayed = 0;
  int framesPlayed = 0;
  std::string brokenInvariant;  // the first broken invariant, with its frame; empty while none
  std::string stallReport;

 private:
  std::vector<TetrisCardScript*> HandCards() const;
  int PlaceScore() const;
  std::vector<Vec2> DropCandidates() const;
  void HandleWaitingScreens();
  std::string StateReport() const;

  Harness& h;
  std::mt19937 rng;
  bool battleStarted = false;  // the battle has been interactable once
};

}  // namespace mino
