#include "scene/InventoryViewBuilder.h"

#include <functional>

#include "battle/StageManager.h"
#include "core/TotalManager.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "run/InventoryViewScript.h"
#include "scene/Look.h"

namespace mino {

namespace {
constexpr float kTabIcon = 120;  // a finger-sized target
constexpr float kCaptionReach = 115;  // the target reaches this far past the icon, over its caption
constexpr int kRuneSlots = 5;

// A tab: its picture is the icon the open tab tints and underlines; the caption sits beside it,
// and the icon and the caption are one target, so a press on the word opens the tab too.
Node* Tab(Node* strip, const char* name, float x, const char* sprite, const char* caption, std::function<void()> onClick) {
  Node* tab = strip->AddChild(name);
  tab->setLocalPosition({x, 0, 0});
  tab->setSizeDelta({kTabIcon, kTabIcon});
  tab->image().sprite = sprite;
  tab->image().color = {1, 1, 1, 1};
  look::Text(tab, "caption", {118, 0}, {110, 70}, caption, 40, look::textMain, true);
  // Icons keep their own colours, so the open tab's tint alone would not show: it is underlined.
  look::Panel(tab, "openMark", {kCaptionReach / 2, -66}, {kTabIcon + kCaptionReach, 8}, look::textGold, 4)->SetActive(false);
  Node* target = tab->AddChild("target");
  target->setLocalPosition({kCaptionReach / 2, 0, 0});
  target->setSizeDelta({kTabIcon + kCaptionReach, kTabIcon});
  target->button().onClick.Subscribe(std::move(onClick));
  return tab;
}

Node* Area(Node* page, const char* name, float y, Vec2 size, float scale, float spacing) {
  Node* area = page->AddChild(name);
  area->setLocalPosition({0, y, 0});
  area->setLocalScale({scale, scale});
  // Dividing by the scale keeps the area's size on the page equal to `size`: 1000 wide at scale
  // 0.9 becomes about 1111 local units, which shrink back to 1000. Spacing and cell sizes are not
  // divided, so they do scale.
  area->setSizeDelta(size / scale);
  area->layout().kind = Layout::Kind::horizontal;
  area->layout().spacing = spacing;
  return area;
}

// A page's title band across the top, as the map has.
void Header(Node* page, Vec2 at, const char* title) {
  look::Panel(page, "header", at, {1080, 140}, look::panel, 0, look::panelOutline, 3);
  look::ShadowedText(page, "title", at, {1000, 120}, title, look::style().type.heading * 0.95f, look::textMain);
}

// The shop tab: the strip's first child, so the tabs stay drawn over it, filling the screen above
// the strip. The tab sells nothing; its page says so instead of leaving the battle screen bare.
Node* ShopPage(Node* strip) {
  const float top = Camera::screenSize.y / 2 - strip->localPosition().y;  // the screen's top, in the strip's frame
  const float height = Camera::screenSize.y - strip->sizeDelta().y;
  Node* page = look::Panel(strip, "shopObj", {0, top - height / 2}, {Camera::screenSize.x, height}, look::background);
  page->SetSiblingIndex(0);
  page->image().raycastTarget = true;
  Header(page, {0, height / 2 - 70}, "상점");
  Node* sign = look::Panel(page, "sign", {0, 120}, {260, 260}, look::slot, 130, look::frameOutline, 5);
  Node* icon = sign->AddChild("icon");
  icon->setSizeDelta({150, 150});
  icon->image().sprite = "coin";
  look::Text(page, "closed", {0, -100}, {940, 90}, "상인이 자리를 비웠어요", look::style().type.heading * 0.7f, look::textGold, true);
  look::Text(page, "hint", {0, -190}, {940, 70}, "지도에서 다음 층으로 나아가세요.", look::style().type.body, look::textMuted);
  page->SetActive(false);
  return page;
}

Node* Caption(Node* page, const char* name, float y) {
  Node* tag = look::Text(page, name, {-300, y}, {400, 70}, "", 48, look::textGold, true);
  // Text is centred by default; left alignment starts the caption at -300 - 200 = -500, the left
  // edge of the 1000-wide areas.
  tag->label().align = Label::Align::left;
  look::Panel(page, "rule", {60, y - 42}, {940, 4}, look::panelOutline);
  return tag;
}
}  // namespace

void InventoryViewBuilder::Build(TotalManager& hub) {
  const StageManager& stage = *hub.stageManager;
  InventoryViewScript& view = *hub.inventoryView;
  InventoryViewScript* v = &view;
  Node* strip = stage.mapObjWithInventory;
  if (!strip || !stage.mapObj) return;
  view.mapButton = Tab(strip, "mapButton", -160, "map", "지도", [v] { v->OnMapButtonClick(); });
  view.inventoryButton = Tab(strip, "inventoryButton", 80, "pouch", "가방", [v] { v->OnInventoryButtonClick(); });
  view.shopButton = Tab(strip, "shopButton", 320, "coin", "상점", [v] { v->OnShopButtonClick(); });

  // In the map's place, under the strip and under every screen built after the map.
  Node* screens = stage.mapObj->parent();
  Node* page = look::Panel(screens, "inventoryObj", {0, 0}, Camera::screenSize, look::background);
  page->SetSiblingIndex(stage.mapObj->siblingIndex() + 1);
  page->image().raycastTarget = true;
  Header(page, {0, 890}, "가방");
  view.inventoryCardTag = Caption(page, "inventoryCardTag", 630);
  view.inventoryCardParent = Area(page, "inventoryCardParent", 420, {1000, 300}, 0.9f, 20);
  view.inventorySkillTag = Caption(page, "inventorySkillTag", 200);
  // Six skills, the most a run carries, in one row across the screen, each a fingertip tall.
  view.inventorySkillParent = Area(page, "inventorySkillParent", 70, {1040, 180}, 1.1f, 6);
  view.inventoryArtifactTag = Caption(page, "inventoryArtifactTag", -80);
  // Eight artifacts a row and four rows, each a fingertip wide: they are held down to read them.
  view.inventoryArtifactParent = Area(page, "inventoryArtifactParent", -400, {1000, 510}, 1.45f, 0);
  view.inventoryArtifactParent->layout().kind = Layout::Kind::grid;
  view.inventoryArtifactParent->layout().columns = 8;
  view.inventoryArtifactParent->layout().cellSize = {86, 86};
  view.inventoryArtifactParent->layout().centered = false;  // rows fill from under the caption
  // The runes take one line at the foot of the page: the caption, its stones beside it.
  view.inventoryRuneTag = Caption(page, "inventoryRuneTag", -722);
  Node* runes = Area(page, "runes", -720, {700, 86}, 1.f, 24);
  runes->setLocalPosition({140, -720, 0});
  // Five of five: each stone holds its rune, as the caption counts them.
  for (int i = 0; i < kRuneSlots; ++i) {
    Node* stone = look::Panel(runes, "rune", {}, {86, 86}, look::slot, 43, look::frameOutline, 4);
    look::Icon(stone, "rune.icon", {}, 56, "diamond_dot");
  }
  runes->RebuildImmediate();
  view.inventoryRunes = runes;
  view.inventoryObj = page;
  page->SetActive(false);
  view.shopObj = ShopPage(strip);
}

}  // namespace mino
