/*
 * Draws the framed board with its tiles and hands back the nodes that callers move, hide or attach
 * behaviours to. Sizes grow outward from the tiles: the grid first, then the inner panel and the
 * frame around it.
 */
#include "scene/FieldBoardBuilder.h"

#include <string>

#include "engine/Node.h"
#include "scene/Look.h"

namespace mino {

FieldBoard FieldBoardBuilder::Build(Node* parent, Vec2 localPos, float slotSize, float gap) {
  // Gaps lie only between tiles: slots of 180 with gaps of 15 give 4 x 180 + 3 x 15 = 765, and a
  // frame of 833.
  const float gridSide = FieldBoard::columns * slotSize + (FieldBoard::columns - 1) * gap;
  const float margin = 34;
  FieldBoard f;
  f.board = look::Panel(parent, "fieldBoard", localPos, {gridSide + 2 * margin, gridSide + 2 * margin},
                        look::frame, 40, look::frameOutline, 6);
  look::Panel(f.board, "inner", {}, {gridSide + margin, gridSide + margin}, look::boardInner, 28,
              look::panelOutline, 2);
  f.grid = f.board->AddChild("slots");
  f.grid->setSizeDelta({gridSide, gridSide});
  Layout& layout = f.grid->layout();
  layout.kind = Layout::Kind::grid;
  layout.columns = FieldBoard::columns;
  layout.cellSize = {slotSize, slotSize};
  layout.spacing = gap;
  for (int i = 0; i < FieldBoard::slotCount; ++i) {
    Node* slot = look::Panel(f.grid, "slot" + std::to_string(i), {}, {slotSize, slotSize}, look::slot,
                             look::slotRadius, look::slotOutline, 3);
    // A faint lighter upper half gives the tile some depth.
    look::Panel(slot, "shine", {0, slotSize * 0.22f}, {slotSize - 24, slotSize * 0.44f}, look::slotShine,
                look::slotRadius - 8);
    f.fieldSlots[i] = slot;
  }
  // The tiles were all created at the same spot; this places them now, so callers get a board
  // already laid out.
  f.grid->RebuildImmediate();
  return f;
}

}  // namespace mino
