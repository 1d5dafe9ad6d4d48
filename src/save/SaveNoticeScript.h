#pragma once
#include "engine/Behaviour.h"

namespace mino {

class Label;
class Node;

// Tells the player what the save store has to say (a damaged save set aside and what became of
// it, saving failing): a banner over every screen, one notice at a time, shown until pressed or
// for `shownSeconds`.
class SaveNoticeScript : public Behaviour {
 public:
  static constexpr float shownSeconds = 6;

  Node* banner = nullptr;       // hidden while there is nothing to tell; a press closes it
  Label* textViewer = nullptr;  // the notice

  void Awake() override;
  void Update() override;

 private:
  float shownFor = 0;  // unscaled seconds: a paused game still counts them
};

}  // namespace mino
