#include "scene/BattleHudBuilder.h"

#include <array>
#include <string>

#include "battle/HandSlotScript.h"
#include "battle/ScoringViewerScript.h"
#include "battle/StageManager.h"
#include "battle/TetrisCardManager.h"
#include "core/TotalManager.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "fx/BattleWinLoseText.h"
#include "fx/CharPortraitIdleAnim.h"
#include "fx/SpriteSlider.h"
#include "run/InventoryViewScript.h"
#include "run/VsCharacterPortraitScript.h"
#include "scene/Look.h"

namespace mino {

namespace {

const Color& kWarm = look::style().palette.accent;
const Color& kDanger = look::style().palette.bad;
constexpr Color kBannerRed = Color::Rgb(0x5A1A22, 0.92f);
const Color& kAlarmPanel = look::style().palette.raised;
const Color& kAlarmOutline = look::style().palette.raisedOutline;
constexpr Vec2 kScreen = Camera::screenSize;

// The opponents in VsCharacter order, for the defeat pictures' names.
constexpr std::array<const char*, 5> kOpponentNames = {"alice", "betty", "carrol", "dorothy", "ellie"};

// A square frame with an icon: the two toggles of the top bar.
Node* ToggleButton(Node* parent, std::string name, Vec2 localPos, std::string sprite) {
  Node* button = look::Panel(parent, name, localPos, {120, 120}, look::frame, 22, look::frameOutline, 3);
  look::Bevel(button);
  button->button();
  button->fadeGroup();
  look::Icon(button, name + ".icon", {}, 72, std::move(sprite));
  return button;
}

// A wide rounded button with a caption.
Node* CaptionButton(Node* parent, std::string name, Vec2 localPos, std::string_view caption) {
  const Style& style = look::style();
  Node* button = look::Panel(parent, name, localPos, {560, 120}, look::frame, style.radius.button, kWarm, style.outline.button);
  look::Bevel(button);
  button->button();
  look::Text(button, name + ".caption", {}, {540, 110}, caption, style.type.button, look::textMain, true);
  return button;
}

// A full-screen opaque picture that swallows presses (opaque: a blended full screen would cost
// a software renderer several milliseconds a frame).
Node* Curtain(Node* parent, std::string name, Color color) {
  Node* n = look::Panel(parent, std::move(name), {}, kScreen, color);
  n->image().raycastTarget = true;
  return n;
}

StageManager& MakeStageManager(TotalManager& hub, Node* managers) {
  auto* stage = managers->AddChild("stageManager")->AddBehaviour<StageManager>();
  hub.stageManager = stage;
  // The tabs' manager (wired by InventoryViewBuilder) comes next in the frame's order: a rune
  // stone's press opens the detail panel before the panel's own frame work, in the same frame.
  hub.inventoryView = managers->AddChild("inventoryView")->AddBehaviour<InventoryViewScript>();
  return *stage;
}

// Only the script is made here; BuildScoringPanel fills in its panel, label and badges afterwards.
ScoringViewerScript& MakeScoringViewer(TotalManager& hub, Node* managers) {
  auto* scoring = managers->AddChild("scoringManager")->AddBehaviour<ScoringViewerScript>();
  hub.scoringManager = scoring;
  return *scoring;
}

void BuildTopBar(TotalManager& hub, StageManager& stage, Node* battleScreen) {
  Node* bar = look::Panel(battleScreen, "topBar", {0, 896}, {1080, 128}, look::panel, 0, look::panelOutline, 2);
  BattleHudBuilder::AddBattlePanel(hub, bar, false);
  // Home and the settings gear at the left end, the map at the right; the three counters between.
  stage.menuToggleButton = ToggleButton(bar, "menuToggle", {-466, 0}, "house");
  stage.mapToggleButton = ToggleButton(bar, "mapToggle", {466, 0}, "map");
  stage.mapToggleButton->button().onClick.Subscribe([&stage] { stage.OnMapToggleClick(); });
  stage.stageLvTextViewer = look::Text(bar, "stageLv", {-190, 0}, {170, 90}, "Lv. 0", 46, look::textGold, true);
  stage.turnTextViewer = look::Text(bar, "turn", {0, 0}, {200, 90}, "Turn 0", 46, look::textMain, true);
  stage.scoreTextViewer = look::Text(bar, "score", {250, 0}, {290, 90}, "SCORE 0", 46, kWarm, true);
}

void BuildOpponentPanel(TotalManager& hub, StageManager& stage, Node* battleScreen) {
  Node* panel = battleScreen->AddChild("opponentPanel");
  panel->setLocalPosition({0, 725});
  panel->setSizeDelta({1080, 250});
  BattleHudBuilder::AddBattlePanel(hub, panel, false);

  // As large as the player's portrait opposite, and like it clear of the top bar.
  Node* frame = look::Panel(panel, "portraitFrame", {-400, 0}, {210, 210}, look::frame, 28, look::frameOutline, 4);
  stage.vsCharPortrait = look::Icon(frame, "opponentPortrait", {}, 170, "boss");
  BattleHudBuilder::Breathe(stage.vsCharPortrait, 170);
  VsCharacterPortraitScript* vs = hub.vsCharManager;
  if (!vs->spriteViewer) vs->spriteViewer = stage.vsCharPortrait;
  else stage.vsCharPortrait = vs->spriteViewer;

  // The enemies-left box is the label itself, so that a last-boss battle hides the whole box;
  // the skull sits left of the centred number. Pressing the box explains it.
  Node* enemies = look::Panel(panel, "enemiesLeft", {-130, 35}, {240, 120}, look::frame, 24, look::slotOutline, 3);
  look::Icon(enemies, "enemiesLeft.icon", {-82, 0}, 62, "skull");
  Label& count = enemies->label();
  count.fontSize = 60;
  count.bold = true;
  count.color = look::textMain;
  stage.remainedEnemiesTextViewer = enemies;
}

// Between the enemies-left box and the player's portrait: the points of the last action and a
// badge for each factor that counted.
void BuildScoringPanel(ScoringViewerScript& scoring, Node* battleScreen) {
  Node* panel = look::Panel(battleScreen, "scoringPanel", {150, 725}, {290, 220}, look::panel, 24,
                            look::panelOutline, 3);
  auto* slider = panel->AddBehaviour<SpriteSlider>();
  slider->isFromRight = true;
  scoring.scoringPanel = slider;
  scoring.pointTextViewer = look::ShadowedText(panel, "points", {0, 55}, {270, 96}, "+0", 64, kWarm);
  auto badge = [panel](const char* name, Vec2 pos, std::string_view text, Color color) {
    Node* b = look::Panel(panel, name, pos, {142, 52}, color, 26);
    look::Text(b, std::string(name) + ".text", {}, {140, 50}, text, 36, look::textMain, true);
    b->SetActive(false);
    return b;
  };
  scoring.multiKill = badge("multiKill", {-72, -20}, "MULTI", Color::Rgb(0x8A3A9A));
  scoring.comboKill = badge("comboKill", {72, -20}, "COMBO", Color::Rgb(0x3A6A9A));
  scoring.fieldClear = badge("fieldClear", {-72, -80}, "CLEAR", Color::Rgb(0x3A8A4A));
  scoring.lastOneShot = badge("lastOneShot", {72, -80}, "LAST", Color::Rgb(0xA05A2A));
}

// The pulsing frame around each hand card, on the holder so it follows the card as it glides.
void BuildCardHighlights(TotalManager& hub, StageManager& stage) {
  for (HandSlotScript* holder : hub.tetrisCardManager->handSlots) {
    Node& h = holder->node();
    Node* glow = look::Panel(&h, "cardGlow", {}, h.sizeDelta() + Vec2{14, 14}, {0, 0, 0, 0}, 28, kWarm, 6);
    glow->SetAsFirstSibling();  // behind the card, which is the holder's later child
    glow->fadeGroup().alpha = 0;
    stage.cardCg.push_back(&glow->fadeGroup());
  }
}

// The box is built once, empty and hidden, and the stage manager keeps both the box and its label
// so the text can be replaced for each message.
void BuildSystemAlarm(StageManager& stage, Node* overlay) {
  Node* box = look::Panel(overlay, "systemAlarm", {0, 120}, {860, 230}, kAlarmPanel, 24, kAlarmOutline, 4);
  box->fadeGroup();
  stage.systemAlarmObj = box;
  stage.systemAlarmTextViewer = look::Text(box, "systemAlarm.text", {}, {820, 200}, "", 48, look::textMain, true);
  box->SetActive(false);
}

void BuildBossPanels(StageManager& stage, Node* overlay) {
  Node* panel = look::Panel(overlay, "bossPortraitPanel", {0, 200}, {760, 620}, look::panel, 32, kDanger, 5);
  auto* portSlider = panel->AddBehaviour<SpriteSlider>();
  portSlider->isFromRight = true;
  stage.bossPortSlider = portSlider;
  stage.bossPortraitViewer = look::Icon(panel, "bossPortrait", {0, 50}, 380, "boss");
  look::ShadowedText(panel, "bossPortrait.caption", {0, -230}, {700, 110}, "BOSS", 80, kDanger);

  auto banner = [overlay](const char* name, float y, std::string_view text, bool fromRight) {
    Node* b = look::Panel(overlay, name, {0, y}, {1080, 150}, kBannerRed, 0, kDanger, 4);
    look::ShadowedText(b, std::string(name) + ".text", {}, {1040, 140}, text, 72, look::textMain);
    auto* slider = b->AddBehaviour<SpriteSlider>();
    slider->isFromRight = fromRight;
    b->SetActive(false);
    return slider;
  };
  stage.bossAlertSlider1 = banner("bossAlert1", 620, "WARNING", false);
  stage.bossAlertSlider2 = banner("bossAlert2", -260, "BOSS BATTLE", true);
}

// The large won/lost word over the battle: a dimming background and a caption sliding through.
Node* BuildWinLoseText(Node* overlay, const char* name, std::string_view text, Color color) {
  // Starts fully transparent. Its image is handed to the BattleWinLoseText script as the
  // background to dim.
  Node* holder = look::Panel(overlay, name, {}, kScreen, {0, 0, 0, 0});
  // The caption and its shadow slide together.
  Node* caption = holder->AddChild(std::string(name) + ".caption");
  caption->setLocalPosition({0, 150});
  caption->setSizeDelta({1000, 220});
  look::ShadowedText(caption, std::string(name) + ".word", {}, {1000, 220}, text, 120, color, 8);
  auto* word = holder->AddBehaviour<BattleWinLoseText>();
  word->bgImage = &holder->image();
  // The slider sits on the caption node and not on the holder, so the word moves while the
  // full-screen background stays in place.
  word->text = caption->AddBehaviour<SpriteSlider>();
  holder->SetActive(false);
  return holder;
}

void BuildDefeatPictures(TotalManager& hub, StageManager& stage, Node* overlay) {
  std::array<Node**, 5> pictures = {&stage.bossAliceDefeat, &stage.bossBettyDefeat, &stage.bossCarrolDefeat,
                                    &stage.bossDorothyDefeat, &stage.bossEllieDefeat};
  const VsCharacterPortraitScript* vs = hub.vsCharManager;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const std::string name = std::string("boss") + kOpponentNames[i] + "Defeat";
    Node* picture = Curtain(overlay, name, look::background);
    // spriteList is indexed by VsCharacter: 0 is the endless run, 1 to 5 the opponents.
    const std::string sprite = vs->spriteList.size() > i + 1 ? vs->spriteList[i + 1] : "boss";
    look::Icon(picture, name + ".portrait", {0, 220}, 460, sprite);
    look::Icon(picture, name + ".cross", {170, 70}, 170, "skull_crossbones");  // a mark at the corner, clear of the face
    look::ShadowedText(picture, name + ".caption", {0, -170}, {1000, 160}, "DEFEATED", look::style().type.title, kWarm, 8);
    look::Text(picture, name + ".hint", {0, -420}, {1000, 90}, "화면을 눌러 계속", 44, look::textMuted);
    picture->SetActive(false);
    *pictures[i] = picture;
  }
}

// Both end screens come from here and differ only in name, title and colour. Child names are built
// from the screen's name, and BuildEndScreens relies on the ".home" ending to find the button.
Node* BuildEndScreen(StageManager& stage, Node* overlay, const char* name, std::string_view title, Color color) {
  Node* screen = Curtain(overlay, name, look::background);
  look::Glow(screen, std::string(name) + ".glow", {0, 640}, 900, color, look::background);
  look::ShadowedText(screen, std::string(name) + ".title", {0, 640}, {1000, 200}, title, look::style().type.title, color, 8);
  Node* button = CaptionButton(screen, std::string(name) + ".home", {0, -720}, "메뉴로 돌아가기");
  // The screen is captured by value as a pointer, so the one stage method serves both screens and
  // is told which of them was left.
  button->button().onClick.Subscribe([&stage, screen] { stage.QuitRewardPageAndGoHome(screen); });
  screen->SetActive(false);
  return screen;
}

// The sliding captions are added before the full end screens. Later siblings are drawn in front,
// so an end screen covers a caption that is still showing.
void BuildEndScreens(StageManager& stage, Node* overlay) {
  stage.gameOverText = BuildWinLoseText(overlay, "gameOverText", "GAME OVER", kDanger);
  stage.gameVictoryText = BuildWinLoseText(overlay, "gameVictoryText", "VICTORY", kWarm);
  stage.gameOverScreen = BuildEndScreen(stage, overlay, "gameOverScreen", "GAME OVER", kDanger);
  stage.gameVictoryScreen = BuildEndScreen(stage, overlay, "gameVictoryScreen", "VICTORY", kWarm);
  // The string must stay equal to the name BuildEndScreen composes, here "gameVictoryScreen" plus
  // ".home".
  stage.gameVictoryButton = stage.gameVictoryScreen->Find("gameVictoryScreen.home");
}

void BuildMapPeekBackButton(StageManager& stage, Node* overlay) {
  // Above the tab strip the map brings with it, clear of its 메뉴 and tabs.
  Node* button = CaptionButton(overlay, "mapPeekBack", {0, -710}, "전투로 돌아가기");
  button->button().onClick.Subscribe([&stage] { stage.OnMapToggleClick(); });
  button->SetActive(false);
  stage.mapPeekBackButton = button;
}

// The layer for everything that covers the battle: drawn over every screen, under the
// fragments and effects so that those still fly in front.
Node* MakeOverlay(Node* interfaceRoot) {
  Node* overlay = interfaceRoot->AddChild("battleOverlay");
  // Taking over the index of "fx" moves that node one place on: with "fx" at 3, the overlay
  // becomes 3 and "fx" 4. Without an "fx" child the overlay stays where it was added.
  if (Node* fx = interfaceRoot->Find("fx")) overlay->SetSiblingIndex(fx->siblingIndex());
  return overlay;
}

}  // namespace

void BattleHudBuilder::Breathe(Node* picture, float size) {
  constexpr float kDepth = 14;  // of the full height: about 3%
  constexpr float kPace = 2;    // radians a second: a breath every three seconds
  const float full = CharPortraitIdleAnim::baseHeight;
  picture->setLocalScale({size / full, size / full});
  picture->setSizeDelta({full, full});
  auto* breath = picture->AddBehaviour<CharPortraitIdleAnim>();
  breath->amount = kDepth;
  breath->speed = kPace;
}

// Needs hub.stageManager to be set, so other builders may call it only after the stage manager has
// been made. Call it once per panel, since each call adds another slider and another list entry.
SpriteSlider* BattleHudBuilder::AddBattlePanel(TotalManager& hub, Node* panel, bool fromRight) {
  auto* slider = panel->AddBehaviour<SpriteSlider>();
  slider->isFromRight = fromRight;
  hub.stageManager->spriteSliderList.push_back(slider);
  return slider;
}

// The order matters: the managers come first because every later step writes into them, and the
// overlay has to exist before the steps that add their panels to it.
Node* BattleHudBuilder::Build(TotalManager& hub, Node* battleScreen, Node* managers, Node* interfaceRoot) {
  StageManager& stage = MakeStageManager(hub, managers);
  ScoringViewerScript& scoring = MakeScoringViewer(hub, managers);
  BuildTopBar(hub, stage, battleScreen);
  BuildOpponentPanel(hub, stage, battleScreen);
  BuildScoringPanel(scoring, battleScreen);
  BuildCardHighlights(hub, stage);

  Node* overlay = MakeOverlay(interfaceRoot);
  BuildSystemAlarm(stage, overlay);
  BuildBossPanels(stage, overlay);
  BuildDefeatPictures(hub, stage, overlay);
  BuildEndScreens(stage, overlay);
  BuildMapPeekBackButton(stage, overlay);

  // The labels show their starting values through the properties.
  stage.setStageLv(stage.stageLv());
  // Each call passes the value the property already has; it is made for what the setter does to
  // the label, so it must follow the building of the top bar and the opponent panel.
  stage.setTurn(stage.turn());
  stage.setScore(stage.score());
  stage.setRemainedEnemies(stage.remainedEnemies());
  stage.setInteractiveState(stage.interactiveState());
  return overlay;
}

}  // namespace mino
