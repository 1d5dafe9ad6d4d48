#include "scene/SavingMarkBuilder.h"

#include "engine/Camera.h"
#include "engine/Node.h"
#include "fx/Rotator.h"
#include "fx/SpriteSlider.h"
#include "save/SaveLoadManager.h"
#include "scene/Look.h"

namespace mino {

namespace {
// A status chip at the top left, where the menu and the map's header leave room, not a button: a flat pill without the gold frame and bevel every pressable
// thing wears, with a state's mark and a word.
constexpr Vec2 kChipSize{260, 84};
constexpr float kMarkX = -78;
constexpr float kCaptionX = 34;
constexpr Vec2 kCaptionSize{170, 70};
constexpr float kCaptionPoints = 38;
constexpr Color kDone = Color::Rgb(0x7DD87D);
constexpr Color kFailed = Color::Rgb(0xE0605A);

// One state of the chip: a lit dot at the left (with `mark` on it, if any) and its word beside it.
Node* ChipState(Node* chip, const char* name, const char* mark, const char* caption, Color tint) {
  Node* state = chip->AddChild(name);
  state->setSizeDelta(kChipSize);
  Node* dot = look::Panel(state, "mark", {kMarkX, 0}, {40, 40}, tint, 20, look::Over(Color::Rgb(0xFFFFFF, 0.4f), tint), 3);
  if (*mark) look::Text(dot, "glyph", {0, 2}, {40, 52}, mark, 36, look::boardInner, true);  // a line of 36 is taller than the dot
  look::Text(state, "caption", {kCaptionX, 0}, kCaptionSize, caption, kCaptionPoints, tint, true);
  return state;
}
}  // namespace

void SavingMarkBuilder::Build(SaveLoadManager& saves, Node* overlay) {
  const Vec2 corner{-Camera::screenSize.x / 2 + kChipSize.x / 2 + 24, Camera::screenSize.y / 2 - kChipSize.y / 2 - 28};
  Node* mark = look::Panel(overlay, "savingMark", corner, kChipSize, look::Over(look::panel.WithAlpha(0.92f), look::background),
                           kChipSize.y / 2, look::panelOutline, 3);
  mark->AddBehaviour<SpriteSlider>()->isFromRight = false;
  Node* saving = mark->AddChild("savingIcon");
  saving->setSizeDelta(kChipSize);
  Node* spinner = look::Text(saving, "spinner", {kMarkX, 0}, {56, 56}, "◐", 46, look::textMuted, true);
  saves.iconRotator = spinner->AddBehaviour<Rotator>();
  look::Text(saving, "caption", {kCaptionX, 0}, kCaptionSize, "저장 중", kCaptionPoints, look::textMuted, true);
  saves.savingIcon = saving;
  saves.saveDoneIcon = ChipState(mark, "saveDoneIcon", "", "저장됨", kDone);
  saves.saveFailedIcon = ChipState(mark, "saveFailedIcon", "!", "저장 실패", kFailed);
  saves.saveDoneIcon->SetActive(false);
  saves.saveFailedIcon->SetActive(false);
  saves.savingMark = mark;
  mark->SetActive(false);
}

}  // namespace mino
