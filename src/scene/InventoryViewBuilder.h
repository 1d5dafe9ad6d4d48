#pragma once

namespace mino {

class TotalManager;

// Builds the three tabs beside the map (map, inventory, shop) on the map's bottom strip and the
// inventory page over the map: the card, skill and artifact areas with their captions and the
// rune caption, and wires them into the hub's InventoryViewScript. Build it after the map screen.
class InventoryViewBuilder {
 public:
  static void Build(TotalManager& hub);
};

}  // namespace mino
