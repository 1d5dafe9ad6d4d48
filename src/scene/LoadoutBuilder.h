#pragma once

namespace mino {

class Node;
class TotalManager;

// Builds the battle screen's artifact bar and skills row (six slots), the pools of skill and
// artifact elements with their templates, and makes both rows battle panels that slide in and
// out with the battle. Needs the skill and artifact managers (ManagersBuilder) and the stage
// manager (BattleHudBuilder).
class LoadoutBuilder {
 public:
  static constexpr int skillSlotCount = 6;

  static void Build(TotalManager& hub, Node* battleScreen, Node* managers);
};

}  // namespace mino
