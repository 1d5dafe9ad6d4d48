/*
 * Stores a token's remaining turns and tints its ring from the manager's colour list. With 4
 * colours, a value of 6 is kept as 6 but drawn with entry 3.
 */
#include "battle/TokenOuterTurnColorScript.h"

#include <algorithm>

#include "battle/TokenManager.h"
#include "core/TotalManager.h"
#include "engine/Widgets.h"

namespace mino {

void TokenOuterTurnColorScript::setTurnRemained(int value) {
  turnRemainedInner = value;
  const TotalManager* hub = TotalManager::instance;
  if (!image) return;
  const auto& colors = hub->tokenManager->tokenTurnRemainedColorList;
  const int v = std::min(value, static_cast<int>(colors.size()));
  if (v <= 0) return;
  image->color = colors[static_cast<size_t>(v - 1)];
}

}  // namespace mino
