/*
 * Holds the points and boosts of a run's start and keeps the panel in step with them. Each change
 * of points goes through the setter, which rewrites the point label and the buttons.
 */
#include "run/BasePowerUpManager.h"

#include <string>

#include "core/TotalManager.h"
#include "engine/Node.h"
#include "run/BasePowerUpButtonScript.h"
#include "core/SFXManager.h"

namespace mino {

namespace {
constexpr int kBackSfx = 0;  // the button sound
}  // namespace

void BasePowerUpManager::setPowerUpPoint(int value) {
  powerUpPoingInner = value;
  UpdateSpInterface();
}

void BasePowerUpManager::CheckToOpenBasePowerUpPanel() {
  // Cleared before the early return, so a start without points carries no old boosts, and before
  // InitializeThis, so the buttons draw their costs from level 0.
  initialMana = initialHp = additionalExp = evasion = 0;
  leftForMenuInner = false;
  if (powerUpPoingInner == 0) {
    if (basePowerUpPanel) basePowerUpPanel->SetActive(false);
    return;
  }
  if (basePowerUpPanel) basePowerUpPanel->SetActive(true);
  UpdateSpInterface();
  for (BasePowerUpButtonScript* button : {button_mana, button_hp, button_exp, button_evasion})
    if (button) button->InitializeThis();
}

void BasePowerUpManager::UpdateSpInterface() {
  if (pointTextViewer) pointTextViewer->label().setText("남은 SP " + std::to_string(powerUpPoingInner));
  for (BasePowerUpButtonScript* button : {button_mana, button_hp, button_exp, button_evasion})
    if (button) button->UpdateText();
}

void BasePowerUpManager::OnCloseButtonClick() {
  if (basePowerUpPanel) basePowerUpPanel->SetActive(false);
}

void BasePowerUpManager::OnBackButtonClick() {
  // A back press with the panel already closed must not set leftForMenu; the close button leaves
  // that flag alone.
  if (!basePowerUpPanel || !basePowerUpPanel->activeSelf()) return;
  TotalManager::instance->sfxManager->PlaySfx(kBackSfx);
  leftForMenuInner = true;
  basePowerUpPanel->SetActive(false);
}

}  // namespace mino
