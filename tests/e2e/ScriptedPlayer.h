#pragma once
#include <cstdint>

#include "bot/BotPlayer.h"
#include "support/Harness.h"

namespace mino {

// The autoplay player driving the harness's scene: the end-to-end tests play whole battles with it.
class ScriptedPlayer : public BotPlayer {
 public:
  ScriptedPlayer(Harness& harness, uint32_t seed) : BotPlayer(harness.game(), seed) {}
};

}  // namespace mino
