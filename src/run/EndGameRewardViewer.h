#pragma once
#include "engine/Behaviour.h"

namespace mino {

class Node;

// The reward panel shown after the first win over an opponent.
class EndGameRewardViewer : public Behaviour {
 public:
  Node* rewardPanel = nullptr;

  void MakeRewardPage();
  // Hides the panel from a sequence of its own (it waits one frame before ending).
  void CloseRewardPage();

 private:
  Sequence CloseRewardPageSequence();
};

}  // namespace mino
