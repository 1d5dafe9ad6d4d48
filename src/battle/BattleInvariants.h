#pragma once
#include <string>

namespace mino {

class TotalManager;

// Whole-state checks of a battle that must hold on every frame; the end-to-end tests run them
// each frame of every seeded battle, and debug builds may assert them. Each names what broke:
//   - the three fragment counters are never negative, and all are 0 while `interactable`;
//   - the player's hp never exceeds the maximum;
//   - a field slot holds at most one token, the token knows the slot, no token is on two slots;
//   - the hand never holds more cards than it has positions, and no card sits in two holders.
class BattleInvariants {
 public:
  // A one-line description of the first broken invariant, or empty when all hold. Managers
  // that are not in the scene are not checked.
  static std::string Check(const TotalManager& hub);

 private:
  static std::string CheckCounters(const TotalManager& hub);
  static std::string CheckStatus(const TotalManager& hub);
  static std::string CheckField(const TotalManager& hub);
  static std::string CheckHand(const TotalManager& hub);
};

}  // namespace mino
