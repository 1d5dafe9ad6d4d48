#include "scene/InfoPanelBuilder.h"

#include "core/TotalManager.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "run/VsCharacterPortraitScript.h"
#include "scene/Look.h"
#include "run/TokenInfoPanelScript.h"
#include "text/UpperAlertMesseage.h"
#include "run/VsCharInfoButtonScript.h"

namespace mino {

namespace {

// References into the active style, which UseStyle overwrites in place, so a style loaded later is
// still seen when the panel is built.
const Color& kPanel = look::style().palette.raised;
const Color& kBorder = look::style().palette.raisedOutline;
const Color& kWarm = look::style().palette.accent;
constexpr Color kWhite = Color::Rgb(0xFFFFFF);
constexpr Color kHintStrip = Color::Rgb(0x15131C, 0.85f);
constexpr Color kStrip = Color::Rgb(0xF0B45A, 0.3f);

constexpr float kPad = 18;
constexpr float kIconSide = 96;
constexpr float kBacking = 124;  // the round plate behind the icon
constexpr float kIconX = -InfoPanelBuilder::panelWidth / 2 + kPad + kBacking / 2;
constexpr float kTextLeft = kIconX + kBacking / 2 + kPad;
// Text fills what is left between the disc and the right pad: it starts at -370 + 72 + 18 = -280
// and is 460 - 18 + 280 = 722 wide, so its centre is at 81.
constexpr float kTextWidth = InfoPanelBuilder::panelWidth / 2 - kPad - kTextLeft;
constexpr float kTextX = kTextLeft + kTextWidth / 2;
constexpr float kTitleHeight = 58;
constexpr float kTitleY = InfoPanelBuilder::panelHeight / 2 - kPad - kTitleHeight / 2;
constexpr float kBodyTop = InfoPanelBuilder::panelHeight / 2 - kPad - kTitleHeight - 4;
// The body runs from 40, four units below the title, down to the bottom pad at -102, which gives a
// height of 142 centred at -31.
constexpr float kBodyHeight = kBodyTop + InfoPanelBuilder::panelHeight / 2 - kPad;
constexpr float kBodyY = kBodyTop - kBodyHeight / 2;
constexpr float kStripEdge = InfoPanelBuilder::panelHeight / 2 - 7;

// The layer over the lifted elements, so what is read stays readable while the screen is dimmed.
// (The aiming cursor puts itself over everything while a card is aimed.)
Node* MakeLayer(Node* interfaceRoot) {
  Node* layer = interfaceRoot->AddChild("infoLayer");
  layer->setSizeDelta(Camera::screenSize);
  // Added last by default; the move puts it just above the lifted elements and keeps later
  // siblings over it.
  if (Node* lifted = interfaceRoot->Find("highlightLayer")) layer->SetSiblingIndex(lifted->siblingIndex() + 1);
  return layer;
}

void BuildHintLine(TotalManager& hub, Node* layer) {
  Node* line = layer->AddChild("upperAlert");
  line->setLocalPosition({0, InfoPanelBuilder::hintLineY});
  line->setSizeDelta({1040, 140});
  look::Panel(line, "upperAlert.strip", {}, {1040, 140}, kHintStrip, 24);
  Node* text = look::Text(line, "upperAlert.text", {}, {1000, 128}, "", 42, kWhite, true);
  auto* hint = line->AddBehaviour<UpperAlertMesseage>();
  hint->textViewer = &text->label();
  hint->cg = &line->fadeGroup();
  // The strip spans most of the screen's width, so it must let presses through to what lies under
  // it.
  hint->cg->blocksRaycasts = false;
  hub.upperAlertManager = hint;
}

// A faint streak on one long edge of the panel; `world` is its starting x in world units.
Node* Strip(Node* panel, const char* name, float edgeY, float world) {
  // Only x is converted from world units; the edge and the size are already interface units.
  Node* strip = look::Panel(panel, name, {world * Camera::pixelsPerUnit, edgeY}, {260, 5}, kStrip, 2);
  strip->fadeGroup().alpha = 0;  // the panel fades it in where it lies over the panel
  return strip;
}

TokenInfoPanelScript* BuildPanel(Node* layer) {
  Node* panel = look::Panel(layer, "tokenInfoPanel", {}, {InfoPanelBuilder::panelWidth, InfoPanelBuilder::panelHeight},
                            kPanel, 24, kBorder, 3);
  auto* info = panel->AddBehaviour<TokenInfoPanelScript>();
  // Two strips a row, half the wrap apart, so one is always crossing the panel.
  info->scrolling1 = Strip(panel, "scrolling1", kStripEdge, -2);
  info->scrolling1_ = Strip(panel, "scrolling1_", kStripEdge, 2);
  info->scrolling2 = Strip(panel, "scrolling2", -kStripEdge, 2);
  info->scrolling2_ = Strip(panel, "scrolling2_", -kStripEdge, -2);

  look::Panel(panel, "iconBacking", {kIconX, 0}, {kBacking, kBacking}, look::Over(kBorder.WithAlpha(0.5f), kPanel), kBacking / 2);
  Node* icon = panel->AddChild("icon");
  icon->setLocalPosition({kIconX, 0});
  icon->setSizeDelta({kIconSide, kIconSide});
  info->tokenInfoIconViewer = &icon->image();

  Label& title = look::Text(panel, "title", {kTextX, kTitleY}, {kTextWidth, kTitleHeight}, "", 46, kWarm, true)->label();
  title.align = Label::Align::left;
  info->tokenInfoTitleViewer = &title;
  Label& body = look::Text(panel, "detail", {kTextX, kBodyY}, {kTextWidth, kBodyHeight}, "", 38, kWhite)->label();
  body.align = Label::Align::left;
  body.valign = Label::VAlign::top;
  info->tokenInfoTextViewer = &body;

  panel->SetActive(false);  // hidden until something is pressed
  return info;
}

void BindOpponentPortrait(TotalManager& hub) {
  VsCharacterPortraitScript* portrait = hub.vsCharManager;
  if (!portrait->spriteViewer) return;
  // Pressed on its frame: the breathing picture inside is scaled, no press target.
  Node* target = portrait->spriteViewer->parent() ? portrait->spriteViewer->parent() : portrait->spriteViewer;
  target->AddBehaviour<VsCharInfoButtonScript>()->portrait = portrait;
}

}  // namespace

void InfoPanelBuilder::Build(TotalManager& hub, Node* interfaceRoot) {
  Node* layer = MakeLayer(interfaceRoot);
  BuildHintLine(hub, layer);
  hub.tokenInfoPanel = BuildPanel(layer);
  hub.infoPanel = hub.tokenInfoPanel;
  BindOpponentPortrait(hub);
}

}  // namespace mino
