#pragma once
#include "engine/Behaviour.h"

namespace mino {

// Numbered sound effects as overlapping one-shots, plus the whoosh of every flying fragment.
//   0 button press      1 power-up bought    2 screen change      3 lock-pick starts
//   4, 6 lock breaks    5 fragment lands     7 info panel opens   8 alarm / card refused
class SFXManager : public Behaviour {
 public:
  static constexpr int sfxCount = 9;
  static constexpr int whooshClip = sfxCount;  // the clip after the numbered ones

  static constexpr int refusedSfx = 8;  // a press that cannot act

  // Plays sound `_index` (0 to 8) once.
  void PlaySfx(int _index);
  // Restarts the whoosh; every fragment does this when it is shown.
  void PlayWhoosh();
};

}  // namespace mino
