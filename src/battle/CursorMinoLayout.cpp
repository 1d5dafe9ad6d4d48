/*
 * Gathers the pointing squares once on waking, then tells the cursor each frame whether all of
 * their centres lie between the field's corners.
 */
#include "battle/CursorMinoLayout.h"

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

void CursorMinoLayout::Update() {
  TotalManager& hub = *TotalManager::instance;
  CursorScript& cursor = *hub.cursorScript;
  // Hidden or unselected shapes must stay silent: the cursor holds a single fit flag, and their
  // result would overwrite the shown shape's.
  if (cursor.currentCursorMinoLayout != this) return;
  const TokenManager& field = *hub.tokenManager;
  size_t inside = 0;
  for (const CursorBlockSlotPoint* square : slotPointers)
    if (hub.CheckVector2InsidePos(square->centerPoint->position().xy(), field.FullfieldMin, field.FullfieldMax)) ++inside;
  // One square outside is enough to fail: 3 of 4 inside reports false.
  cursor.setIsFitInFullfield(inside == slotPointers.size());
}

}  // namespace mino
