#include "bot/MonkeyPlayer.h"

#include <vector>

#include "battle/StageManager.h"
#include "core/EnumNames.h"
#include "core/TotalManager.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "run/BasePowerUpManager.h"
#include "run/RewardManager.h"
#include "scene/GameScene.h"

namespace mino {

namespace {

bool Shown(const Node* node) { return node && node->activeInHierarchy(); }

// The shown buttons under `node`, in tree order.
void CollectButtons(Node& node, std::vector<Node*>& buttons) {
  if (!node.activeInHierarchy()) return;
  if (node.buttonIf()) buttons.push_back(&node);
  for (const auto& child : node.children()) CollectButtons(*child, buttons);
}

}  // namespace

MonkeyPlayer::MonkeyPlayer(GameScene& gameScene, uint64_t seed) : game(gameScene), rng(seed) {}

std::string MonkeyPlayer::Play(int64_t frames) {
  until = framesPlayed + frames;
  while (framesPlayed < until && broken.empty()) Gesture();
  return broken;
}

void MonkeyPlayer::Step(int frames) {
  for (int i = 0; i < frames && framesPlayed < until && broken.empty(); ++i) {
    game.Step();
    ++framesPlayed;
    if (std::string found = invariants.CheckFrame(game.hub()); !found.empty())
      broken = "frame " + std::to_string(framesPlayed) + ": " + found;
    if (framesPlayed % 30 == 0) NoteScreen();
  }
}

void MonkeyPlayer::Give(Input::PointerEvent::Kind kind, Vec2 screen) { game.scene().input.Push({kind, screen}); }

Vec2 MonkeyPlayer::PickPoint() {
  if (std::uniform_int_distribution<int>(0, 1)(rng) == 0) {
    std::vector<Node*> buttons;
    CollectButtons(game.scene().root(), buttons);
    if (!buttons.empty()) {
      Node* button = buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(rng)];
      return game.scene().camera.WorldToScreen(button->position().xy());
    }
  }
  return {std::uniform_real_distribution<float>(0, Camera::screenSize.x)(rng),
          std::uniform_real_distribution<float>(0, Camera::screenSize.y)(rng)};
}

// One of: a tap, a long hold, a drag through a few points, a release with nothing held, or a
// pause. Each ends with the button up, except a pause, which leaves the pointer as it was.
void MonkeyPlayer::Gesture() {
  using Kind = Input::PointerEvent::Kind;
  auto frames = [this](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  ++gestures;
  const Vec2 at = PickPoint();
  switch (frames(0, 9)) {
    case 0:  // a pause
      Step(frames(1, 90));
      return;
    case 1:  // a release out of nowhere
      Give(Kind::up, at);
      Step(1);
      return;
    case 2:
    case 3: {  // a drag
      Give(Kind::down, at);
      Step(1);
      for (int moves = frames(1, 8); moves > 0; --moves) {
        Give(Kind::move, PickPoint());
        Step(frames(1, 20));
      }
      Give(Kind::up, game.scene().input.mousePosition());
      Step(1);
      return;
    }
    case 4: {  // a hold, longer than the half second that picks a card
      Give(Kind::down, at);
      Step(frames(31, 60));
      Give(Kind::up, at);
      Step(1);
      return;
    }
    default:  // a tap
      Give(Kind::down, at);
      Step(frames(1, 3));
      Give(Kind::up, at);
      Step(frames(1, 10));
      return;
  }
}

void MonkeyPlayer::NoteScreen() {
  const TotalManager& hub = game.hub();
  const StageManager& stage = *hub.stageManager;
  screensSeen.insert(std::string(NameOf(stage.interactiveState())));
  if (Shown(hub.rewardManager->rewardSelectorObj)) screensSeen.insert("rewardSelect");
  if (Shown(hub.rewardManager->rewardDeletorObj)) screensSeen.insert("rewardDelete");
  if (hub.basePowerManager && Shown(hub.basePowerManager->basePowerUpPanel)) screensSeen.insert("powerUp");
  if (Shown(stage.gameOverScreen)) screensSeen.insert("gameOver");
  if (Shown(stage.gameVictoryScreen)) screensSeen.insert("victory");
  if (Shown(stage.inventoryObj)) screensSeen.insert("inventory");
}

}  // namespace mino
