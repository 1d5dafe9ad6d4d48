#include "scene/RunOverlayBuilder.h"

#include <string>

#include "core/TotalManager.h"
#include "engine/Node.h"
#include "fx/TextAutoDisplayer.h"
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

// Under the boss portrait panel, over the field: the line typed out, and a small mark at the
// corner once a press closes it.
void BuildDialogueBox(ShortDialogueScript& dialogue, Node* overlay) {
  Node* box = look::Panel(overlay, "shortDialogueBox", {0, -330}, {960, 300}, kPanel, 24, kWarm, 4);
  box->image().raycastTarget = true;
  // The speaker's name types itself out as the box opens, over the line.
  Node* speaker = look::Text(box, "speakerTextViewer", {-230, 100}, {420, 64}, "", look::style().type.body, kWarm, true);
  speaker->label().align = Label::Align::left;
  speaker->AddBehaviour<TextAutoDisplayer>();
  dialogue.speakerTextViewer = speaker;
  Node* text = look::Text(box, "shortDialogueText", {-20, -20}, {840, 190}, "", look::style().type.body, kText);
  text->label().align = Label::Align::left;
  dialogue.shortDialogueTextViewer = text;
  dialogue.passableMark = look::Text(box, "passableMark", {430, -115}, {60, 50}, "▼", 40, kWarm, true);
  dialogue.passableMark->SetActive(false);
  dialogue.shortDialogueBox = box;
  box->SetActive(false);
}

// One line of the score panel: its icon over a caption naming the number, then the number.
void ScoreLine(Node* panel, const char* name, float y, const char* sprite, const char* caption, float iconSize) {
  look::Icon(panel, std::string(name) + ".icon", {-340, y + 22}, iconSize, sprite);
  look::Text(panel, std::string(name) + ".caption", {-340, y - 50}, {200, 46}, caption, look::style().type.small, kMuted);
}

// Over the end screens' middle: the run's score and floor, the previous best, the points gained,
// each named under its icon.
void BuildScorePanel(EndGameScoreIndicatorScript& view, Node* overlay) {
  Node* panel = look::Panel(overlay, "scoreViewingPanel", {0, -40}, {900, 540}, kPanel, 24, kBorder, 4);
  const Style::Type& type = look::style().type;
  ScoreLine(panel, "thisScore", 165, "score", "이번 기록", 84);
  view.thisScoreViewer = look::Text(panel, "thisScore", {-10, 165}, {400, 130}, "0", type.bigNumber, kText, true);
  view.thisFloorViewer = look::Text(panel, "thisFloor", {300, 165}, {220, 100}, "(0F)", 52, kMuted, true);
  ScoreLine(panel, "hiScore", -5, "trophy", "최고 기록", 76);
  view.hiScoreViewer = look::Text(panel, "hiScore", {-10, -5}, {400, 110}, "0", type.number, kWarm, true);
  view.hiFloorViewer = look::Text(panel, "hiFloor", {300, -5}, {220, 90}, "(0F)", 48, kMuted, true);
  ScoreLine(panel, "spGain", -175, "sp", "얻은 SP", 76);
  view.spGainViewer = look::Text(panel, "spGain", {-10, -175}, {400, 110}, "+0", type.number, kWarm, true);
  view.scoreViewingPanel = panel;
  panel->SetActive(false);
}

// Above the score panel after the first win over an opponent: the trophy and what it marks.
void BuildRewardPanel(EndGameRewardViewer& viewer, Node* overlay) {
  Node* panel = look::Panel(overlay, "endGameRewardPanel", {0, 420}, {800, 230}, kPanel, 24, kWarm, 4);
  look::Icon(panel, "reward.trophy", {-280, 0}, 150, "trophy");
  Node* title = look::Text(panel, "reward.title", {90, 40}, {540, 80}, "첫 승리!", look::style().type.number, kWarm, true);
  title->label().align = Label::Align::left;
  Node* line = look::Text(panel, "reward.line", {90, -45}, {540, 60}, "이 상대를 처음으로 꺾었어요", look::style().type.body * 0.9f, kText);
  line->label().align = Label::Align::left;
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
