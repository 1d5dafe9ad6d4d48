#pragma once

namespace mino {

class Node;
class TotalManager;

// Builds the hand row (five positions and holders), the card template of the card pool, the deck
// button with its "7 / 7" counter, the deck view panel, and the aiming cursor with its seven
// piece shapes and the small info panel beside the piece. Creates TetrisCardManager and
// CursorScript; the hub finds them in its Awake.
class HandBuilder {
 public:
  // `battleScreen`: the battle screen's node (interface units); `managers`: where manager nodes
  // live; `interfaceRoot`: the cursor goes directly under it, drawn over every screen.
  // `debug` adds the debug refill button.
  static void Build(TotalManager& hub, Node* battleScreen, Node* managers, Node* interfaceRoot,
                    bool debug);
};

}  // namespace mino
