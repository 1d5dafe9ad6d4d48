/*
 * Builds one small panel with three stacked signs and stores the nodes and the rotator in the save
 * manager, which can then switch between them.
 */
#include "scene/SavingMarkBuilder.h"

#include "engine/Camera.h"
#include "engine/Node.h"
#include "fx/Rotator.h"
#include "fx/SpriteSlider.h"
#include "save/SaveLoadManager.h"
#include "scene/Look.h"

namespace mino {

namespace {
constexpr Vec2 kMarkSize{120, 120};
constexpr Color kDone = Color::Rgb(0x7DD87D);
constexpr Color kFailed = Color::Rgb(0xE0605A);
}  // namespace

void SavingMarkBuilder::Build(SaveLoadManager& saves, Node* overlay) {
  // The panel's centre is 120 in from the right edge and 180 down from the top, which leaves gaps
  // of 60 and 120 beside the 120-unit panel.
  const Vec2 corner{Camera::screenSize.x / 2 - kMarkSize.x, Camera::screenSize.y / 2 - kMarkSize.y - 60};
  Node* mark = look::Panel(overlay, "savingMark", corner, kMarkSize, look::panel, 24, look::frameOutline, 4);
  mark->AddBehaviour<SpriteSlider>()->isFromRight = true;
  Node* icon = look::Text(mark, "savingIcon", {0, 0}, kMarkSize, "↻", 72, look::textMain, true);
  // The rotator is on the sign, not on the panel, so the frame stays still.
  saves.iconRotator = icon->AddBehaviour<Rotator>();
  saves.savingIcon = icon;
  saves.saveDoneIcon = look::Text(mark, "saveDoneIcon", {0, 0}, kMarkSize, "✔", 72, kDone, true);
  saves.saveFailedIcon = look::Text(mark, "saveFailedIcon", {0, 0}, kMarkSize, "✖", 72, kFailed, true);
  // The signs share one position, so only the turning one starts active.
  saves.saveDoneIcon->SetActive(false);
  saves.saveFailedIcon->SetActive(false);
  saves.savingMark = mark;
  mark->SetActive(false);
}

}  // namespace mino
