/*
 * Lays out the two reward pages, one for picking a reward and one for throwing something away, and
 * hands their nodes to the reward manager it creates. The manager drives both pages: presses go to
 * its handlers, and it keeps the pages, slot parents, buttons and detail texts built here. The
 * slots are not built with the pages; a pool makes them on request through a factory function.
 * Order matters in the build: the cursor comes after both pages, and the pool gets its parent once
 * the select page exists.
 */
#include "scene/RewardScreenBuilder.h"

#include <functional>

#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "run/RewardManager.h"
#include "run/RewardSlotScript.h"
#include "scene/Look.h"

namespace mino {

namespace {
constexpr Vec2 kSlotSize{300, 420};
constexpr float kDeleteSlotScale = 0.66f;
// Four columns by two rows give eight places, enough for the seven skills of the widest bag.
constexpr int kDeleteColumns = 4;
constexpr float kDeleteSpacing = 24;
constexpr float kDeleteGridY = 165;     // two rows between the instruction and the detail box
// The grid is 2 × (420 + 24) = 888 high, about 586 at scale 0.66, so centred on 165 it reaches
// down to about -128. This box is 270 high and starts at -130, so raising either one, or the
// scale, makes them overlap.
constexpr float kDeleteDetailY = -265;
constexpr Vec2 kButtonSize{280, 120};
constexpr Vec2 kDetailSize{940, 270};
// The row spans -10 to 410 and the box below it -320 to -50; the select button's top edge is at
// -360, which leaves 40 units in each gap.
constexpr float kSlotsY = 200;    // centre of the row of choices
constexpr float kDetailY = -185;  // the detail box under it, clear of the slots
constexpr Color kCursor = Color::Rgb(0xF0D060);
constexpr Color kEmptyMark = Color::Rgb(0x5A5270);

// The pool's factory: it returns the pooled behaviour, not the node, and the slot's content goes
// under a child of its own, apart from the empty mark.
ObjectPooledScript* MakeRewardSlot(Node* parent) {
  Node* n = look::Panel(parent, "rewardSlot", {}, kSlotSize, look::slot, 28, look::slotOutline, 4);
  auto* member = n->AddBehaviour<ObjectPooledScript>();
  auto* slot = n->AddBehaviour<RewardSlotScript>();
  slot->contentParent = n->AddChild("content");
  // The battle's elements, enlarged to fill the slot.
  slot->cardScale = 1.25f;
  slot->skillScale = 1.8f;
  slot->artifactScale = 3.f;
  // An empty place: the catalogue had nothing more to offer.
  slot->emptyMark = look::Panel(n, "emptyMark", {}, {kSlotSize.x - 60, kSlotSize.y - 60}, look::Over(kEmptyMark.WithAlpha(0.25f), look::slot), 20,
                                kEmptyMark, 3);
  look::Text(slot->emptyMark, "dash", {}, {200, 120}, "—", 90, kEmptyMark, true);
  // Hidden from the start, so a new slot doesn't look empty before it is filled.
  slot->emptyMark->SetActive(false);
  return member;
}

Node* PageBackdrop(Node* screens, const char* name) {
  Node* page = screens->AddChild(name);
  page->setSizeDelta(Camera::screenSize);
  page->image().color = look::Over(Color::Rgb(0x000000, 0.35f), look::background);
  page->image().raycastTarget = true;  // the map below is not pressable while a page is open
  const Style& style = look::style();
  // The shadow takes the page's own colour as its backdrop, so that colour has to be set first.
  look::Shadow(page, "box.shadow", {0, 40}, {1020, 1400}, style.radius.panel, page->image().color);
  look::Panel(page, "box", {0, 40}, {1020, 1400}, look::panel, style.radius.panel, look::frameOutline, style.outline.panel);
  return page;
}

Node* SlotRow(Node* page, const char* name, float y, float spacing) {
  Node* row = page->AddChild(name);
  row->setLocalPosition({0, y, 0});
  // Three slots with a spacing of 30 take 3 × 300 + 2 × 30 = 960, which fits the 1000 given here.
  row->setSizeDelta({1000, kSlotSize.y});
  row->layout().kind = Layout::Kind::horizontal;
  row->layout().spacing = spacing;
  return row;
}

// Under the slots: the selected choice's name and what it does, in a sunken box.
void DetailBox(RewardManager& m, Node* page, int index, float y) {
  const Style& style = look::style();
  Node* box = look::Panel(page, "rewardDetail", {0, y}, kDetailSize, look::boardInner, style.radius.slot, look::slotOutline,
                          style.outline.button);
  // Index 0 is the select page and 1 the delete page; the manager's two arrays must be filled with
  // the same index.
  m.rewardDetailNames[index] =
      look::Text(box, "rewardDetailName", {0, 82}, {kDetailSize.x - 60, 70}, "", style.type.number * 0.8f, look::textGold, true);
  m.rewardDetailTexts[index] =
      look::Text(box, "rewardDetailText", {0, -34}, {kDetailSize.x - 60, 150}, RewardManager::detailHint, style.type.body * 0.9f,
                 look::textMain);
}

Node* PageButton(Node* page, const char* name, Vec2 pos, const char* caption, std::function<void()> onClick) {
  Node* b = look::Button(page, name, pos, kButtonSize, caption, look::style().type.button);
  b->button().onClick.Subscribe(std::move(onClick));
  return b;
}

void BuildSelectPage(RewardManager& m, Node* screens) {
  Node* page = PageBackdrop(screens, "rewardSelectorObj");
  m.rewardSelectorTag1 = look::ShadowedText(page, "rewardSelectorTag1", {0, 640}, {940, 120}, "", look::style().type.heading, look::textGold);
  m.rewardSelectorTag2 = look::Text(page, "rewardSelectorTag2", {0, 530}, {940, 80}, "", look::style().type.body, look::textMain);
  m.rewardSelectParent = SlotRow(page, "rewardSelectParent", kSlotsY, 30);
  DetailBox(m, page, 0, kDetailY);
  // The button handlers keep this pointer, so the manager has to live as long as the page's
  // buttons do.
  RewardManager* manager = &m;
  m.rewardSelectButton = PageButton(page, "rewardSelectButton", {0, -420}, "선택", [manager] { manager->OnSelectButtonClicked(); });
  m.rewardRefreshButton =
      PageButton(page, "rewardRefreshButton", {-320, -570}, "새로고침", [manager] { manager->OnRefreshButtonClicked(); });
  m.rewardPassButton = PageButton(page, "rewardPassButton", {320, -570}, "건너뛰기", [manager] { manager->OnPassButtonClicked(); });
  m.rewardSelectButton->button().refusedHint = "먼저 받을 보상을 하나 고르세요.";
  m.rewardRefreshButton->button().refusedHint = "새로고침은 한 번만 할 수 있습니다.";
  m.rewardSelectorObj = page;
}

void BuildDeletePage(RewardManager& m, Node* screens) {
  Node* page = PageBackdrop(screens, "rewardDeletorObj");
  look::ShadowedText(page, "title", {0, 640}, {940, 120}, "가방이 가득 찼습니다", look::style().type.heading, look::textGold);
  look::Text(page, "instruction", {0, 545}, {940, 70}, "버릴 것을 하나 선택하세요.", look::style().type.body, look::textMain);
  // Up to six cards or seven skills: two rows of smaller slots, so the widest bag stays on the page.
  Node* grid = page->AddChild("rewardDeleteParent");
  grid->setLocalPosition({0, kDeleteGridY, 0});
  grid->setLocalScale({kDeleteSlotScale, kDeleteSlotScale});
  // Sizes here are before scaling: 4 × (300 + 24) = 1296 wide, about 855 at 0.66, inside the 1020
  // box. The cells keep the full slot size for the same reason, as the grid's scale already
  // shrinks them.
  grid->setSizeDelta({kDeleteColumns * (kSlotSize.x + kDeleteSpacing), 2 * (kSlotSize.y + kDeleteSpacing)});
  grid->layout().kind = Layout::Kind::grid;
  grid->layout().columns = kDeleteColumns;
  grid->layout().cellSize = kSlotSize;
  grid->layout().spacing = kDeleteSpacing;
  m.rewardDeleteParent = grid;
  DetailBox(m, page, 1, kDeleteDetailY);
  RewardManager* manager = &m;
  m.rewardDeleteButton = PageButton(page, "rewardDeleteButton", {0, -545}, "버리기", [manager] { manager->OnDeleteButtonClicked(); });
  m.rewardDeleteButton->button().refusedHint = "먼저 버릴 것을 하나 고르세요.";
  m.rewardDeletorObj = page;
}

// Drawn over both pages' slots; the manager moves it onto the selected one.
Node* BuildCursor(Node* screens) {
  Node* cursor = screens->AddChild("rewardCursor");
  // The frame stands 12 units outside a full-size slot on each side.
  cursor->setSizeDelta({kSlotSize.x + 24, kSlotSize.y + 24});
  // A fill with zero alpha leaves the slot visible, with just the outline drawn around it.
  cursor->image().color = {0, 0, 0, 0};
  cursor->image().cornerRadius = 34;
  cursor->image().outlineColor = kCursor;
  cursor->image().outlineWidth = 9;
  look::Text(cursor, "mark", {0, kSlotSize.y / 2 + 40}, {120, 80}, "▼", 60, kCursor, true);
  return cursor;
}
}  // namespace

void RewardScreenBuilder::Build(TotalManager& hub, Node* screens, Node* managers, Node* pools) {
  auto* m = managers->AddChild("rewardManager")->AddBehaviour<RewardManager>();
  hub.rewardManager = m;
  m->op = pools->AddChild("rewardSlotOp")->AddBehaviour<ObjectPooler>();
  m->op->pooledObject = MakeRewardSlot;
  BuildSelectPage(*m, screens);
  BuildDeletePage(*m, screens);
  // Added to the same parent after both pages, so it is drawn over them; building it earlier would
  // put it underneath.
  m->rewardCursor = BuildCursor(screens);
  // New slots start out in the select page's row, which is null until that page is built.
  m->op->pooledObjectParent = m->rewardSelectParent;
}

}  // namespace mino
