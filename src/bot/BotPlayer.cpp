#include "bot/BotPlayer.h"

#include "bot/InputTape.h"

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
#include "scene/GameScene.h"
#include "text/ShortDialogueScript.h"
#include "text/TutorialManager.h"

namespace mino {

namespace {
constexpr int kHoldFrames = 36;     // 0.6 s: longer than the half second a card must be held
constexpr int kMoveFrames = 2;      // frames per drag step: the cursor measures the fit after moving
constexpr int kWaitTapEvery = 30;   // how often a press is offered to screens that wait for one
// A point that no button or card lies under: the middle of the field's right margin.
constexpr Vec2 kNeutralWorld{2.65f, 0.5f};
}  // namespace

BotPlayer::BotPlayer(GameScene& gameScene, uint32_t seed) : game(gameScene), rng(seed) {}

void BotPlayer::StepChecked(int frames) {
  for (int i = 0; i < frames; ++i) {
    game.Step();
    ++framesPlayed;
    if (onFrame) onFrame();
    if (!brokenInvariant.empty()) continue;
    std::string broken = invariants.CheckFrame(game.hub());
    if (!broken.empty()) brokenInvariant = "frame " + std::to_string(framesPlayed) + ": " + broken;
  }
}

void BotPlayer::Push(Input::PointerEvent event) {
  if (tape) tape->Record(game.scene().time.frameCount, event);
  game.scene().input.Push(event);
}

void BotPlayer::Press(Vec2 world) {
  Push({Input::PointerEvent::Kind::down, game.scene().camera.WorldToScreen(world)});
  StepChecked();
}

void BotPlayer::MoveTo(Vec2 world) {
  Push({Input::PointerEvent::Kind::move, game.scene().camera.WorldToScreen(world)});
  StepChecked(kMoveFrames);
}

void BotPlayer::Release() {
  Push({Input::PointerEvent::Kind::up, game.scene().input.mousePosition()});
  StepChecked();
}

std::vector<TetrisCardScript*> BotPlayer::HandCards() const {
  std::vector<TetrisCardScript*> held;
  for (HandSlotScript* holder : game.hub().tetrisCardManager->handSlots)
    if (holder->tetrisCardBelonged) held.push_back(holder->tetrisCardBelonged);
  return held;
}

// Slot centres and the points between them, in a shuffled order: every piece fits centred on
// one of them, wherever the cursor puts the piece's pivot.
std::vector<Vec2> BotPlayer::DropCandidates() const {
  const auto& slots = game.hub().tokenManager->fieldSlots;
  const Vec2 first = slots.front()->node().position().xy();
  const Vec2 last = slots.back()->node().position().xy();
  std::vector<Vec2> points;
  for (int i = 0; i <= 6; ++i)
    for (int j = 0; j <= 6; ++j)
      points.push_back({first.x + (last.x - first.x) * i / 6.f, first.y + (last.y - first.y) * j / 6.f});
  return points;
}

bool BotPlayer::AimOverField(bool centreFirst) {
  const CursorScript& cursor = *game.hub().cursorScript;
  std::vector<Vec2> candidates = DropCandidates();
  std::shuffle(candidates.begin(), candidates.end(), rng);
  if (centreFirst) {
    const Vec2 c = game.hub().tokenManager->fullField->position().xy();
    std::stable_sort(candidates.begin(), candidates.end(),
                     [c](Vec2 a, Vec2 b) { return (a - c).Length() < (b - c).Length(); });
  }
  for (Vec2 p : candidates) {
    MoveTo(p);
    if (cursor.isFitInFullfield()) return true;
  }
  return false;
}

// How good the piece's place is, in rough hp terms: a kill is worth most, more the sooner the
// monster would strike and the harder; a hit that does not kill still counts its damage; a potion
// is worth the hp it gives back; a trap costs its power. A place where the piece does not fit is
// never chosen.
int BotPlayer::PlaceScore() const {
  const TotalManager& hub = game.hub();
  if (!hub.cursorScript->isFitInFullfield()) return -1000;
  const TetrisCardScript* card = hub.tetrisCardManager->currentSelectedCard;
  if (!card) return -1000;
  const int missingHp = std::max(0, hub.statusManager->maxHp() - hub.statusManager->hp());
  int score = 0;
  for (FieldSlotScript* slot : hub.tokenManager->fieldSlots) {
    const TokenScript* token = slot->tokenBelonged;
    if (!token || !token->isCursorOverlapped()) continue;
    const TokenDataStruct data = token->currentTokenData();
    switch (token->currentClass) {
      case TokenDataClass::TokenClass::monster: score += MonsterHitScore(*token, card->currentCardData()); break;
      case TokenDataClass::TokenClass::item: score += 3 * std::min(data.tokenPower, missingHp); break;
      case TokenDataClass::TokenClass::obj:
        if (card->currentCardData().special != TetrisCardData::SpecialType::dexternity) score -= 4 * data.tokenPower;
        break;
    }
  }
  return score;
}

int BotPlayer::MonsterHitScore(const TokenScript& token, const TetrisCardDataStruct& card) {
  const TokenDataStruct data = token.currentTokenData();
  const bool shieldHolds = token.isHavingShield() && card.special != TetrisCardData::SpecialType::guardCrash;
  const int damage = shieldHolds ? 0 : std::min(card.minoPower, data.tokenPower);
  const int urgency = 4 - std::clamp(data.remainedTurn, 1, 3);  // 3 when it strikes at the turn's end
  if (damage < data.tokenPower) return 6 + 2 * damage + (shieldHolds ? 4 : 0);
  if (token.isBoss()) return 1000;  // the battle is won
  return 30 + data.tokenPower * urgency * 3;
}

// Presses the card and drags its piece over the field, keeping the best place; the card is
// still held when it returns. A score below every real one when the card cannot be picked up.
std::pair<int, Vec2> BotPlayer::BestPlaceFor(TetrisCardScript& card) {
  Press(card.node().position().xy());
  if (game.hub().cursorScript->cursorState() != CursorScript::CursorState::tetrisCardAiming) return {-2000, {}};
  std::vector<Vec2> candidates = DropCandidates();
  std::shuffle(candidates.begin(), candidates.end(), rng);
  std::pair<int, Vec2> best{-1000, candidates.front()};
  for (Vec2 p : candidates) {
    MoveTo(p);
    if (const int score = PlaceScore(); score > best.first) best = {score, p};
  }
  return best;
}

bool BotPlayer::PlayOneCard() {
  // Every card is tried and put back (released off the field); the best one is played. On a tie
  // the leftmost wins, since it is the one the turn's end would throw away.
  const std::vector<TetrisCardScript*> cards = HandCards();
  const CursorScript& cursor = *game.hub().cursorScript;
  TetrisCardScript* chosen = nullptr;
  std::pair<int, Vec2> best{-1000, {}};
  for (TetrisCardScript* card : cards) {
    const std::pair<int, Vec2> place = BestPlaceFor(*card);
    if (place.first <= -2000) {
      Release();
      return false;
    }
    MoveTo(kNeutralWorld);
    Release();
    if (!chosen || place.first > best.first) {
      chosen = card;
      best = place;
    }
  }
  if (!chosen) return false;
  Press(chosen->node().position().xy());
  if (cursor.cursorState() != CursorScript::CursorState::tetrisCardAiming) {
    Release();
    return false;
  }
  MoveTo(best.second);
  const int held = static_cast<int>(cursor.clickTimer * 60);
  if (held < kHoldFrames) StepChecked(kHoldFrames - held);
  // A place on the field's very edge may have slipped off while the screen settled.
  const bool fits = cursor.isFitInFullfield() || AimOverField(true);
  Release();
  if (fits) ++cardsPlayed;
  return fits;
}

// Screens of a battle that wait for a press: the boss's line once it may be closed, and the
// beaten boss's picture at the end of a run.
void BotPlayer::HandleWaitingScreens() {
  const TotalManager& hub = game.hub();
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

std::string BotPlayer::StateReport() const {
  const StageManager& stage = *game.hub().stageManager;
  return "state " + std::string(NameOf(stage.interactiveState())) + ", transition " +
         (stage.isBattleTransition() ? "on" : "off") + ", allFragCounter " + std::to_string(stage.allFragCounter) +
         ", cardEffectFragCounter " + std::to_string(stage.cardEffectFragCounter) + ", cardDrawFragCounter " +
         std::to_string(stage.cardDrawFragCounter) + ", turn " + std::to_string(stage.turn()) + ", kills " +
         std::to_string(stage.enemyKillCount) + ", hp " + std::to_string(game.hub().statusManager->hp());
}

bool BotPlayer::ConfirmTutorialPanel() {
  const TutorialManager* tutorial = game.hub().tutoManager;
  if (!tutorial) return false;
  for (Node* panel : tutorial->tutoPanelList) {
    if (!panel->activeInHierarchy()) continue;
    if (Node* confirm = panel->Find("confirmButton")) {
      Press(confirm->position().xy());
      Release();
      return true;
    }
  }
  return false;
}

BotPlayer::Outcome BotPlayer::PlayBattle(int maxFrames, int stallFrames) {
  const StageManager& stage = *game.hub().stageManager;
  const int until = framesPlayed + maxFrames;
  battleStarted = false;
  stalled = false;
  // Progress is a card played or a change of state; a long stretch of neither is a stall.
  int lastProgressFrame = framesPlayed;
  int lastCards = cardsPlayed;
  InteractiveState lastState = stage.interactiveState();
  bool lastTransition = stage.isBattleTransition();
  while (framesPlayed < until) {
    if (ConfirmTutorialPanel()) continue;
    const InteractiveState state = stage.interactiveState();
    if (battleStarted && !stage.isBattleTransition()) {
      if (state == InteractiveState::menu || state == InteractiveState::mapping) turnsPlayed += stage.turn();
      if (state == InteractiveState::menu) return Outcome::lost;
      if (state == InteractiveState::mapping) return Outcome::won;
    }
    if (cardsPlayed != lastCards || state != lastState || stage.isBattleTransition() != lastTransition) {
      lastProgressFrame = framesPlayed;
      lastCards = cardsPlayed;
      lastState = state;
      lastTransition = stage.isBattleTransition();
    } else if (framesPlayed - lastProgressFrame >= stallFrames) {
      stalled = true;
      stallReport = "nothing moved on for " + std::to_string(stallFrames) + " frames: " + StateReport();
      return Outcome::unfinished;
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
  stalled = true;
  stallReport = "after " + std::to_string(maxFrames) + " frames: " + StateReport();
  return Outcome::unfinished;
}

}  // namespace mino
