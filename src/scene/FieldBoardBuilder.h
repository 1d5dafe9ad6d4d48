#pragma once
#include <array>

#include "engine/Vec.h"

namespace mino {

class Node;

// The 4 x 4 field as drawn on every screen that shows it: a framed board of rounded dark tiles.
struct FieldBoard {
  static constexpr int columns = 4;
  static constexpr int slotCount = 16;
  Node* board = nullptr;  // the outer frame; move or hide this to move or hide the field
  Node* grid = nullptr;   // the tiles' parent, a grid layout
  // Numbered 0-15 row by row from the top left: the order of TokenManager.fieldSlots.
  std::array<Node*, slotCount> fieldSlots{};
};

class FieldBoardBuilder {
 public:
  // Builds the board under `parent`, centred at `localPos`, with square slots of `slotSize`
  // interface units `gap` apart.
  static FieldBoard Build(Node* parent, Vec2 localPos, float slotSize = 200, float gap = 16);
};

}  // namespace mino
