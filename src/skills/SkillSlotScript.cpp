/*
 * Keeps one skill's record and draws it on the element's viewers. Changes to the record go through
 * setCurrentSkillData, or through TakeCooltimeOneTurn, and both end in InitializeThisSkillSlot,
 * which redraws everything from the record. Presses are polled each frame and go to the skill
 * manager in battle or to the info panel elsewhere.
 */
#include "skills/SkillSlotScript.h"

#include <string>

#include "core/ObjectPooledScript.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "battle/ConcentrateHighlighter.h"
#include "battle/StageManager.h"
#include "skills/SkillManager.h"
#include "battle/InfoPanel.h"

namespace mino {

namespace {
void SetLabel(Node* viewer, int value, const char* prefix = "") {
  // Viewers are optional, so an element without this label is left alone.
  if (viewer) viewer->label().setText(prefix + std::to_string(value));
}
SkillManager& Manager() { return *TotalManager::instance->skillManager; }
}  // namespace

// Looked up once here; DisableThis needs it to return the element to its pool.
void SkillSlotScript::Awake() { op = node().GetBehaviour<ObjectPooledScript>(); }

void SkillSlotScript::Update() { UpdatePointerDown(); }

void SkillSlotScript::UpdatePointerDown() {
  TotalManager& hub = *TotalManager::instance;
  if (!hub.CheckIsClicked(&node())) return;
  if (skillSlotStateInner == SkillSlotState::onField) {
    if (hub.stageManager->interactiveState() == InteractiveState::interactable) hub.skillManager->OnClickSkillSlot(this);
    // Returns even when the battle is not interactive, so a press on the field never falls through
    // to the inventory details.
    return;
  }
  hub.concentrateHighlighter->MakeHighLight(&node());
  hub.infoPanel->Show();
  hub.infoPanel->GetSkillInfoFromInventory(this);
}

void SkillSlotScript::setSkillSlotState(SkillSlotState value) {
  skillSlotStateInner = value;
  if (skillManaNeededViewer) skillManaNeededViewer->SetActive(true);
  if (skillAmmoViewer) skillAmmoViewer->SetActive(true);
  if (skillCooltimmNeededViewer) skillCooltimmNeededViewer->SetActive(value == SkillSlotState::onField);
}

void SkillSlotScript::setCurrentSkillData(const SkillDataStruct& value) {
  // Stored before the redraw, which reads the member and not the argument.
  currentSkillDataInner = value;
  InitializeThisSkillSlot();
}

void SkillSlotScript::InitializeFromRaw(SkillCode code, bool isOnField) {
  setSkillSlotState(isOnField ? SkillSlotState::onField : SkillSlotState::onInventory);
  const SkillDictStruct row = Manager().FindSkillRawDataFromDict(code);
  setCurrentSkillData({code, 0, row.skillMana, row.skillCooltime, row.skillAmmo});
}

void SkillSlotScript::InitializeThisSkillSlot() {
  const SkillDataStruct& d = currentSkillDataInner;
  // The record holds only the code, so the picture is looked up in the catalogue on each redraw.
  const SkillDictStruct* row = Manager().skillRawDict.FindPtr(d.skillCode);
  if (skillSpriteViewer) skillSpriteViewer->image().sprite = row ? row->skillSprite : std::string();
  SetLabel(skillManaNeededViewer, d.manaNeeded);
  SetLabel(skillCooltimmNeededViewer, d.cooltimeNeeded);
  SetLabel(skillAmmoViewer, d.AmmoRemained, "x");
  if (ammoExhasutImage) ammoExhasutImage->SetActive(d.AmmoRemained <= 0);
  if (inCooltimeObj) {
    inCooltimeObj->SetActive(d.cooltiimeTurnRemained > 0);
    // The number is refreshed only while the cover is shown; at 0 the cover is hidden.
    if (d.cooltiimeTurnRemained > 0) SetLabel(cooltimeRemainedTextViewer, d.cooltiimeTurnRemained);
  }
}

void SkillSlotScript::TakeCooltimeOneTurn() {
  // Stops at 0, so the count cannot go negative however many turns pass.
  if (currentSkillDataInner.cooltiimeTurnRemained <= 0) return;
  --currentSkillDataInner.cooltiimeTurnRemained;
  // The line above changes the record without the setter, so the redraw has to be asked for here.
  InitializeThisSkillSlot();
}

void SkillSlotScript::DisableThis() {
  // Moved out of its slot first, so that a pooled element does not stay attached to the battle's
  // row.
  node().SetParent(&Manager().node(), false);
  if (op) op->DisableThisToPool();
}

}  // namespace mino
