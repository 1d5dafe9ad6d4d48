#include "e2e/ScriptedPlayer.h"

#include <algorithm>

#include "battle/BattleInvariants.h"
#include "battle/CursorScript.h"
#include "battle/HandSlotScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "battle/FieldSlotScript.h"
#include "battle/TokenManager.h"
#include "battle/TokenScript.h"
#include "core/EnumNames.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "support/Harness.h"
#include "text/ShortDialogueScript.h"

namespace mino {

namespace {
constexpr int kHoldFrames = 36;     // 0.6 s: longer than the half second a card must be held
constexpr int kMoveFrames = 2;      // frames per drag step: the cursor measures the fit after moving
constexpr int kWaitTapEvery = 30;   // how often a press is offered to screens that wait for one
// A point that no button or card lies under: the middle of the field's right margin.
constexpr Vec2 kNeutralWorld{2.65f, 0.5f};
}  // namespace

ScriptedPlayer::ScriptedPlayer(Harness& harness, uint32_t seed) : h(harness), rng(seed) {}

void ScriptedPlayer::StepChecked(int frames) {
  for (int i = 0; i < frames; ++i) {
    h.Step();
    ++framesPlayed;
    if (!brokenInvariant.empty()) continue;
    std::string broken = BattleInvariants::Check(h.hub());
    if (!broken.empty()) brokenInvariant = "frame " + std::to_string(framesPlayed) + ": " + broken;
  }
}

void ScriptedPlayer::Press(Vec2 world) {
  h.scene().input.PushDown(h.scene().camera.WorldToScreen(world));
  StepChecked();
}

void ScriptedPlayer::MoveTo(Vec2 world) {
  h.scene().input.PushMove(h.scene().camera.WorldToScreen(world));
  StepChecked(kMoveFrames);
}

void ScriptedPlayer::Release() {
  h.scene().input.PushUp(h.scene().input.mousePosition());
  StepChecked();
}

std::vector<TetrisCardScript*> ScriptedPlayer::HandCards() const {
  std::vector<TetrisCardScript*> held;
  for (HandSlotScript* holder : h.hub().tetrisCardManager->handSlots)
    if (holder->tetrisCardBelonged) held.push_back(holder->tetrisCardBelonged);
  return held;
}

// Slot centres and the points between them, in a shuffled order: every piece fits centred on
// one of them, wherever the cursor puts the piece's pivot.
std::vector<Vec2> ScriptedPlayer::DropCandidates() const {
  const auto& slots = h.hub().tokenManager->fieldSlots;
  const Vec2 first = slots.front()->node().position().xy();
  const Vec2 last = slots.back()->node().position().xy();
  std::vector<Vec2> points;
  for (int i = 0; i <= 6; ++i)
    for (int j = 0; j <= 6; ++j)
      points.push_back({first.x + (last.x - first.x) * i / 6.f, first.y + (last.y - first.y) * j / 6.f});
  return points;
}

bool ScriptedPlayer::AimOverField(bool centreFirst) {
  const CursorScript& cursor = *h.hub().cursorScript;
  std::vector<Vec2> candidates = DropCandidates();
  std::shuffle(candidates.begin(), candidates.end(), rng);
  if (centreFirst) {
    const Vec2 c = h.hub().tokenManager->fullField->position().xy();
    std::stable_sort(candidates.begin(), candidates.end(),
                     [c](Vec2 a, Vec2 b) { return (a - c).Length() < (b - c).Length(); });
  }
  for (Vec2 p : candidates) {
    MoveTo(p);
    if (cursor.isFitInFullfield()) return true;
  }
  return false;
}

// How good the piece's place is: monsters it hits, potions it drinks while hurt, traps it sets
// off; a place where the piece does not fit is never chosen.
int ScriptedPlayer::PlaceScore() const {
  const TotalManager& hub = h.hub();
  if (!hub.cursorScript->isFitInFullfield()) return -1000;
  const bool hurt = hub.statusManager->hp() < hub.statusManager->maxHp();
  int score = 0;
  for (FieldSlotScript* slot : hub.tokenManager->fieldSlots) {
    const TokenScript* token = slot->tokenBelonged;
    if (!token || !token->isCursorOverlapped()) continue;
    switch (token->currentClass) {
      case TokenDataClass::TokenClass::monster: score += 10; break;
      case TokenDataClass::TokenClass::item: score += hurt ? 4 : 0; break;
      case TokenDataClass::TokenClass::obj: score -= 6; break;
    }
  }
  return score;
}

bool ScriptedPlayer::PlayOneCard() {
  std::vector<TetrisCardScript*> cards = HandCards();
  std::shuffle(cards.begin(), cards.end(), rng);
  const CursorScript& cursor = *h.hub().cursorScript;
  for (size_t i = 0; i < cards.size(); ++i) {
    Press(Harness::WorldOf(&cards[i]->node()));
    if (cursor.cursorState() != CursorScript::CursorState::tetrisCardAiming) {
      Release();
      return false;
    }
    // Looks over the field for the best place, then goes back there.
    std::vector<Vec2> candidates = DropCandidates();
    std::shuffle(candidates.begin(), candidates.end(), rng);
    int bestScore = -1000;
    Vec2 best = candidates.front();
    for (Vec2 p : candidates) {
      MoveTo(p);
      if (const int score = PlaceScore(); score > bestScore) {
        bestScore = score;
        best = p;
      }
    }
    // A card that hits nothing is put back (released off the field) while another may do better.
    if (bestScore <= 0 && i + 1 < cards.size()) {
      MoveTo(kNeutralWorld);
      Release();
      continue;
    }
    MoveTo(best);
    const int held = static_cast<int>(cursor.clickTimer * 60);
    if (held < kHoldFrames) StepChecked(kHoldFrames - held);
    // A place on the field's very edge may have slipped off while the screen settled.
    const bool fits = cursor.isFitInFullfield() || AimOverField(true);
    Release();
    if (fits) ++cardsPlayed;
    return fits;
  }
  return false;
}

// Screens of a battle that wait for a press: the boss's line once it may be closed, and the
// beaten boss's picture at the end of a run.
void ScriptedPlayer::HandleWaitingScreens() {
  const TotalManager& hub = h.hub();
  const bool lineWaits = hub.shortDialogue && hub.shortDialogue->isPassable;
  const StageManager& stage = *hub.stageManager;
  const bool pictureWaits = battleStarted && stage.isBattleTransition() && stage.interactiveState() == InteractiveState::mapping &&
                            hub.tokenManager->currentBoss == nullptr && framesPlayed % kWaitTapEvery == 0;
  if (!lineWaits && !pictureWaits) {
    StepChecked();
    return;
  }
  Press(kNeutralWorld);
  Release();
}

std::string ScriptedPlayer::StateReport() const {
  const StageManager& stage = *h.hub().stageManager;
  return "state " + std::string(NameOf(stage.interactiveState())) + ", transition " +
         (stage.isBattleTransition() ? "on" : "off") + ", allFragCounter " + std::to_string(stage.allFragCounter) +
         ", cardEffectFragCounter " + std::to_string(stage.cardEffectFragCounter) + ", cardDrawFragCounter " +
         std::to_string(stage.cardDrawFragCounter) + ", turn " + std::to_string(stage.turn()) + ", kills " +
         std::to_string(stage.enemyKillCount) + ", hp " + std::to_string(h.hub().statusManager->hp());
}

ScriptedPlayer::Outcome ScriptedPlayer::PlayBattle(int maxFrames) {
  const StageManager& stage = *h.hub().stageManager;
  const int until = framesPlayed + maxFrames;
  battleStarted = false;
  while (framesPlayed < until) {
    const InteractiveState state = stage.interactiveState();
    if (battleStarted && !stage.isBattleTransition()) {
      if (state == InteractiveState::menu) return Outcome::lost;
      if (state == InteractiveState::mapping) return Outcome::won;
    }
    if (state == InteractiveState::interactable && !stage.isBattleTransition()) {
      if (!battleStarted) {
        defeatCount = stage.currentDefeatCount();
        isLastBoss = stage.currentMapType() == MapButtonDataClass::MapButtonType::lastBoss;
      }
      battleStarted = true;
      if (!PlayOneCard()) StepChecked();
      continue;
    }
    HandleWaitingScreens();
  }
  stallReport = "after " + std::to_string(maxFrames) + " frames: " + StateReport();
  return Outcome::unfinished;
}

}  // namespace mino
