#pragma once
#include <string>

#include "core/GameEnums.h"
#include "engine/Vec.h"

namespace mino {

class BotPlayer;
class GameScene;
class Node;
class RewardSlotScript;

// Plays a whole run from the main menu, through the pointer only: starts the run against the
// opponent (or the endless climb), spends the power-up points of an endless start, presses the
// map's current node, settles every reward page (takes or skips, and on the delete page throws
// away the weakest entry) and leaves each battle to the BotPlayer, until the run's end screen
// has been left for the menu. A press waits until its button is the topmost thing under the
// pointer and has stopped sliding, so a page still moving in or a blocker in front is waited out.
class RunPlayer {
 public:
  // `capped`: the run was still moving on when its frames ran out (a long endless climb);
  // `unfinished`: it stalled.
  enum class Outcome { won, lost, capped, unfinished };

  RunPlayer(GameScene& game, BotPlayer& bot, VsCharacter opponent);
  bool daily = false;  // starts the day's challenge from its page instead of the opponent's button

  // Plays until the run has ended and the menu is back, or `maxFrames` frames have passed (then
  // `capped`), or nothing has moved on for `stallFrames` frames or one battle outlasted
  // BotPlayer::maxBattleFrames (then `unfinished`); `stallReport` says where it stood.
  Outcome PlayRun(int maxFrames, int stallFrames);

  std::string stallReport;
  int battlesWon = 0;
  int rewardsTaken = 0;
  int rewardsSkipped = 0;
  int powerUpsBought = 0;

 private:
  // One decision on whatever screen is up; steps at least one frame.
  void Act();
  void ActOnMenu();
  void ActOnPowerUps();
  void ActOnRewardSelect();
  void ActOnRewardDelete();
  void ActOnMap();
  void ActOnEndScreen(Node* screen);
  // Plays the battle on screen for at most the frames the run has left.
  void PlayBattle();

  // Presses and releases `button` once it can take the press; else steps one frame. True when
  // it was pressed.
  bool TapWhenReady(Node* button);
  // Presses inside a reward slot (slots take a press inside their rectangle, not a button's).
  void TapSlot(RewardSlotScript* slot);

  // The choice the bot takes on the open select page; nullptr to skip it.
  RewardSlotScript* ChooseReward() const;
  // The entry the bot throws away on the open delete page.
  RewardSlotScript* ChooseDeletion() const;

  // What the run looks like now; a run whose signature stays the same for long has stalled.
  std::string Signature() const;
  Node* ShownEndScreen() const;

  GameScene& game;
  BotPlayer& bot;
  VsCharacter opponent;
  Outcome ended = Outcome::unfinished;  // set once the end screen was seen
  bool runStarted = false;              // the run has left the menu once
  bool leftEndScreen = false;
  int endFrame = 0;  // the bot's frame count at which the run's frames run out
  Node* lastTapTarget = nullptr;  // the button waited for, and where it stood a frame ago
  Vec2 lastTapPosition{};
};

}  // namespace mino
