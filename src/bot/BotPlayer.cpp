/*
 * Plays a battle as a player would, by pushing pointer events into the scene and stepping it frame
 * by frame. PlayBattle loops over the game's state: in an interactable phase it tries skills and
 * then drops one card, otherwise it waits or taps the screens that need it. Decisions are made on
 * a fresh BoardSnapshot, by SkillAdvisor and DropPlanner. Pointer events go through Push, which
 * also records them, and frames through StepChecked, which counts them and checks the invariants,
 * so new actions should use these two.
 */
#include "bot/BotPlayer.h"

#include "bot/DropPlanner.h"
#include "bot/InputTape.h"

#include <algorithm>

#include "scene/BattleInvariants.h"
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
#include "core/GameEvent.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "scene/GameScene.h"
#include "skills/SkillSlotScript.h"
#include "text/ShortDialogueScript.h"
#include "text/TutorialManager.h"

namespace mino {

namespace {
constexpr int kHoldFrames = 36;     // 0.6 s: longer than the half second a card must be held
constexpr int kMoveFrames = 2;      // frames per drag step: the cursor measures the fit after moving
constexpr int kWaitTapEvery = 30;   // how often a press is offered to screens that wait for one
constexpr int kSettleFrames = 120;  // the longest wait for fragments in flight before a decision
constexpr int kMaxSkillTriesPerTurn = 8;
// A point that no button or card lies under: the middle of the field's right margin.
constexpr Vec2 kNeutralWorld{2.65f, 0.5f};
}  // namespace

BotPlayer::BotPlayer(GameScene& gameScene, uint32_t seed) : game(gameScene), rng(seed) {
  // The handler holds `this`, so the destructor has to unsubscribe while the scene still exists:
  // the game must outlive the bot.
  eventSubscription = game.scene().gameEvents.Subscribe([this](const GameEvent& event) { invariants.Hear(event); });
}

BotPlayer::~BotPlayer() { game.scene().gameEvents.Unsubscribe(eventSubscription); }

// A broken invariant does not stop the play. The first one is kept with its frame and later checks
// are skipped, while onFrame keeps running after each step.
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
  // Stamped with the frame count before the next step, which is the count at which a replay pushes
  // the event again.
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
  // Lets go wherever the pointer is now, so callers move to the target first.
  Push({Input::PointerEvent::Kind::up, game.scene().input.mousePosition()});
  StepChecked();
}

// Slot centres and the points between them, in a shuffled order: every piece fits centred on
// one of them, wherever the cursor puts the piece's pivot.
std::vector<Vec2> BotPlayer::DropCandidates() const {
  // From the first to the last of four slots are three spacings, so a sixth of the way is half a
  // spacing: i = 0, 2, 4 and 6 hit slot centres, odd values the points between. That makes 7 x 7 =
  // 49 points, which AimOverField shuffles.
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
    // Stable, so points equally far from the centre keep their shuffled order and the choice among
    // them still varies with the seed.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [c](Vec2 a, Vec2 b) { return (a - c).Length() < (b - c).Length(); });
  }
  // Tries the points with the real cursor, as the fit is measured by the game itself. On success
  // the pointer is left at the fitting point, ready for Release.
  for (Vec2 p : candidates) {
    MoveTo(p);
    if (cursor.isFitInFullfield()) return true;
  }
  return false;
}

// Waits until the fragment counter is down to zero or 120 frames have passed, then tells whether
// the player may act. The answer rests on the stage's state, so it can be true with fragments
// still counted.
bool BotPlayer::SettleBoard() {
  const StageManager& stage = *game.hub().stageManager;
  for (int waited = 0; stage.allFragCounter > 0 && waited < kSettleFrames; ++waited) StepChecked();
  return stage.interactiveState() == InteractiveState::interactable && !stage.isBattleTransition();
}

bool BotPlayer::UseSkill(const BoardSnapshot& board, const SkillAdvisor::Use& use) {
  const BoardSnapshot::Skill& skill = board.skills[static_cast<size_t>(use.skill)];
  // Read before the press: a fall in charges is the sign that the game accepted the use. Without
  // one, the caller treats the skill as refused.
  const int charges = skill.element->currentSkillData().AmmoRemained;
  const Vec2 at = skill.element->node().position().xy();
  Press(at);
  if (use.card >= 0) MoveTo(board.hand[static_cast<size_t>(use.card)].element->node().position().xy());
  else if (use.slot >= 0) MoveTo(board.field[static_cast<size_t>(use.slot)].element->node().position().xy());
  Release();  // where the pointer is: on the target, or on the skill itself for a tap
  const bool used = skill.element->currentSkillData().AmmoRemained < charges;
  if (used) ++skillsUsed;
  return used;
}

// Takes a new snapshot for each try, because a skill that worked has changed the board. A refused
// skill is remembered for the rest of this call so the advisor can pass it over, and the limit on
// tries ends the loop in any case.
int BotPlayer::UseSkillsThatPay() {
  std::vector<int> refused;
  int used = 0;
  for (int tries = 0; tries < kMaxSkillTriesPerTurn; ++tries) {
    if (!SettleBoard()) break;
    const BoardSnapshot board = BoardSnapshot::Of(game.hub());
    const std::optional<SkillAdvisor::Use> use = SkillAdvisor::Next(board, refused);
    if (!use) break;
    if (UseSkill(board, *use)) ++used;
    else refused.push_back(use->skill);
  }
  return used;
}

bool BotPlayer::PlayTurn() {
  UseSkillsThatPay();
  // Skills may have ended the battle or changed its phase, so the board is settled and checked
  // again before a card is picked up.
  return SettleBoard() && PlayOneCard();
}

bool BotPlayer::PlayOneCard() {
  const TotalManager& hub = game.hub();
  const BoardSnapshot board = BoardSnapshot::Of(hub);
  const DropPlanner::Drop drop = DropPlanner::BestDrop(board);
  if (drop.card < 0) return false;
  const CursorScript& cursor = *hub.cursorScript;
  Press(board.hand[static_cast<size_t>(drop.card)].element->node().position().xy());
  // The press did not pick the card up. The pointer is released all the same, so the next action
  // does not begin with the button down.
  if (cursor.cursorState() != CursorScript::CursorState::tetrisCardAiming) {
    Release();
    return false;
  }
  const Node& pivot = hub.tokenManager->fieldSlots[static_cast<size_t>(drop.pivot)]->node();
  MoveTo(pivot.position().xy());
  // The timer is in seconds: at 0.25 it stands for 15 frames, and 21 more make up the 36. Time
  // already spent moving counts toward the hold.
  const int held = static_cast<int>(cursor.clickTimer * 60);
  if (held < kHoldFrames) StepChecked(kHoldFrames - held);
  // The field may have settled a little while the card was held: aim at the slot once more.
  if (!cursor.isFitInFullfield()) MoveTo(pivot.position().xy());
  // When the planned slot no longer fits, the card goes to a fitting point near the field's
  // centre, so the actual drop can differ from the planner's.
  const bool fits = cursor.isFitInFullfield() || AimOverField(true);
  // Comes after the fit is read, since letting go ends the aiming, and happens even without a fit
  // so the drag is closed.
  Release();
  if (fits) ++cardsPlayed;
  return fits;
}

// Screens of a battle that wait for a press: the boss's line once it may be closed, and the
// beaten boss's picture at the end of a run.
void BotPlayer::HandleWaitingScreens() {
  const TotalManager& hub = game.hub();
  const bool lineWaits = hub.shortDialogue->isPassable;
  const StageManager& stage = *hub.stageManager;
  // The picture is pressed on one frame count in 30; on the others the branch below just lets a
  // frame pass. Either way at least one frame is played, which keeps PlayBattle's loop moving.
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

// Presses the confirm button of the first visible panel that has one. True means frames have
// passed, so the caller must read the state again before acting.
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
  // framesPlayed runs on across battles, so the limit is counted from here. It is tested between
  // moves, and a turn already begun may finish a little beyond it.
  const int until = framesPlayed + maxFrames;
  battleStarted = false;
  stalled = false;
  timedOut = false;
  // Progress is a card played or a change of state; a long stretch of neither is a stall.
  int lastProgressFrame = framesPlayed;
  int lastCards = cardsPlayed;
  InteractiveState lastState = stage.interactiveState();
  bool lastTransition = stage.isBattleTransition();
  while (framesPlayed < until) {
    if (ConfirmTutorialPanel()) continue;
    const InteractiveState state = stage.interactiveState();
    // Before the first interactable moment a menu or map state belongs to the launch, not to an
    // ending. Once started, the menu means a loss and the map a win, and the turns are added once
    // because both cases return.
    if (battleStarted && !stage.isBattleTransition()) {
      if (state == InteractiveState::menu || state == InteractiveState::mapping) turnsPlayed += stage.turn();
      if (state == InteractiveState::menu) return Outcome::lost;
      if (state == InteractiveState::mapping) return Outcome::won;
    }
    // With stallFrames at 600 and the last change at frame 1000, the stall is declared at the
    // first pass with framesPlayed at 1600 or more. Used skills alone do not count as progress.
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
      // Read once, at the first moment the player can act in this battle, and kept for the caller
      // after the battle is over.
      if (!battleStarted) {
        defeatCount = stage.currentDefeatCount();
        isLastBoss = stage.currentMapType() == MapButtonDataClass::MapButtonType::lastBoss;
      }
      battleStarted = true;
      // PlayTurn can return without having stepped, for instance when no drop is found; this frame
      // keeps the loop from spinning in place and lets the stall check come due.
      if (!PlayTurn()) StepChecked();
      continue;
    }
    HandleWaitingScreens();
  }
  // Tells running out of frames apart from a stall, since both return the same outcome.
  timedOut = true;
  stallReport = "after " + std::to_string(maxFrames) + " frames: " + StateReport();
  return Outcome::unfinished;
}

}  // namespace mino
