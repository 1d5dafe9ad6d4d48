#pragma once
#include "engine/Behaviour.h"

namespace mino {

class VsCharacterPortraitScript;

// Sits on the opponent's portrait picture: pressing it while the battle is interactive lifts the
// picture into the focus highlight and opens the info panel on the opponent. The panel closes
// itself on release.
class VsCharInfoButtonScript : public Behaviour {
 public:
  VsCharacterPortraitScript* portrait = nullptr;  // whose text the panel shows

  void Update() override;
};

}  // namespace mino
