#pragma once
#include "core/GameEnums.h"

namespace mino {

// The run around the battle, as the battle sees it (MenuManager is it): the run's numbers that
// the battle's rules read, as they stand when the rule applies (a floor climbed or a power-up
// bought is seen at once), and the steps the battle hands back to the run.
class RunSide {
 public:
  // The base power-ups bought for this run.
  struct PowerUps {
    int initialMana = 0;    // mana at the start of each battle
    int initialHp = 0;      // added to the maximum hp
    int additionalExp = 0;  // per cent more experience
    int evasion = 0;        // per cent chance to evade a hit
  };

  virtual int floorInPlay() const = 0;  // the real floor, from 1
  virtual VsCharacter opponentInPlay() const = 0;
  virtual PowerUps powerUpsInPlay() const = 0;

  // Advances the run one floor after a won battle or a finished reward page.
  virtual void GoUpOneFloorForMapButtonInit() = 0;
  // Hides the inventory page, shows the menu's first page and hides the end-of-run score (the
  // map screens are hidden by the battle).
  virtual void ShowMenu() = 0;

  // The run's end: stores the endless run's best (won or lost); true when a new best opens a
  // reward page.
  virtual bool SaveHighScoreForInfinite(bool isForGameClear) = 0;
  virtual void LoadEndGameScore() = 0;  // the end screen's score panel
  virtual void MakeRewardPage() = 0;    // the page of what the new best opened
  virtual void CloseRewardPage() = 0;

 protected:
  ~RunSide() = default;
};

}  // namespace mino
