#pragma once

namespace mino {

class Node;
class TotalManager;

// Builds the reward rooms: the reward manager, its slot pool, the select page (three choices,
// take, skip and one refresh), the delete page over the inventory limits, and the cursor both
// pages share. Build it after the map screen, so the pages lie over the map.
class RewardScreenBuilder {
 public:
  static void Build(TotalManager& hub, Node* screens, Node* managers, Node* pools);
};

}  // namespace mino
