#pragma once

namespace mino {

class Node;
class TotalManager;

// Builds the overlays of the run's own managers: the opponent's line box of a last-boss battle
// (ShortDialogueScript), the end-of-run score panel (EndGameScoreIndicatorScript) shown over the
// end screens, and the end-of-run reward panel (EndGameRewardViewer). Build it after the battle
// HUD, so the panels lie over its end screens.
class RunOverlayBuilder {
 public:
  // `overlay`: the layer that covers the battle (the end screens live there).
  static void Build(TotalManager& hub, Node* overlay);
};

}  // namespace mino
