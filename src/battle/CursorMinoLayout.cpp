#include "battle/CursorMinoLayout.h"

#include <cmath>

#include "battle/CursorBlockSlotPoint.h"
#include "battle/CursorScript.h"
#include "battle/TokenManager.h"
#include "core/TotalManager.h"
#include "engine/Node.h"

namespace mino {

void CursorMinoLayout::Awake() {
  slotPointers.clear();
  for (const auto& child : node().children()) {
    auto* square = child->GetBehaviour<CursorBlockSlotPoint>();
    if (square && square->isPointing) slotPointers.push_back(square);
  }
}

void CursorMinoLayout::ColorChange(Color c) {
  for (CursorBlockSlotPoint* square : slotPointers) square->overlay->color = c;
}

bool CursorMinoLayout::EverySquareOnField() const {
  const TotalManager& hub = *TotalManager::instance;
  const TokenManager& field = *hub.tokenManager;
  for (const CursorBlockSlotPoint* square : slotPointers)
    if (!hub.CheckVector2InsidePos(square->centerPoint->position().xy(), field.FullfieldMin, field.FullfieldMax))
      return false;
  return true;
}

void CursorMinoLayout::SnapToCells() {
  node().setLocalPosition({});
  const TokenManager& field = *TotalManager::instance->tokenManager;
  const float s = field.fieldSize;
  if (slotPointers.empty() || s <= 0) return;
  // The squares keep the field's pitch, so moving one onto the centre of the cell it points at
  // moves every square onto its own cell.
  const Vec2 firstCell = field.FullfieldMin + Vec2(s / 2, s / 2);
  const Vec2 c = slotPointers.front()->centerPoint->position().xy();
  const Vec2 snapped = firstCell + Vec2(std::round((c.x - firstCell.x) / s) * s, std::round((c.y - firstCell.y) / s) * s);
  const Vec3 at = node().position();
  node().setPosition({at.x + snapped.x - c.x, at.y + snapped.y - c.y, at.z});
}

void CursorMinoLayout::Update() {
  CursorScript& cursor = *TotalManager::instance->cursorScript;
  if (cursor.currentCursorMinoLayout != this) return;
  // A piece that fits sits on the cells it will strike; one that does not follows the pointer.
  SnapToCells();
  const bool fits = EverySquareOnField();
  if (!fits) node().setLocalPosition({});
  cursor.setIsFitInFullfield(fits);
}

}  // namespace mino
