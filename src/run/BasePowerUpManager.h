#pragma once
#include "engine/Behaviour.h"

namespace mino {

class BasePowerUpButtonScript;
class Node;

// The permanent power-ups bought at the start of an endless run. Battles read the four boost
// values: starting mana, extra maximum hp, extra experience and evasion. The points spent on the
// panel are the stored total's copy: the stored "savedSp" only ever grows.
class BasePowerUpManager : public Behaviour {
 public:
  Node* basePowerUpPanel = nullptr;
  Node* pointTextViewer = nullptr;  // "남은 SP " + points
  BasePowerUpButtonScript* button_mana = nullptr;
  BasePowerUpButtonScript* button_hp = nullptr;
  BasePowerUpButtonScript* button_exp = nullptr;
  BasePowerUpButtonScript* button_evasion = nullptr;

  int initialMana = 0;    // mana at the start of every battle
  int initialHp = 0;      // added to the maximum hp
  int additionalExp = 0;  // percent added to the experience gain factor
  int evasion = 0;        // percent chance to evade a hit

  // Points still to spend on this endless start's panel.
  int powerUpPoint() const { return powerUpPoingInner; }
  void setPowerUpPoint(int value);

  // Clears the four boosts and opens the panel when there are points to spend.
  void CheckToOpenBasePowerUpPanel();
  void UpdateSpInterface();
  void OnCloseButtonClick();
  // 뒤로 and Esc: the panel closes and the new run, once made, waits on the menu for 이어하기.
  void OnBackButtonClick();
  // The back button closed the panel of this start.
  bool leftForMenu() const { return leftForMenuInner; }

 private:
  int powerUpPoingInner = 0;
  bool leftForMenuInner = false;
};

}  // namespace mino
