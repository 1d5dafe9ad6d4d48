/*
 * Lays out the player's half of the battle screen and hands its live parts to the code that will
 * drive them. Build creates the StatusManager first, because the box builders store the nodes they
 * make straight into its fields; the portrait's controller and the fade cover's script go to the
 * hub instead. The parts start at rest: numbers at zero, bars empty, flashes and cover at alpha 0.
 * The hub needs its stage manager before Build runs, or the row and the portrait frame do not join
 * the battle panels.
 */
#include "scene/StatusBuilder.h"

#include <string>

#include "battle/StatusManager.h"
#include "core/TotalManager.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "fx/CharPortraitAnimController.h"
#include "fx/FadeInOutScript.h"
#include "fx/FillAmountEaser.h"
#include "fx/FrameFlashScript.h"
#include "scene/BattleHudBuilder.h"
#include "scene/Look.h"

namespace mino {

namespace {

// These references are bound when the file's statics are initialised, normally before main, so
// look::style() has to work that early.
const Color& kPanel = look::style().palette.raised;
const Color& kBorder = look::style().palette.raisedOutline;
const Color& kBarTrack = look::style().palette.barTrack;
const Color& kWarm = look::style().palette.accent;
const Color& kHpRed = look::style().palette.hpFill;
const Color& kManaBlue = look::style().palette.manaText;
const Color& kArmourSteel = look::style().palette.armourText;
const Color& kExpGreen = look::style().palette.expFill;
constexpr Color kWhite{1, 1, 1, 1};
constexpr Vec2 kScreen = Camera::screenSize;

constexpr float kRowY = -395;  // the status row spans y -320..-470
constexpr float kBoxHeight = 140;

// x is the box's centre within the row. The four boxes leave gaps of 10 units: hp spans -530 to
// -150, mp -140 to 10, ap 20 to 170 and level 180 to 360. Widening one means moving its
// neighbours.
Node* Box(Node* parent, const char* name, float x, float width) {
  return look::Panel(parent, name, {x, 0}, {width, kBoxHeight}, kPanel, 24, kBorder, 3);
}

// A rounded track with a fill in front; returns the fill's node.
Node* Bar(Node* parent, const std::string& name, Vec2 localPos, Vec2 size, Color fill) {
  // The track is the fill's parent, so hiding or moving the track takes both along. A radius of
  // half the height makes the ends fully round.
  Node* track = look::Panel(parent, name + ".track", localPos, size, kBarTrack, size.y / 2, kBorder, 2);
  Node* bar = look::Panel(track, name, {}, size, fill, size.y / 2);
  bar->image().fillAmount = 0;
  return bar;
}

Node* Number(Node* parent, const char* name, Vec2 localPos, Vec2 size, float fontSize, Color color,
             Label::Align align = Label::Align::center) {
  Node* n = look::Text(parent, name, localPos, size, "0", fontSize, color, true);
  n->label().align = align;
  return n;
}

void BuildHpBox(StatusManager& status, Node* row) {
  Node* box = Box(row, "hpInterfaceBox", -340, 380);
  status.hpInterfaceBox = box;
  status.hpHeart = look::Icon(box, "hpHeart", {-128, 6}, 104, "heart");
  // "12" right-aligned against "/20": the pair reads as one "12/20" at any width.
  status.hpTextViewer = Number(box, "hpTextViewer", {-10, 22}, {130, 84}, 68, kWhite, Label::Align::right);
  // This label's left edge is at 112 - 62 = 50 and the hp number's right edge at -10 + 65 = 55, so
  // the two meet there however many digits each has. Move one and the other has to follow.
  status.maxHpTextViewer = Number(box, "maxHpTextViewer", {112, 14}, {124, 64}, 42, kArmourSteel, Label::Align::left);
  // The slash is part of this label's text, so an update has to write it along with the number.
  status.maxHpTextViewer->label().setText("/0");
  Node* bar = Bar(box, "hpBar", {55, -40}, {240, 26}, kHpRed);
  status.hpBar = bar->AddBehaviour<FillAmountEaser>();
  // Starts the easer from the same empty state that Bar gave the image.
  status.hpBar->SnapTo(0);
}

void BuildMpBox(StatusManager& status, Node* row) {
  Node* box = Box(row, "mpInterfaceBox", -65, 150);
  status.mpInterfaceBox = box;
  status.mpGem = look::Icon(box, "mpGem", {0, 24}, 76, "mana");
  status.mpTextViewer = Number(box, "mpTextViewer", {0, -38}, {140, 70}, 54, kManaBlue);
}

void BuildApBox(StatusManager& status, Node* row) {
  Node* box = Box(row, "apBox", 95, 150);
  // A faint shield keeps the place while there is no armour.
  look::Icon(box, "apShield.rest", {0, 24}, 76, "armour")->image().color = {1, 1, 1, 0.22f};
  // Has the same place, size and icon as the faint shield, so activating it lights the shield up
  // without any shift. It stays hidden until there is armour to show.
  status.apShield = look::Icon(box, "apShield", {0, 24}, 76, "armour");
  status.apShield->SetActive(false);
  status.apTextViewer = Number(box, "apTextViewer", {0, -38}, {140, 70}, 54, kArmourSteel);
}

void BuildLvBox(StatusManager& status, Node* row) {
  Node* box = Box(row, "lvInterfaceBox", 270, 180);
  status.lvInterfaceBox = box;
  status.lvTextViewer = look::Text(box, "lvTextViewer", {0, 24}, {172, 66}, "Lv. 0", 46, kWarm, true);
  // Unlike the hp bar, this one has no easer: the field points at the fill's image itself, so a
  // new fillAmount shows at once.
  status.expBar = &Bar(box, "expBar", {0, -38}, {146, 22}, kExpGreen)->image();
}

void BuildStatusRow(TotalManager& hub, StatusManager& status, Node* battleScreen) {
  Node* row = battleScreen->AddChild("statusRow");
  row->setLocalPosition({0, kRowY});
  row->setSizeDelta({1080, 150});
  BuildHpBox(status, row);
  BuildMpBox(status, row);
  BuildApBox(status, row);
  BuildLvBox(status, row);
  if (hub.stageManager) BattleHudBuilder::AddBattlePanel(hub, row, false);
}

// The enemies-left box of the opponent panel doubles as the monster status box.
void WireMonsterBox(StatusManager& status, Node* battleScreen) {
  // A box that is already set is kept. When the battle screen has no opponentPanel, the field is
  // left as it was, hence the need to build the opponent's side first.
  if (status.monsterInterfaceBox) return;
  if (Node* panel = battleScreen->Find("opponentPanel")) status.monsterInterfaceBox = panel->Find("enemiesLeft");
}

void BuildPortrait(TotalManager& hub, Node* battleScreen) {
  Node* frame = look::Panel(battleScreen, "playerPortraitFrame", {400, 725}, {210, 210}, look::frame, 28,
                            look::frameOutline, 4);
  if (hub.stageManager) BattleHudBuilder::AddBattlePanel(hub, frame, true);
  Node* system = frame->AddChild("playerPortrait");
  system->setSizeDelta({190, 190});
  Node* origin = look::Icon(system, "playerPortrait.origin", {}, 170, "mage");
  Node* buffer = look::Icon(system, "playerPortrait.buffer", {}, 170, "mage");
  // Both viewers breathe at the same size, so a change from one to the other does not make the
  // portrait jump.
  BattleHudBuilder::Breathe(origin, 170);
  BattleHudBuilder::Breathe(buffer, 170);
  // Hangs under the frame, beside the portrait system rather than inside it, so fading the whole
  // system does not fade this icon.
  Node* dying = look::Icon(frame, "playerPortrait.dying", {}, 150, "skull_crossbones");
  dying->SetActive(false);

  auto* anim = system->AddBehaviour<CharPortraitAnimController>();
  anim->spriteViewerOrigin = &origin->image();
  anim->spriteViewerBuffer = &buffer->image();
  anim->spriteViewerOriginCg = &origin->fadeGroup();
  anim->spriteViewerBufferCg = &buffer->fadeGroup();
  anim->wholeSystemCg = &system->fadeGroup();
  anim->dyingEffect = dying;
  anim->spriteList = {"mage", "sword", "axe", "wand", "bow"};
  anim->slidingSpeed = 4;       // the lunge lasts a quarter of a second
  anim->slidingAmount = 0.35f;  // world units: about a third of the frame
  anim->tempAnimIdlizeTime = 0.8f;
  // Only the origin viewer shows at rest; the buffer lies exactly over it and would double the
  // picture if it were visible.
  buffer->fadeGroup().alpha = 0;
  hub.charAnimController = anim;
}

// A frame of light around the screen edge: two bands, a bright outer one and a soft inner one.
// Only the bands are drawn (about a seventh of the screen, and only while flashing), never a
// full-screen blend.
FrameFlashScript* BuildFrameFlash(Node* layer, const char* name, Color color) {
  Node* flash = layer->AddChild(name);
  flash->setSizeDelta(kScreen);
  // The group's alpha covers all the bands below it, so the flash is shown and hidden as one while
  // each band keeps its own strength.
  flash->fadeGroup().alpha = 0;
  struct Band {
    float inset, width, alpha;
  };
  for (const Band band : {Band{0, 18, 0.9f}, Band{18, 30, 0.25f}}) {
    const Color c = color.WithAlpha(band.alpha);
    // hx and hy are the centre lines of the side and the top bands. On a 1080 x 1920 screen the
    // outer band gives 540 - 0 - 9 = 531 and 960 - 0 - 9 = 951, the inner one 507 and 927.
    const float hx = kScreen.x / 2 - band.inset - band.width / 2;
    const float hy = kScreen.y / 2 - band.inset - band.width / 2;
    // The side bands stop where the top and bottom ones begin: 1920 - 2 * 18 = 1884 for the outer
    // band. At full height the translucent corners would be drawn twice and look brighter.
    const float innerW = kScreen.x - 2 * band.inset, innerH = kScreen.y - 2 * (band.inset + band.width);
    look::Panel(flash, std::string(name) + ".top", {0, hy}, {innerW, band.width}, c);
    look::Panel(flash, std::string(name) + ".bottom", {0, -hy}, {innerW, band.width}, c);
    look::Panel(flash, std::string(name) + ".left", {-hx, 0}, {band.width, innerH}, c);
    look::Panel(flash, std::string(name) + ".right", {hx, 0}, {band.width, innerH}, c);
  }
  return flash->AddBehaviour<FrameFlashScript>();
}

Node* MakeFlashLayer(Node* interfaceRoot) {
  Node* layer = interfaceRoot->AddChild("statusFlashes");
  layer->setSizeDelta(kScreen);
  // Sibling order decides what is drawn on top. Taking the index of the battle overlay pushes that
  // node one place on, so the flashes end up right beneath it; with neither node found, the layer
  // stays where AddChild put it.
  Node* before = interfaceRoot->Find("battleOverlay");
  if (!before) before = interfaceRoot->Find("fx");
  if (before) layer->SetSiblingIndex(before->siblingIndex());
  return layer;
}

void BuildFadeCover(TotalManager& hub, Node* interfaceRoot) {
  Node* overlay = interfaceRoot->Find("overlay");
  Node* cover = look::Panel(overlay ? overlay : interfaceRoot, "fadeCover", {}, kScreen, look::background);
  // As first sibling the cover lies beneath whatever else the overlay holds, so those nodes stay
  // visible during a fade.
  cover->SetAsFirstSibling();
  cover->fadeGroup().alpha = 0;  // at rest: skipped by the renderer
  hub.fadeInOuter = cover->AddBehaviour<FadeInOutScript>();
}

}  // namespace

void StatusBuilder::Build(TotalManager& hub, Node* battleScreen, Node* managers, Node* interfaceRoot) {
  auto* status = managers->AddChild("statusManager")->AddBehaviour<StatusManager>();
  hub.statusManager = status;
  BuildStatusRow(hub, *status, battleScreen);
  WireMonsterBox(*status, battleScreen);
  BuildPortrait(hub, battleScreen);

  // The three flashes share one layer, so their place among the screens is settled once.
  Node* layer = MakeFlashLayer(interfaceRoot);
  status->damagedFlash = BuildFrameFlash(layer, "damagedFlash", kHpRed);
  status->healedFlash = BuildFrameFlash(layer, "healedFlash", kExpGreen);
  status->manaFlash = BuildFrameFlash(layer, "manaFlash", kManaBlue);
  BuildFadeCover(hub, interfaceRoot);
}

}  // namespace mino
