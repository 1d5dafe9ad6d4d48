#pragma once
#include <string>

namespace mino {

class ObjectPooler;
class TotalManager;
struct GameEvent;

// Whole-state checks of the game that must hold on every frame. The bot checks them after each
// frame it plays, debug builds after every frame of the scene, and the end-to-end tests on every
// frame of their seeded battles. Each names what broke:
//   - the three fragment counters are never negative; no card attack is in flight while
//     `interactable`, and the turn cycle hands back to `interactable` only once its draws have
//     landed (a skill may send shots, mana or a fresh hand's draws while the battle stays
//     interactable);
//   - each pooled element is in exactly one of its pool's lists, shown in use and hidden at rest,
//     and knows its pool;
//   - the player's hp never exceeds the maximum, and is at least 1 on the map (only a lost
//     battle takes it lower); mana and armour are never negative;
//   - the powers of the cards in hand lie within 1 to 99;
//   - a field slot holds at most one token, the token knows the slot, no token is on two slots;
//   - the hand never holds more cards than it has positions, and no card sits in two holders;
//   - the turn cycle always returns to `interactable` or an end (the map or the menu): a
//     watched game may spend at most `turnCycleFrames` frames in a card's effect or the
//     end-of-action sequence, not counting the frames in which a line waits for the player's press;
//   - what a hit or a heal did to hp, as the rule raised it, agrees with the rule: armour takes a
//     hit first, an evaded hit changes nothing, a heal never lowers hp nor adds more than it heals.
class BattleInvariants {
 public:
  static constexpr int turnCycleFrames = 60 * 60;  // a minute of play

  // A one-line description of the first broken invariant that a single frame shows, or empty
  // when all hold. Managers that are not in the scene are not checked.
  static std::string Check(const TotalManager& hub);

  // Check, and the turn cycle watched from one call to the next: call it once a frame.
  std::string CheckFrame(const TotalManager& hub);
  // Checks an event as the scene raises it; the next CheckFrame reports a broken one.
  void Hear(const GameEvent& event);

 private:
  static std::string CheckCounters(const TotalManager& hub);
  static std::string CheckPools(const TotalManager& hub);
  static std::string CheckPool(const char* name, const ObjectPooler* pool);
  static std::string CheckStatus(const TotalManager& hub);
  static std::string CheckPowers(const TotalManager& hub);
  static std::string CheckField(const TotalManager& hub);
  static std::string CheckHand(const TotalManager& hub);
  std::string CheckTurnCycle(const TotalManager& hub);

  int framesInTurnCycle = 0;
  bool wasDrawWaiting = false;  // the state a frame ago was the end-of-action sequence
  std::string heardBroken;      // the first event heard since the last CheckFrame that broke a rule
};

}  // namespace mino
