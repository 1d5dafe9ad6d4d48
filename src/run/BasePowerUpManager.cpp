/*
 * Holds the points and the boosts, and passes each new point total on to the panel's label and
 * buttons. The buttons call back into setPowerUpPoint when they sell something.
 */
#include "run/BasePowerUpManager.h"

#include <string>

#include "engine/Node.h"
#include "run/BasePowerUpButtonScript.h"

namespace mino {

void BasePowerUpManager::setPowerUpPoint(int value) {
  // Stored before the refresh, because the buttons read it through powerUpPoint().
  powerUpPoingInner = value;
  UpdateSpInterface();
}

void BasePowerUpManager::CheckToOpenBasePowerUpPanel() {
  // Cleared even when the panel stays shut, and before InitializeThis, which derives the prices
  // from these values.
  initialMana = initialHp = additionalExp = evasion = 0;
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
  // Prices stay as drawn; only the text and whether each button can be pressed are updated.
  for (BasePowerUpButtonScript* button : {button_mana, button_hp, button_exp, button_evasion})
    if (button) button->UpdateText();
}

void BasePowerUpManager::OnCloseButtonClick() {
  if (basePowerUpPanel) basePowerUpPanel->SetActive(false);
}

}  // namespace mino
