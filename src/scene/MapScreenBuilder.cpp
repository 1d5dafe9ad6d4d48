#include "scene/MapScreenBuilder.h"

#include <string>

#include "battle/StageManager.h"
#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "run/MapButtonScript.h"
#include "run/MenuManager.h"
#include "scene/Look.h"

namespace mino {

namespace {
constexpr Vec2 kNodeSize{620, 190};
constexpr float kLinkWidth = 14;

// The darker band down the map's middle, the tower the floors climb.
Color Tower() { return look::Over(Color::Rgb(0x000000, 0.25f), look::background); }

// A kind picture: the icon and its caption, shown and hidden together.
Node* KindPicture(Node* parent, const char* name, const char* sprite, const char* caption, Color captionColor) {
  Node* kind = parent->AddChild(name);
  Node* icon = kind->AddChild("icon");
  icon->setLocalPosition({-200, 0, 0});
  icon->setSizeDelta({130, 130});
  icon->image().sprite = sprite;
  Node* text = look::Text(kind, "caption", {50, 22}, {340, 80}, caption, 54, captionColor, true);
  text->label().align = Label::Align::left;
  return kind;
}

ObjectPooledScript* MakeMapNode(Node* parent) {
  Node* n = parent->AddChild("mapButton");
  n->setSizeDelta(kNodeSize);
  auto* member = n->AddBehaviour<ObjectPooledScript>();
  auto* map = n->AddBehaviour<MapButtonScript>();
  // The rope to the floor above, drawn first so the node covers its ends.
  look::Panel(n, "link", {0, kNodeSize.y / 2 + 30}, {kLinkWidth, 80}, look::frameOutline);
  look::Shadow(n, "shadow", {}, kNodeSize, 36, Tower());
  map->bgImageViewer = look::Panel(n, "bgImageViewer", {}, kNodeSize, look::frame, 36, look::frameOutline, 5);
  look::Bevel(map->bgImageViewer);
  map->thisButton = map->bgImageViewer;
  map->thisButton->button().interactable = false;
  map->thisButton->button().dimmedWhenOff = false;  // the lock and the path show a floor's state
  map->thisButton->button().onClick.Subscribe([map] { map->OnThisButtonClick(); });
  map->battleSprite = KindPicture(n, "battleSprite", "battle", "전투", look::textMain);
  map->cardSprite = KindPicture(n, "cardSprite", "card", "카드 보상", look::textGold);
  map->skillSprite = KindPicture(n, "skillSprite", "skill", "스킬 보상", look::textGold);
  map->artiSprite = KindPicture(n, "artiSprite", "artifact", "유물 보상", look::textGold);
  map->fogSprite = KindPicture(n, "fogSprite", "fog", "???", look::textMuted);
  map->bossSprite = KindPicture(n, "bossSprite", "boss", "보스", Color::Rgb(0xE85A5A));
  map->floorTextViewer = look::Text(n, "floorTextViewer", {50, -45}, {340, 56}, "", 40, look::textMuted);
  map->floorTextViewer->label().align = Label::Align::left;
  // A dangerous battle's warning, after the floor number and clear of the lock.
  map->textViewer = look::Text(n, "textViewer", {70, -45}, {180, 56}, "", look::style().type.small, Color::Rgb(0xE85A5A), true);
  map->textViewer->label().align = Label::Align::left;
  map->lockImage = n->AddChild("lockImage");
  map->lockImage->setSizeDelta({120, 120});
  map->lockImage->image().sprite = "lock";
  map->lockRestPosition = {235, 0, 0};
  map->lockImage->setLocalPosition(map->lockRestPosition);
  return member;
}

// The strip under the map: the player's way back to the menu (the run stays saved).
void BuildStrip(TotalManager& hub, Node* strip) {
  Node* menuButton = look::Panel(strip, "menuButton", {-380, 0}, {240, 120}, look::frame, 28, look::frameOutline, 4);
  look::Bevel(menuButton);
  menuButton->button();
  look::Text(menuButton, "label", {}, {240, 120}, "메뉴", 48, look::textMain, true);
  StageManager* stage = hub.stageManager;
  menuButton->button().onClick.Subscribe([stage] { stage->OnReturnToMenuButtonClick(); });
}
}  // namespace

void MapScreenBuilder::Build(TotalManager& hub, Node* screens) {
  const Vec2 screen = Camera::screenSize;
  Node* mapObj = look::Panel(screens, "mapObj", {}, screen, look::background);
  // A darker band down the middle: the tower the floors climb.
  look::Panel(mapObj, "tower", {0, 0}, {760, screen.y}, Tower());
  Node* scroller = mapObj->AddChild("mapScroller");
  look::Panel(mapObj, "header", {0, 890}, {1080, 140}, look::panel, 0, look::panelOutline, 3);
  look::ShadowedText(mapObj, "title", {0, 890}, {1000, 120}, "지도", 72, look::textMain);

  Node* strip = look::Panel(screens, "mapObjWithInventory", {0, -880}, {1080, 160}, look::panel, 0,
                            look::panelOutline, 3);
  BuildStrip(hub, strip);

  MenuManager& menu = *hub.menuManager;
  menu.mapCg = &mapObj->fadeGroup();
  menu.mapScroller = scroller;
  hub.stageManager->mapObj = mapObj;
  hub.stageManager->mapObjWithInventory = strip;
  hub.mapButtonOp->pooledObject = MakeMapNode;
  hub.mapButtonOp->pooledObjectParent = scroller;
  mapObj->SetActive(false);
  strip->SetActive(false);
}

}  // namespace mino
