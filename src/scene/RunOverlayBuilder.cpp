/*
 * Builds three panels under one overlay node and hands their nodes to scripts that the hub already
 * holds. Each helper creates a panel, stores the pointers its script will need, and ends by
 * deactivating the panel's root, so nothing shows until some other code activates it. Build
 * follows the hub's three script pointers without a check, so they must be set before it runs.
 */
#include "scene/RunOverlayBuilder.h"

#include <string>

#include "core/TotalManager.h"
#include "engine/Node.h"
#include "run/EndGameRewardViewer.h"
#include "run/EndGameScoreIndicatorScript.h"
#include "scene/Look.h"
#include "text/ShortDialogueScript.h"

namespace mino {

namespace {

// Bound while this file's globals are initialised, so look::style() must be usable that early.
const Color& kPanel = look::style().palette.raised;
const Color& kBorder = look::style().palette.raisedOutline;
const Color& kWarm = look::style().palette.accent;
constexpr Color kText = Color::Rgb(0xFFFFFF);
constexpr Color kMuted = Color::Rgb(0xB8AFCF);

Node* Icon(Node* parent, std::string name, Vec2 localPos, float size, std::string sprite) {
  Node* n = parent->AddChild(std::move(name));
  n->setLocalPosition(localPos);
  n->setSizeDelta({size, size});
  n->image().sprite = std::move(sprite);
  return n;
}

// Under the boss portrait panel, over the field: the line typed out, and a small mark at the
// corner once a press closes it.
void BuildDialogueBox(ShortDialogueScript& dialogue, Node* overlay) {
  Node* box = look::Panel(overlay, "shortDialogueBox", {0, -330}, {960, 300}, kPanel, 24, kWarm, 4);
  // Makes the box itself a target for presses that land on it.
  box->image().raycastTarget = true;
  Node* text = look::Text(box, "shortDialogueText", {0, 10}, {880, 240}, "", look::style().type.body, kText);
  text->label().align = Label::Align::left;
  dialogue.shortDialogueTextViewer = text;
  dialogue.passableMark = look::Text(box, "passableMark", {430, -115}, {60, 50}, "▼", 40, kWarm, true);
  // The mark has its own active flag, so activating the box later does not bring up the mark with
  // it.
  dialogue.passableMark->SetActive(false);
  dialogue.shortDialogueBox = box;
  box->SetActive(false);
}

// Over the end screens' middle: the run's score and floor, the previous best, the points gained.
void BuildScorePanel(EndGameScoreIndicatorScript& view, Node* overlay) {
  // The panel reaches from x -450 to 450 around its centre. The columns are centred at -340
  // (icon), -20 (value) and 300 (floor); the floor text, 220 wide, ends at 410.
  Node* panel = look::Panel(overlay, "scoreViewingPanel", {0, -40}, {900, 520}, kPanel, 24, kBorder, 4);
  Icon(panel, "thisScore.icon", {-340, 150}, 90, "score");
  const Style::Type& type = look::style().type;
  view.thisScoreViewer = look::Text(panel, "thisScore", {-20, 150}, {460, 130}, "0", type.bigNumber, kText, true);
  view.thisFloorViewer = look::Text(panel, "thisFloor", {300, 150}, {220, 100}, "(0F)", 52, kMuted, true);
  Icon(panel, "hiScore.icon", {-340, -10}, 80, "trophy");
  view.hiScoreViewer = look::Text(panel, "hiScore", {-20, -10}, {460, 110}, "0", type.number, kWarm, true);
  view.hiFloorViewer = look::Text(panel, "hiFloor", {300, -10}, {220, 90}, "(0F)", 48, kMuted, true);
  Icon(panel, "spGain.icon", {-340, -165}, 80, "sp");
  view.spGainViewer = look::Text(panel, "spGain", {-20, -165}, {460, 110}, "+0", type.number, kWarm, true);
  view.scoreViewingPanel = panel;
  panel->SetActive(false);
}

// The viewer receives only the root, since the two icons are fixed. The panel's lower edge is at
// 420 - 110 = 310 and the score panel's top at -40 + 260 = 220, so both can be shown without
// overlapping.
void BuildRewardPanel(EndGameRewardViewer& viewer, Node* overlay) {
  Node* panel = look::Panel(overlay, "endGameRewardPanel", {0, 420}, {520, 220}, kPanel, 24, kWarm, 4);
  Icon(panel, "reward.trophy", {-120, 0}, 150, "trophy");
  Icon(panel, "reward.gift", {120, 0}, 150, "gift");
  viewer.rewardPanel = panel;
  panel->SetActive(false);
}

}  // namespace

// Later children lie over earlier ones. The dialogue box spans y -480 to -180 and the score panel
// -300 to 220, so the score panel is in front where they meet.
void RunOverlayBuilder::Build(TotalManager& hub, Node* overlay) {
  BuildDialogueBox(*hub.shortDialogue, overlay);
  BuildScorePanel(*hub.endGameScoreViewer, overlay);
  BuildRewardPanel(*hub.endGameRewardViewer, overlay);
}

}  // namespace mino
