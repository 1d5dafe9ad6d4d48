#pragma once
#include <cstdint>

#include "core/ArtifactDataClass.h"
#include "engine/Behaviour.h"

namespace mino {

class Node;
class ObjectPooledScript;

// One artifact on screen: in the battle's artifact bar, in the inventory view or on a reward
// page. Shows the catalogue picture and, in battle, the counter of the artifacts that use one.
class ArtifactSlotScript : public Behaviour {
 public:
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
  // Fires the artifact. The effects arrive with the artifact effects; until then firing is
  // only the question's answer.
  void ActivateThisArtifact();
  // Back to the pool, under the manager's node again.
  void DisableThis();

  void Awake() override;

 private:
  ArtifactDataStruct currentArtiDataInner;
};

}  // namespace mino
