#pragma once

namespace mino {

class Node;
class TotalManager;

// The power-up panel of an endless start: the points left, the four boosts and the close button.
class PowerUpBuilder {
 public:
  static void Build(TotalManager& hub, Node* screens);
};

}  // namespace mino
