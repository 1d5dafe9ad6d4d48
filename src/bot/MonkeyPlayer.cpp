#include "bot/MonkeyPlayer.h"

#include <algorithm>

#include "battle/CursorScript.h"
#include "battle/FieldSlotScript.h"
#include "battle/HandSlotScript.h"
#include "battle/StageManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "battle/TokenManager.h"
#include "bot/BoardSnapshot.h"
#include "bot/DropPlanner.h"
#include "core/EnumNames.h"
#include "core/TotalManager.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "run/BasePowerUpManager.h"
#include "run/RewardManager.h"
#include "scene/GameScene.h"
#include "skills/SkillManager.h"
#include "skills/SkillSlotScript.h"

namespace mino {

namespace {

bool Shown(const Node* node) { return node && node->activeInHierarchy(); }

// The shown buttons under `node`, in tree order.
void CollectButtons(Node& node, std::vector<Node*>& buttons) {
  if (!node.activeInHierarchy()) return;
  if (node.buttonIf()) buttons.push_back(&node);
  for (const auto& child : node.children()) CollectButtons(*child, buttons);
}

constexpr int kHoldFrames = 36;  // longer than the half second that picks a card up

}  // namespace

MonkeyPlayer::MonkeyPlayer(GameScene& gameScene, uint64_t seed) : game(gameScene), rng(seed) {}

std::string MonkeyPlayer::Play(int64_t frames) {
  until = framesPlayed + frames;
  while (framesPlayed < until && broken.empty()) Gesture();
  return broken;
}

std::vector<std::string> MonkeyPlayer::ScreensMissed() const {
  std::vector<std::string> missed;
  for (const char* screen : allScreens)
    if (!screensSeen.contains(screen)) missed.emplace_back(screen);
  return missed;
}

void MonkeyPlayer::Step(int frames) {
  for (int i = 0; i < frames && framesPlayed < until && broken.empty(); ++i) {
    game.Step();
    ++framesPlayed;
    if (std::string found = invariants.CheckFrame(game.hub()); !found.empty())
      broken = "frame " + std::to_string(framesPlayed) + ": " + found;
    NoteScreen();
  }
}

void MonkeyPlayer::Give(Input::PointerEvent::Kind kind, Vec2 screen) { game.scene().input.Push({kind, screen}); }

Vec2 MonkeyPlayer::ScreenOf(const Node& node) const { return game.scene().camera.WorldToScreen(node.position().xy()); }

Vec2 MonkeyPlayer::AnyPoint() {
  return {std::uniform_real_distribution<float>(0, Camera::screenSize.x)(rng),
          std::uniform_real_distribution<float>(0, Camera::screenSize.y)(rng)};
}

// A shown button that a press on its centre reaches (none under a panel or a curtain), or null.
Node* MonkeyPlayer::PressableButton() {
  buttons.clear();
  CollectButtons(game.scene().root(), buttons);
  const Scene& scene = game.scene();
  std::erase_if(buttons, [&](Node* b) { return scene.TopmostTarget(b->position().xy()) != b; });
  if (buttons.empty()) return nullptr;
  return buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(rng)];
}

// Weighted by what the screen offers: on a battle's turn mostly a card dragged onto the field,
// sometimes a skill; elsewhere mostly a button that takes the press.
void MonkeyPlayer::Gesture() {
  ++gestures;
  const bool turn = game.hub().stageManager->interactiveState() == InteractiveState::interactable;
  const int roll = Between(0, 99);
  if (turn && roll < 85 && DropCard()) return;
  if (turn && roll < 90 && AimSkill()) return;
  if (roll < (turn ? 95 : 85))
    if (Node* button = PressableButton()) return TapAt(ScreenOf(*button));
  CarelessGesture(AnyPoint());
}

// Holds a hand card, drags it onto a field slot (seven times in eight where it does most good)
// and lets go. False when the hand is empty.
bool MonkeyPlayer::DropCard() {
  const TotalManager& hub = game.hub();
  const BoardSnapshot board = BoardSnapshot::Of(hub);
  if (board.hand.empty()) return false;
  DropPlanner::Drop drop = DropPlanner::BestDrop(board);
  if (drop.card < 0 || Between(0, 7) == 0) {
    drop.card = Between(0, static_cast<int>(board.hand.size()) - 1);
    drop.pivot = Between(0, static_cast<int>(hub.tokenManager->fieldSlots.size()) - 1);
  }
  using Kind = Input::PointerEvent::Kind;
  Give(Kind::down, ScreenOf(board.hand[static_cast<size_t>(drop.card)].element->node()));
  Step(1);
  const Vec2 pivot = ScreenOf(hub.tokenManager->fieldSlots[static_cast<size_t>(drop.pivot)]->node());
  Give(Kind::move, pivot);
  Step(kHoldFrames);
  Give(Kind::move, pivot);
  Step(2);
  Give(Kind::up, pivot);
  Step(Between(1, 10));
  return true;
}

// Taps a skill of the battle and then a field slot, as a skill that wants a target takes it.
bool MonkeyPlayer::AimSkill() {
  const TotalManager& hub = game.hub();
  const auto& skills = hub.skillManager->currentSkillSlotList;
  if (skills.empty()) return false;
  TapAt(ScreenOf(skills[static_cast<size_t>(Between(0, static_cast<int>(skills.size()) - 1))]->node()));
  const auto& slots = hub.tokenManager->fieldSlots;
  TapAt(ScreenOf(slots[static_cast<size_t>(Between(0, static_cast<int>(slots.size()) - 1))]->node()));
  return true;
}

void MonkeyPlayer::TapAt(Vec2 screen) {
  Give(Input::PointerEvent::Kind::down, screen);
  Step(Between(1, 3));
  Give(Input::PointerEvent::Kind::up, screen);
  Step(Between(1, 10));
}

// One of: a tap, a long hold, a drag through a few points, a release with nothing held, or a
// pause. Each ends with the button up, except a pause, which leaves the pointer as it was.
void MonkeyPlayer::CarelessGesture(Vec2 at) {
  using Kind = Input::PointerEvent::Kind;
  switch (Between(0, 9)) {
    case 0:  // a pause
      Step(Between(1, 90));
      return;
    case 1:  // a release out of nowhere
      Give(Kind::up, at);
      Step(1);
      return;
    case 2:
    case 3: {  // a drag
      Give(Kind::down, at);
      Step(1);
      for (int moves = Between(1, 8); moves > 0; --moves) {
        Give(Kind::move, AnyPoint());
        Step(Between(1, 20));
      }
      Give(Kind::up, game.scene().input.mousePosition());
      Step(1);
      return;
    }
    case 4: {  // a hold, longer than the half second that picks a card
      Give(Kind::down, at);
      Step(Between(31, 60));
      Give(Kind::up, at);
      Step(1);
      return;
    }
    default:
      TapAt(at);
      return;
  }
}

void MonkeyPlayer::NoteScreen() {
  const TotalManager& hub = game.hub();
  const StageManager& stage = *hub.stageManager;
  const InteractiveState state = stage.interactiveState();
  // A battle is entered when its first turn opens; a later turn opening is one more turn played.
  const bool battle = state != InteractiveState::mapping && state != InteractiveState::menu;
  if (battle && !inBattle && stage.turn() <= 1) {  // not back from a look at the map
    ++battles;
    lastTurn = stage.turn();
  } else if (battle && stage.turn() > lastTurn) {
    turns += stage.turn() - lastTurn;
    lastTurn = stage.turn();
  }
  inBattle = battle;
  if (framesPlayed % 15 != 0) return;
  screensSeen.insert(std::string(NameOf(state)));
  if (Shown(hub.rewardManager->rewardSelectorObj)) screensSeen.insert("rewardSelect");
  if (Shown(hub.rewardManager->rewardDeletorObj)) screensSeen.insert("rewardDelete");
  if (Shown(hub.basePowerManager->basePowerUpPanel)) screensSeen.insert("powerUp");
  if (Shown(stage.gameOverScreen)) screensSeen.insert("gameOver");
  if (Shown(stage.gameVictoryScreen)) screensSeen.insert("victory");
  if (Shown(stage.inventoryObj)) screensSeen.insert("inventory");
}

}  // namespace mino
