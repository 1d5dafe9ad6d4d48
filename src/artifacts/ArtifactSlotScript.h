#pragma once
#include <cstdint>
#include <string_view>

#include "core/ArtifactDataClass.h"
#include "core/TokenDataClass.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Vec.h"

namespace mino {

class Node;
class ObjectPooledScript;
class TetrisCardScript;
class TokenScript;
class TotalManager;

// One artifact on screen: in the battle's artifact bar, in the inventory view or on a reward
// page. Shows the catalogue picture and, in battle, the counter of the artifacts that use one.
// Firing it (ActivateThisArtifact) does the artifact's effect at the moment the manager asks.
class ArtifactSlotScript : public Behaviour {
 public:
  using ArtifactCode = ArtifactDataClass::ArtifactCode;

  enum class ArtifactState : int32_t {
    onGame = 0,       // part of the battle
    onInventory = 1,  // shown in the inventory view or on a reward page
  };

  ObjectPooledScript* op = nullptr;  // its pool membership
  ArtifactState artifactState = ArtifactState::onGame;
  Node* spriteViewer = nullptr;      // the catalogue picture (an Image)
  Node* amountTextViewer = nullptr;  // the counter (a Label)

  // A copy of the slot's record; setting it stores it and refreshes the display.
  ArtifactDataStruct currentArtiData() const { return currentArtiDataInner; }
  void setCurrentArtiData(const ArtifactDataStruct& value);

  // Picture from the catalogue; the counter shows only in battle, for artifacts that use one.
  void InitializeThis();
  // Counter = amount (absolute) or counter + amount; refreshes; returns the new counter.
  int ChangeArtiAmount(bool isAbs, int amount);
  // The artifact's effect, with its counter and flashes. Artifacts whose effect lives in the
  // rule that asks about them do nothing here.
  void ActivateThisArtifact();
  // Back to the pool, under the manager's node again.
  void DisableThis();
  // Presses are tested against the slot's rectangle, not its scale: once a layout has scaled the
  // slot (the bag enlarges it, a crowded battle bar shrinks it), its rectangle is made the size it
  // is drawn at.
  void FitPressRectToScale();

  void Awake() override;
  void Update() override;

 private:
  // In the inventory, or in battle while the player may act, a press opens the details.
  void UpdatePointerDown();

  Vec2 builtSize;  // the rectangle at scale 1, as the pool's template made it

  // Counts one more; false until the count reaches `period`, then resets it and answers true.
  bool CounterStep(int period);
  // A fragment from this slot to `target` that takes `amount` off its power on landing.
  void LaunchStrike(TokenScript* target, int amount);
  // Flash at the slot, then a strike at a random monster (none: nothing).
  void StrikeRandomMonster(int amount);
  // Flash at the slot and at a random monster, which gets `state`; then a strike for the level.
  void StatusStrike(TokenDataClass::BadState state);
  void StatusAtRandomMonster();
  void RemoveRandomOrdinaryMonster();
  void RaiseEveryCard(int add, bool byFifth);
  void RaiseRandomCard(int add);
  void RaiseCard(TetrisCardScript* card, int add);
  void GainArmour(int amount);
  void GainMana(int amount);
  void Heal(int amount);
  void Drunken();

  void FlashAt(Vec3 position) const;
  void FlashAt(const Node* element) const;
  void FlashAtSlot() const { FlashAt(&node()); }
  void FloatText(std::string_view text, Vec3 position, Color color) const;
  static TotalManager& Hub();

  ArtifactDataStruct currentArtiDataInner;
};

}  // namespace mino
