/*
 * Sells one boost for points: a random cost is drawn from the boost's current level, shown on the
 * button and charged on a click. The boost values and the points live in BasePowerUpManager, while
 * a button keeps its own cost. The manager calls InitializeThis when the panel opens and
 * UpdateText when the points change; a purchase ends by drawing the next cost.
 */
#include "run/BasePowerUpButtonScript.h"

#include <cmath>
#include <iostream>
#include <string>

#include "battle/StatusManager.h"
#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "run/BasePowerUpManager.h"
#include "core/SFXManager.h"

namespace mino {

namespace {
using Type = BasePowerUpButtonScript::BasePowerUpType;
constexpr float kPurchaseShake = 0.15f;
constexpr int kBoughtSfx = 1;

struct BoostText {
  const char* prefix;
  const char* suffix;
};
// The current boost value goes between the two parts. The suffix ends in a line break, so the cost
// starts the second line.
BoostText TextOf(Type type) {
  switch (type) {
    case Type::mana: return {"초기마나+1 <I><color=yellow>(현재+", ")</color></I><color=#999999>\n"};
    case Type::hp: return {"초기체력+5 <I><color=yellow>(현재+", ")</color></I><color=#999999>\n"};
    case Type::exp: return {"추가경험치+3% <I><color=yellow>(현재+", "%)</color></I><color=#999999>\n"};
    case Type::evasion: return {"회피율+2% <I><color=yellow>(현재+", "%)</color></I><color=#999999>\n"};
  }
  return {"", ""};
}

int CurrentValue(const BasePowerUpManager& m, Type type) {
  switch (type) {
    case Type::mana: return m.initialMana;
    case Type::hp: return m.initialHp;
    case Type::exp: return m.additionalExp;
    case Type::evasion: return m.evasion;
  }
  return 0;
}

void Burst(Node* at) {
  ObjectPooler* op = TotalManager::instance->skillEffectOp;
  if (at) op->MakeObjectFromPool()->node().setPosition(at->position());
}
}  // namespace

// Divides the boost by the step OnClickThis adds, so the two switches must agree: 15 hp at 5 a
// purchase is level 3.
float BasePowerUpButtonScript::Level() const {
  const BasePowerUpManager& m = *TotalManager::instance->basePowerManager;
  switch (basePowerUpType) {
    case Type::mana: return static_cast<float>(m.initialMana);
    case Type::hp: return static_cast<float>(m.initialHp) / 5.0f;
    case Type::exp: return static_cast<float>(m.additionalExp) / 3.0f;
    case Type::evasion: return static_cast<float>(m.evasion) * 0.5f;
  }
  return 0;
}

void BasePowerUpButtonScript::InitializeThis() {
  const float r = random().Range(1.0f, 2.5f);
  // The cast drops the fraction: level 0 costs 1 or 2 points, level 2 costs 25 to 62.
  currentCost = static_cast<int>(r * std::pow(5.0f, Level()));
  UpdateText();
}

void BasePowerUpButtonScript::UpdateText() {
  const BasePowerUpManager& m = *TotalManager::instance->basePowerManager;
  if (thisButton) thisButton->button().interactable = m.powerUpPoint() >= currentCost;
  if (!textViewer) return;
  const BoostText text = TextOf(basePowerUpType);
  textViewer->label().setText(std::string(text.prefix) + std::to_string(CurrentValue(m, basePowerUpType)) +
                              text.suffix + std::to_string(currentCost) + " SP 필요");
}

void BasePowerUpButtonScript::OnClickThis() {
  TotalManager& hub = *TotalManager::instance;
  BasePowerUpManager& m = *hub.basePowerManager;
  if (m.powerUpPoint() < currentCost) {
    std::clog << "포인트모자라용\n";
    UpdateText();
    return;
  }
  hub.sfxManager->PlaySfx(kBoughtSfx);
  hub.SetShakeCam(kPurchaseShake);
  // The setter refreshes the panel's buttons at once, this one still with its old cost and boost
  // value; InitializeThis below brings it up to date.
  m.setPowerUpPoint(m.powerUpPoint() - currentCost);
  Burst(&node());
  Burst(m.pointTextViewer);
  switch (basePowerUpType) {
    case Type::mana: m.initialMana += 1; break;
    case Type::hp:
      m.initialHp += 5;
      // Re-applying the level recomputes max hp, and hp grows with it.
      hub.statusManager->setLv(hub.statusManager->lv());
      break;
    case Type::exp: m.additionalExp += 3; break;
    case Type::evasion: m.evasion += 2; break;
  }
  // Has to follow the boost's increase, because Level derives the new cost from it.
  InitializeThis();
}

}  // namespace mino
