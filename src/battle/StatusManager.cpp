/*
 * Keeps the player's numbers consistent with each other and with their labels and bars. Changes go
 * through the setters, which build on one another: setExp may call setLv, setLv recomputes the
 * maximum through setMaxHp, and setMaxHp ends in setHp, which caps hp. The maximum therefore has
 * to be set before an hp value is assigned. TakeDamage, TakeHeal and HarvestExp are the gameplay
 * entry points: they work out an amount, pass it to the setters and raise the matching game event
 * where there is one.
 */
#include "battle/StatusManager.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "battle/ArtifactQuery.h"
#include "battle/ConcentrateHighlighter.h"
#include "battle/RunSide.h"
#include "battle/StageManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TokenManager.h"
#include "core/ArtifactDataClass.h"
#include "core/GameEvent.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "fx/FillAmountEaser.h"
#include "fx/FrameFlashScript.h"
#include "services/PlayServiceIds.h"
#include "services/PlayServiceManager.h"
#include "text/TextAlarmScript.h"
#include "battle/InfoPanel.h"

namespace mino {

namespace {

using ArtifactCode = ArtifactDataClass::ArtifactCode;

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr float kEvasionWingChance = 0.07f;
constexpr float kExpPlusFactor = 0.07f;
constexpr int kAliceHeal = 15;

// Writes prefix + number without touching the heap (labels are rewritten on every change).
void ShowNumber(Node* viewer, std::string_view prefix, int value) {
  if (!viewer) return;
  char buffer[32];
  // Twelve bytes stay reserved for the number, since the longest int, -2147483648, has 11
  // characters. A prefix is cut at 20 characters.
  const size_t n = std::min(prefix.size(), sizeof buffer - 12);
  std::copy_n(prefix.data(), n, buffer);
  const auto end = std::to_chars(buffer + n, buffer + sizeof buffer, value).ptr;
  viewer->label().setText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

void Flash(FrameFlashScript* flash) {
  if (flash) flash->SetFlash();
}

bool ArtifactInPlay(ArtifactCode code) {
  TotalManager* hub = TotalManager::instance;
  return hub->artifactQuery->ReturnIsSpecificArtiExist(code);
}

}  // namespace

void StatusManager::setHp(int v) {
  // Capped above but not below, so a lethal hit leaves a negative value. While the maximum is
  // still 0, a positive hp is stored as 0.
  hpInner = std::min(v, maxHpInner);
  RefreshHpLabels();
  RefreshHpBar();
}

void StatusManager::setMaxHp(int v) {
  if (v == maxHpInner) return;
  const int old = maxHpInner;
  // Stored before setHp, which caps against it. With hp 7, a raise from 15 to 20 gives hp 12; the
  // old cap would have held it at 15 or less.
  maxHpInner = v;
  // A raise heals by the difference; a cut caps hp at the new maximum.
  setHp(v > old ? hpInner + (v - old) : hpInner);
  RefreshMaxHpLabels();
}

void StatusManager::setMaxHpAdder(int v) {
  maxHpAdderInner = v;
  // Assigning the same level reruns the maximum hp calculation without counting as a rise, so no
  // rare_alice heal happens.
  setLv(lvInner);
}

void StatusManager::setMp(int v) {
  if (v > mpInner) Flash(manaFlash);
  mpInner = std::max(0, v);
  ShowNumber(mpTextViewer, "", mpInner);
}

void StatusManager::setAp(int v) {
  apInner = std::max(0, v);
  if (apShield) apShield->SetActive(v > 0);
  ShowNumber(apTextViewer, "", apInner);
}

void StatusManager::setLv(int v) {
  // Asked only on a rise: asking fires the artifact.
  if (v > lvInner && ArtifactInPlay(ArtifactCode::rare_alice)) {
    const int hpBefore = hpInner;
    // This heal is still capped by the old maximum. The new level's raise of the maximum comes
    // later and heals on top of it.
    setHp(hpInner + kAliceHeal);
    scene().gameEvents.Raise(GameEvent::PlayerHealed{kAliceHeal, hpBefore, hpInner});
  }
  lvInner = v;
  // Level 1 needs 8 experience and level 2 needs 20. The base hp below goes from 15 to 20 over the
  // same step.
  expMax = 2.f * static_cast<float>(v) * static_cast<float>(v + 3);
  ShowNumber(lvTextViewer, "Lv. ", v);
  ShowNumber(lvTextViewerMap, "Lv. ", v);
  TotalManager* hub = TotalManager::instance;
  const int baseHp = 5 * v + 10;
  setMaxHp(hub->artifactQuery->SetStatusHpByArtifact(baseHp));
  RefreshExpBars();
  UnlockLevelAchievements();
}

void StatusManager::setExp(float v) {
  expInner = v;
  if (v >= expMax) {
    // The excess is taken before setLv, which overwrites expMax. At level 1, an assignment of 10
    // leaves 2 and then sets the next goal to 20.
    expInner = v - expMax;
    setLv(lvInner + 1);
    // Raised after setLv so that it carries the new level and maximum. A direct call to setLv does
    // not raise it.
    scene().gameEvents.Raise(GameEvent::LevelUp{lvInner, maxHpInner});
  }
  RefreshExpBars();
}

void StatusManager::TakeDamage(int amount, GameEvent::DamageCause cause, TokenDataClass::TokenType striker) {
  if (IsEvaded()) {
    TotalManager::instance->textAlarmOp->MakeFromPool<TextAlarmScript>()->InitializeTextAlarm(
        "회피!", hpHeart->position().xy(), kGrey);
    // An evaded hit still reports its full amount, with the same hp before and after.
    scene().gameEvents.Raise(GameEvent::PlayerDamaged{amount, true, apInner, hpInner, hpInner, cause, striker});
    return;
  }
  const int armourBefore = apInner, hpBefore = hpInner;
  if (apInner < amount) {
    // Copied because setAp(0) wipes the value the next line needs. A hit of 5 on armour 3 and hp
    // 10 leaves armour 0 and hp 8. A hit equal to the armour takes the other branch and costs no
    // hp.
    const int armour = apInner;
    setAp(0);
    setHp(hpInner + armour - amount);
  } else {
    setAp(apInner - amount);
  }
  Flash(damagedFlash);
  scene().gameEvents.Raise(GameEvent::PlayerDamaged{amount, false, armourBefore, hpBefore, hpInner, cause, striker});
}

bool StatusManager::IsEvaded() {
  TotalManager* hub = TotalManager::instance;
  // The power-up is in percent points: 5 gives 0.05, and evasionWing makes it 0.12. Each call
  // rolls anew, so ask once per hit.
  float chance = static_cast<float>(hub->runSide->powerUpsInPlay().evasion) * 0.01f;
  if (ArtifactInPlay(ArtifactCode::evasionWing)) chance += kEvasionWingChance;
  return random().value() < chance;
}

void StatusManager::TakeHeal(int amount) {
  const int hpBefore = hpInner;
  setHp(hpInner + amount);
  Flash(healedFlash);
  // Reports the amount asked for; the two hp values show what the cap let through.
  scene().gameEvents.Raise(GameEvent::PlayerHealed{amount, hpBefore, hpInner});
}

void StatusManager::HarvestExp(float amount) {
  if (amount < 0) return;
  TotalManager* hub = TotalManager::instance;
  const float stageLv = hub->stageManager->stageLv();
  const float level = static_cast<float>(lvInner);
  // The bonuses add up instead of multiplying. At stage level 5 and player level 3 the factor is
  // 1.4, a power-up of 10 makes it 1.5 and expPlus 1.57, so an amount of 10 gains 15.7.
  float factor = stageLv > level ? 1 + (stageLv - level) * 0.2f : 1;
  factor += static_cast<float>(hub->runSide->powerUpsInPlay().additionalExp) * 0.01f;
  if (ArtifactInPlay(ArtifactCode::expPlus)) factor += kExpPlusFactor;
  const float gain = amount * factor;
  setExp(expInner + gain);
  // Stores the whole gain, also when setExp has just spent part of it on a level.
  expStorage += gain;
}

void StatusManager::TakeOneTurn() {
  TotalManager* hub = TotalManager::instance;
  hub->tetrisCardManager->ReduceOneTurnToDeckCooltimed();
  hub->tokenManager->ReduceOneTurnToTokens();
}

void StatusManager::Update() { UpdateStatusBoxPress(); }

void StatusManager::UpdateStatusBoxPress() {
  TotalManager* hub = TotalManager::instance;
  if (hub->stageManager->interactiveState() != InteractiveState::interactable) return;
  using Item = InfoPanel::StatusItems;
  const std::pair<Node*, Item> boxes[] = {{hpInterfaceBox, Item::hp},
                                          {mpInterfaceBox, Item::mp},
                                          {lvInterfaceBox, Item::lv},
                                          {monsterInterfaceBox, Item::monster}};
  for (const auto& [box, item] : boxes) {
    // Unwired boxes are skipped, and the first one pressed ends the search, so at most one panel
    // opens per frame.
    if (!box || !hub->CheckIsClicked(box)) continue;
    hub->concentrateHighlighter->MakeHighLight(box);
    hub->infoPanel->Show();
    hub->infoPanel->ShowStatusItem(item, box);
    return;
  }
}

void StatusManager::RefreshHpLabels() {
  // As it is: a lethal hit shows how far below zero it went.
  ShowNumber(hpTextViewer, "", hpInner);
  ShowNumber(hpTextViewerMap, "", hpInner);
}

void StatusManager::RefreshMaxHpLabels() {
  ShowNumber(maxHpTextViewer, "/", maxHpInner);
  ShowNumber(maxHpTextViewerMap, "/", maxHpInner);
}

void StatusManager::RefreshHpBar() {
  if (!hpBar) return;
  // A maximum of 0 would divide by zero, and a negative hp would give a negative fill, hence the
  // clamp below.
  const float fill = maxHpInner > 0 ? static_cast<float>(hpInner) / static_cast<float>(maxHpInner) : 0;
  hpBar->target = std::clamp(fill, 0.f, 1.f);
}

void StatusManager::RefreshExpBars() {
  const float fill = expMax > 0 ? expInner / expMax : 0;
  if (expBar) expBar->fillAmount = fill;
  if (expBarMap) expBarMap->fillAmount = fill;
}

void StatusManager::UnlockLevelAchievements() {
  PlayServiceManager* service = PlayServiceManager::instance;
  // The thresholds are cumulative and are tested again on each setLv, so a level assigned straight
  // to 10 also unlocks the one for level 2.
  if (lvInner >= 2) service->UnlockAchievement(PlayServiceIds::achievement_19);
  if (lvInner >= 10) service->UnlockAchievement(PlayServiceIds::achievement_20);
  if (lvInner >= 30) service->UnlockAchievement(PlayServiceIds::achievement_21);
}

}  // namespace mino
