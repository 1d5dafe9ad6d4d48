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
#include "run/BasePowerUpButtonScript.h"
#include "run/BasePowerUpManager.h"
#include "run/InventoryViewScript.h"
#include "run/RewardManager.h"
#include "run/RewardSlotScript.h"
#include "run/SettingsManager.h"
#include "scene/GameScene.h"
#include "scene/MenuScreenBuilder.h"
#include "skills/SkillManager.h"
#include "skills/SkillSlotScript.h"

namespace mino {

namespace {

bool Shown(const Node* node) { return node && node->activeInHierarchy(); }

bool Within(const Node* node, const Node* ancestor) {
  for (; node; node = node->parent())
    if (node == ancestor) return true;
  return false;
}

constexpr int kHoldFrames = 36;  // longer than the half second that picks a card up

// How much likelier one press is than another. Most weigh kUsual; the rest lean a run towards
// going on until it ends on its own, in a game over or a victory.
constexpr int kUsual = 10;
constexpr int kLeavesTheRun = 1;  // home from a run, or a new run over the saved one
constexpr int kContinues = 60;    // the saved run
constexpr int kTakes = 30;        // taking the chosen reward, or throwing the chosen entry away
constexpr int kSkips = 2;         // skipping a reward, or drawing new choices
constexpr int kAside = 2;         // the settings, which pause the game while open
constexpr int kBegins = 1;        // closing the power-up panel: most points are spent first
// A new run: mostly the endless climb, whose boosts grow with the points of every run before and
// whose reward rooms keep coming until the bag is full; on the opponent page mostly alice, the
// short climb a careless player can still finish.
constexpr int kEndless = 30;
constexpr std::array<int, 5> kOpponents = {30, 2, 2, 2, 2};

bool IsBoost(const Node& button, const BasePowerUpManager& powerUps) {
  for (const BasePowerUpButtonScript* boost :
       {powerUps.button_mana, powerUps.button_hp, powerUps.button_exp, powerUps.button_evasion})
    if (boost && &button == boost->thisButton) return true;
  return false;
}

}  // namespace

MonkeyPlayer::MonkeyPlayer(GameScene& gameScene, uint64_t seed) : game(gameScene), rng(seed) {
  if (const Node* strip = game.hub().stageManager->mapObjWithInventory) mapMenuButton = strip->Find("menuButton");
}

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

// A panel slid out of view stays pressable where it went; no finger reaches there.
bool MonkeyPlayer::OnScreen(const Node& node) const {
  const Vec2 at = ScreenOf(node);
  return at.x >= 0 && at.y >= 0 && at.x < Camera::screenSize.x && at.y < Camera::screenSize.y;
}

Vec2 MonkeyPlayer::AnyPoint() {
  return {std::uniform_real_distribution<float>(0, Camera::screenSize.x)(rng),
          std::uniform_real_distribution<float>(0, Camera::screenSize.y)(rng)};
}

// What a press on its centre reaches: the usable buttons no panel or curtain covers, and the
// choices of an open reward page.
void MonkeyPlayer::CollectPressables() {
  pressables.clear();
  CollectButtons(game.scene().root());
  CollectRewardSlots();
}

void MonkeyPlayer::CollectButtons(Node& node) {
  if (!node.activeInHierarchy()) return;
  if (const Button* button = node.buttonIf();
      button && button->interactable && OnScreen(node) && game.scene().TopmostTarget(node.position().xy()) == &node)
    pressables.push_back({ScreenOf(node), WeightOf(node)});
  for (const auto& child : node.children()) CollectButtons(*child);
}

void MonkeyPlayer::CollectRewardSlots() {
  const RewardManager& rewards = *game.hub().rewardManager;
  if (!Shown(rewards.rewardSelectorObj) && !Shown(rewards.rewardDeletorObj)) return;
  for (const RewardSlotScript* slot : rewards.rewardSlotList)
    if (!slot->isEmpty() && Shown(&slot->node()) && OnScreen(slot->node()))
      pressables.push_back({ScreenOf(slot->node()), kUsual});
}

int MonkeyPlayer::WeightOf(const Node& button) const {
  const MenuScreen& menu = game.menuScreen();
  const RewardManager& rewards = *game.hub().rewardManager;
  const bool saved = menu.loadButton && menu.loadButton->button().interactable;
  if (&button == menu.loadButton) return kContinues;
  if (&button == game.hub().stageManager->menuToggleButton || &button == mapMenuButton) return kLeavesTheRun;
  if (&button == menu.startButton) return saved ? kLeavesTheRun : kEndless;
  if (&button == menu.confirmYesButton) return kLeavesTheRun;
  for (size_t i = 0; i < kOpponents.size(); ++i)
    if (&button == menu.vsStartButtons[i]) return saved ? kLeavesTheRun : kOpponents[i];
  if (&button == rewards.rewardSelectButton || &button == rewards.rewardDeleteButton) return kTakes;
  if (&button == rewards.rewardPassButton || &button == rewards.rewardRefreshButton) return kSkips;
  if (const BasePowerUpManager* powerUps = game.hub().basePowerManager;
      powerUps && Within(&button, powerUps->basePowerUpPanel) && !IsBoost(button, *powerUps))
    return kBegins;
  if (const SettingsManager* settings = game.hub().settingsManager)
    for (const Node* gear : settings->gears)
      if (&button == gear) return kAside;
  return kUsual;
}

// Taps one of what the screen offers, by weight. False when it offers nothing.
bool MonkeyPlayer::TapPressable() {
  CollectPressables();
  int total = 0;
  for (const Pressable& p : pressables) total += p.weight;
  if (total == 0) return false;
  int pick = Between(0, total - 1);
  for (const Pressable& p : pressables) {
    if (pick < p.weight) {
      TapAt(p.screen);
      return true;
    }
    pick -= p.weight;
  }
  return false;
}

// Weighted by what the screen offers: on a battle's turn mostly a card dragged onto the field,
// sometimes a skill; elsewhere mostly a button that takes the press.
void MonkeyPlayer::Gesture() {
  ++gestures;
  const bool turn = game.hub().stageManager->interactiveState() == InteractiveState::interactable;
  const int roll = Between(0, 99);
  if (turn && roll < 85 && DropCard()) return;
  if (turn && roll < 90 && AimSkill()) return;
  if (roll < (turn ? 95 : 85) && TapPressable()) return;
  CarelessGesture(AnyPoint());
}

// Holds a hand card, drags it onto a field slot (seven times in eight where it does most good)
// and lets go. False when the hand is empty or a panel covers it.
bool MonkeyPlayer::DropCard() {
  const TotalManager& hub = game.hub();
  const BoardSnapshot board = BoardSnapshot::Of(hub);
  if (board.hand.empty()) return false;
  DropPlanner::Drop drop = DropPlanner::BestDrop(board);
  if (drop.card < 0 || Between(0, 7) == 0) {
    drop.card = Between(0, static_cast<int>(board.hand.size()) - 1);
    drop.pivot = Between(0, static_cast<int>(hub.tokenManager->fieldSlots.size()) - 1);
  }
  const Node& card = board.hand[static_cast<size_t>(drop.card)].element->node();
  if (!Uncovered(card)) return false;
  using Kind = Input::PointerEvent::Kind;
  Give(Kind::down, ScreenOf(card));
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
  const Node& skill = skills[static_cast<size_t>(Between(0, static_cast<int>(skills.size()) - 1))]->node();
  if (!Uncovered(skill)) return false;
  TapAt(ScreenOf(skill));
  const auto& slots = hub.tokenManager->fieldSlots;
  TapAt(ScreenOf(slots[static_cast<size_t>(Between(0, static_cast<int>(slots.size()) - 1))]->node()));
  return true;
}

// Cards and skills take presses by their own rectangles, not as buttons: one is pressable when
// nothing that takes presses lies over it.
bool MonkeyPlayer::Uncovered(const Node& element) const {
  const Node* top = game.scene().TopmostTarget(element.position().xy());
  return !top || Within(top, &element);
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
  // Every frame: a page the monkey leaves at once (a delete page settled in two taps) still counts.
  Saw(NameOf(state));
  if (Shown(hub.rewardManager->rewardSelectorObj)) Saw("rewardSelect");
  if (Shown(hub.rewardManager->rewardDeletorObj)) Saw("rewardDelete");
  if (Shown(hub.basePowerManager->basePowerUpPanel)) Saw("powerUp");
  if (Shown(stage.gameOverScreen)) Saw("gameOver");
  if (Shown(stage.gameVictoryScreen)) Saw("victory");
  if (Shown(hub.inventoryView->inventoryObj)) Saw("inventory");
}

void MonkeyPlayer::Saw(std::string_view screen) {
  if (!screensSeen.contains(screen)) screensSeen.emplace(screen);
}

}  // namespace mino
