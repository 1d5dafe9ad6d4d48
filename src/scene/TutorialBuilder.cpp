#include "scene/TutorialBuilder.h"

#include <string>

#include "battle/CursorScript.h"
#include "battle/FieldSlotScript.h"
#include "battle/HandStaticSlotScript.h"
#include "battle/TetrisCardManager.h"
#include "battle/TokenManager.h"
#include "core/TotalManager.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "fx/ArrowHighlightMopping.h"
#include "run/MenuManager.h"
#include "scene/Look.h"
#include "skills/SkillManager.h"
#include "text/TutorialManager.h"

namespace mino {

namespace {
constexpr Color kDim = Color::Rgb(0x05040A, 0.7f);
constexpr float kBoxWidth = 960;
constexpr float kArrowSize = 110;
constexpr float kArrowGlyph = 92;  // the largest arrow glyph a line of the box holds

struct PanelText {
  const char* title;
  const char* body;
};
constexpr PanelText kPanels[TutorialManager::panelCount] = {
    {"미노 던전에 어서 오세요!",
     "테트로미노 카드를 필드에 내려놓아\n몬스터를 물리치고 던전을 올라가요.\n\n아래의 '무한 모드'를 눌러\n첫 모험을 시작해 보세요!"},
    // On the map, once the power-up page of a new run is closed.
    {"무한 모드와 지도",
     "지도의 칸 하나가 한 층이에요.\n한 층을 마치면 위의 칸이 열리고,\n던전은 끝없이 이어져요.\n모험이 끝나면 점수에 따라 포인트를 얻어\n마나, 체력, 경험치, 회피를 강화해요.\n\n1층 전투 칸을 눌러 출발해요!"},
    // In the battle the map's node began, before the first card.
    {"첫 전투",
     "지도에서 고른 칸의 전투가 시작됐어요.\n몬스터를 모두 쓰러뜨리면 지도로 돌아가요.\n\n아래의 카드를 꾹 누른 채 필드 위로 끌어와\n손을 떼면, 조각이 덮은 몬스터를 공격해요.\n\n카드를 눌러 보세요!"},
    // Right after the first card has struck.
    {"카드를 썼어요!",
     "카드의 위력만큼 몬스터의 체력이 줄어요.\n카드를 한 장 쓸 때마다 한 턴이 지나고,\n몬스터는 남은 턴이 다 되면 공격해요.\n조각이 필드를 벗어나면 놓을 수 없어요.\n\n몬스터를 누르면 정보를 볼 수 있어요!"},
    {"마나와 스킬",
     "몬스터를 쓰러뜨리면 마나를 얻어요.\n모은 마나로 아래의 스킬을 써요.\n나에게 쓰는 스킬은 짧게 탭하고,\n대상이 있는 스킬은 꾹 눌러 끌어다\n대상 위에서 떼요. 턴은 넘어가지 않아요.\n\n스킬을 눌러 무엇을 하는지 알아보세요!"},
};

Node* MakeBlocker(Node* overlay) {
  Node* blocker = overlay->AddChild("tutorialBlocker");
  blocker->setSizeDelta(Camera::screenSize);
  blocker->image().color = kDim;
  // Makes the cover itself a target for presses, so they do not reach the screen beneath.
  blocker->image().raycastTarget = true;
  // Starts fully transparent as well as inactive, so showing it takes both activation and a raised
  // alpha.
  blocker->fadeGroup().alpha = 0;
  blocker->SetActive(false);
  return blocker;
}

Node* MakePanel(TutorialManager& tutorial, Node* blocker, int index) {
  const PanelText& text = kPanels[index];
  Node* box = look::Panel(blocker, "tutoPanel" + std::to_string(index), {0, 60}, {kBoxWidth, 820}, look::panel, 32,
                          look::frameOutline, 5);
  const Style::Type& type = look::style().type;
  look::Text(box, "step", {0, 345}, {880, 50}, std::to_string(index + 1) + " / 5", type.small, look::textMuted);
  look::ShadowedText(box, "title", {0, 270}, {880, 100}, text.title, type.heading, look::textGold, 4);
  Node* body = look::Text(box, "body", {0, 0}, {880, 420}, text.body, type.body, look::textMain);
  body->label().align = Label::Align::center;
  Node* confirm = look::Panel(box, "confirmButton", {0, -310}, {420, 120}, look::frame, 28, look::frameOutline, 4);
  look::Text(confirm, "label", {0, 0}, {420, 120}, "알겠어요!", type.button, look::textMain, true);
  confirm->button().onClick.Subscribe([&tutorial, index] { tutorial.UnleashTutorial(index); });
  box->SetActive(false);
  return box;
}

// Which way an arrow points at its target.
enum class Pointing { down, up };

// A hopping arrow on `screen` whose tip rests on the world position `tip`: from above pointing
// down, or from below pointing up. The glyph's tip lies about 30 units inside its box, so the box
// reaches that far past `tip`; on a crowded screen the tip is what tells what is meant.
Node* MakeArrow(Node* screen, int index, Vec3 tip, Pointing pointing = Pointing::down) {
  constexpr float kTipInset = 30;
  const float away = (kArrowSize * 0.5f - kTipInset) / Camera::pixelsPerUnit;
  const char* glyph = pointing == Pointing::down ? "▼" : "▲";
  Node* anchor = screen->AddChild("tutoArrow" + std::to_string(index));
  anchor->setSizeDelta({kArrowSize, kArrowSize});
  anchor->setPosition(tip + Vec3{0, pointing == Pointing::down ? away : -away, 0});
  Node* shadow = look::Text(anchor, "shadow", {5, -5}, {kArrowSize, kArrowSize}, glyph, kArrowGlyph, look::textShadow, true);
  shadow->AddBehaviour<ArrowHighlightMopping>();
  Node* arrow = look::Text(anchor, "arrow", {0, 0}, {kArrowSize, kArrowSize}, glyph, kArrowGlyph, look::textGold, true);
  arrow->AddBehaviour<ArrowHighlightMopping>();
  anchor->SetActive(false);
  return anchor;
}

// The world position of the middle of the target's top edge, taking position() as its centre. The
// lossy scale turns half the height into world units.
Vec3 TopOf(const Node* target) {
  return target->position() + Vec3{0, target->sizeDelta().y * 0.5f * target->lossyScale().y, 0};
}
}  // namespace

void TutorialBuilder::Build(TotalManager& hub, TutorialManager& tutorial, Node* overlay, const TutorialTargets& t) {
  tutorial.aimHeld = [] {
    const TotalManager* hub = TotalManager::instance;
    const bool aiming = hub->cursorScript->cursorState() == CursorScript::CursorState::tetrisCardAiming;
    const bool skill = hub->skillManager->isClickingSkillSlot;
    return aiming || skill;
  };
  Node* blocker = MakeBlocker(overlay);
  tutorial.screenBlocker = blocker;
  hub.tutorialBlocker = blocker;
  tutorial.cg = &blocker->fadeGroup();
  for (int i = 0; i < TutorialManager::panelCount; ++i) tutorial.tutoPanelList.push_back(MakePanel(tutorial, blocker, i));

  // Each arrow points at what the player presses next once its panel is confirmed.
  // The map's current node (190 units tall) rests with its bottom there; the node above it is
  // too close for an arrow between them, so that arrow points up from below.
  constexpr float kCurrentNodeBottom = MenuManager::currentNodeY - 95;
  const Vec3 mapNode = t.map->position() + Vec3{0, kCurrentNodeBottom / Camera::pixelsPerUnit, 0};
  const auto& hand = hub.tetrisCardManager->handStaticSlots;
  const Node* middleCard = &hand.at(hand.size() / 2)->node();
  tutorial.tutoArrowList = {
      // Off the middle of the endless start: the best-score chip above it keeps its number clear.
      MakeArrow(t.menuPage, 0, TopOf(t.startButton) + Vec3{240 / Camera::pixelsPerUnit, 0, 0}),
      MakeArrow(t.map, 1, mapNode, Pointing::up),
      MakeArrow(t.battle, 2, TopOf(middleCard)),
      MakeArrow(t.battle, 3, TopOf(&hub.tokenManager->fieldSlots.at(2)->node())),
      MakeArrow(t.battle, 4, TopOf(hub.skillManager->skillSlots.at(0))),
  };
}

}  // namespace mino
