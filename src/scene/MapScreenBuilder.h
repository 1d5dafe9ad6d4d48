#pragma once

namespace mino {

class Node;
class TotalManager;

// The floor map: a column of floor nodes over the dungeon's backdrop, scrolled so the current
// floor sits low on the screen, and the strip under it (the frame the inventory tabs share).
// Also the map node's template for the hub's mapButtonOp pool.
class MapScreenBuilder {
 public:
  static void Build(TotalManager& hub, Node* screens);
};

}  // namespace mino
