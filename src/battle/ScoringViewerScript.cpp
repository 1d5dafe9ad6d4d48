/*
 * Turns the experience stored in StatusManager into run score. CalcScore empties that store, takes
 * the kill count, lets ReturnFactors judge the board and hands both to DisplayScoring, which
 * multiplies, lights the badges and adds the points to scoreBucket. Update then moves the bucket
 * into StageManager's score over the following frames and slides the panel out when its timer
 * ends. ResetForBattle has to run at each battle start, or a combo and the boss-kill flag would
 * carry over from the battle before.
 */
#include "battle/ScoringViewerScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string_view>

#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TokenManager.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "fx/SpriteSlider.h"

namespace mino {

namespace {

constexpr float kPanelTime = 2.5f;

// A long endless climb multiplies its way past what an int holds: the points, the bank and the
// run score stop at the largest int instead of wrapping round to a negative score.
constexpr int kMostPoints = std::numeric_limits<int>::max();

// Compares against the room left before adding, so the sum itself cannot overflow; total must not
// be negative.
int AddUpToMost(int total, int more) { return more > kMostPoints - total ? kMostPoints : total + more; }

float MultiKillFactor(int kills) {
  switch (kills) {
    case 2: return 1.5f;
    case 3: return 2.5f;
    case 4: return 4.f;
    default: return 1.f;  // 0, 1 or more than 4 kills earn no factor
  }
}

void SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

void ScoringViewerScript::Awake() { timer = kPanelTime; }

void ScoringViewerScript::ResetForBattle() {
  killComboCount = 0;
  multiKillCount = 0;
  isBossKillScored = false;
}

void ScoringViewerScript::CalcScore() {
  StatusManager& status = *TotalManager::instance->statusManager;
  const int base = static_cast<int>(status.expStorage);
  status.expStorage = 0;
  // The store is emptied by now, but the counters are untouched: kills of an action that earned
  // under 1 wait for the next scoring and the combo survives.
  if (base < 1) return;
  const int kills = multiKillCount;
  multiKillCount = 0;
  // A scored action without a kill breaks the chain to 0, which DisplayScoring treats as no
  // factor.
  killComboCount = kills >= 1 ? killComboCount + 1 : 0;
  DisplayScoring(base, ReturnFactors(kills));
  SlidePanelIn();
  timer = kPanelTime;
}

// In a last-boss battle the enemies left never count down: the field is clear when no monster
// stands on it, and the final kill is the boss's death (scored once).
ScoringSturct ScoringViewerScript::ReturnFactors(int kills) {
  const TotalManager& hub = *TotalManager::instance;
  const StageManager& stage = *hub.stageManager;
  ScoringSturct factors{kills, killComboCount, false, false};
  if (stage.currentMapType() == MapButtonDataClass::MapButtonType::lastBoss) {
    factors.isFieldClear = hub.tokenManager->ReturnAllMonsterToken().empty();
    factors.isLast = hub.tokenManager->isBossDefeated && !isBossKillScored;
    isBossKillScored = isBossKillScored || factors.isLast;
    return factors;
  }
  const int defeatCount = stage.currentDefeatCount();
  // True when each enemy already taken off the remaining count has been killed: of 10, with 6
  // remaining, 4 kills make a clear field and 3 do not.
  factors.isFieldClear = stage.enemyKillCount + stage.remainedEnemies() == defeatCount;
  factors.isLast = stage.remainedEnemies() <= 0 && stage.enemyKillCount >= defeatCount;
  return factors;
}

void ScoringViewerScript::DisplayScoring(int _baseAmount, ScoringSturct _multiplier) {
  for (Node* badge : {multiKill, comboKill, fieldClear, lastOneShot}) SetShown(badge, false);
  float x = static_cast<float>(_baseAmount);
  const float multi = MultiKillFactor(_multiplier.isMultiKill);
  if (multi != 1.f) {
    x *= multi;
    SetShown(multiKill, true);
  }
  if (_multiplier.isComboKill > 0) {
    x *= static_cast<float>(_multiplier.isComboKill);
    // A first combo multiplies by 1, so its badge stays hidden.
    SetShown(comboKill, _multiplier.isComboKill != 1);
  }
  if (_multiplier.isFieldClear) {
    x *= 5.f;
    SetShown(fieldClear, true);
  }
  if (_multiplier.isLast) {
    x *= 10.f;
    SetShown(lastOneShot, true);
  }
  // Base 12 with two kills, combo 3 and a clear field gives 12 * 1.5 * 3 * 5 = 270. The limit is
  // tested as a float because converting a float beyond the int range is undefined.
  const int points = x >= static_cast<float>(kMostPoints) ? kMostPoints : static_cast<int>(x);
  scoreBucket = AddUpToMost(scoreBucket, points);
  if (!pointTextViewer) return;
  std::array<char, 24> buffer{'+'};
  auto [end, ec] = std::to_chars(buffer.data() + 1, buffer.data() + buffer.size(), points);
  pointTextViewer->label().setText(std::string_view(buffer.data(), static_cast<size_t>(end - buffer.data())));
}

void ScoringViewerScript::SlidePanelIn() {
  if (!scoringPanel) return;
  scoringPanel->node().SetActive(false);
  scoringPanel->node().SetActive(true);
}

void ScoringViewerScript::Update() {
  PayOutBucket();
  UpdatePanelTimer();
}

void ScoringViewerScript::PayOutBucket() {
  if (scoreBucket <= 0) return;
  // Pays a third per frame, so 100 goes out as 33, 22, 15 and so on. The minimum of 1 empties a
  // bucket of 1 or 2, whose third rounds to 0.
  const int step = std::max(1, scoreBucket / 3);
  scoreBucket -= step;
  StageManager& stage = *TotalManager::instance->stageManager;
  stage.setScore(AddUpToMost(stage.score(), step));
}

void ScoringViewerScript::UpdatePanelTimer() {
  // A timer that has run out stays put, so the panel is sent back once per scoring.
  if (timer <= 0) return;
  timer -= time().deltaTime;
  if (timer <= 0 && scoringPanel) scoringPanel->GoBackWard();
}

}  // namespace mino
