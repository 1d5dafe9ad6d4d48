#pragma once
#include "engine/Behaviour.h"

namespace mino {

class Node;

// The one-time tutorial panels and their arrows. While the screen blocker is shown every
// pointer hit-test of the hub reports nothing. The panels arrive with the tutorial's screens:
// until then nothing is offered and `isTutoStage` stays false.
class TutorialManager : public Behaviour {
 public:
  bool isTutoStage = false;       // a panel was offered in this battle; cursor and skills hint
  Node* screenBlocker = nullptr;  // while shown, every pointer hit-test of the hub reports nothing

  // Offers panel `index`; true if it is being shown. No panel exists yet, so none is shown.
  bool CheckTutorial(int index);
  // Hides every pointing arrow.
  void ArrowDisolver();
};

}  // namespace mino
