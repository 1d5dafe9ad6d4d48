#include "scene/MapScreenBuilder.h"

#include <string>
#include <string_view>

#include "battle/StageManager.h"
#include "battle/StatusManager.h"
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
constexpr float kStatusHeight = 104;  // the band under the title; the bag's page starts below it

// The darker band down the map's middle, the tower the floors climb.
Color Tower() { return look::Over(Color::Rgb(0x000000, 0.25f), look::background); }

// A kind picture: the icon and its caption, shown and hidden together.
Node* KindPicture(Node* parent, const char* name, const char* sprite, const char* caption, Color captionColor) {
  // Icon and caption hang under this node, so switching it alone is enough. The icon's right edge
  // is at -135 and the caption's left edge at -120, which leaves 15 units between them.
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

// A number label of the status band, aligned to the side its neighbour sits on.
Node* BandNumber(Node* band, const char* name, Vec2 at, Vec2 size, std::string_view text, float fontSize,
                 Color color, Label::Align align) {
  Node* n = look::Text(band, name, at, size, text, fontSize, color, true);
  n->label().align = align;
  return n;
}

// The band under the page's title: the hp, the level and the score the battle left, on the map,
// the bag and the shop alike (it belongs to the strip they share), in the battle's colours.
void BuildRunStatus(TotalManager& hub, Node* strip) {
  const Style::Palette& palette = look::style().palette;
  const float y = Camera::screenSize.y / 2 - 140 - kStatusHeight / 2 - strip->localPosition().y;
  Node* band = look::Panel(strip, "runStatus", {0, y}, {1080, kStatusHeight}, look::panel, 0, look::panelOutline, 2);
  look::Icon(band, "hpHeart", {-470, 0}, 70, "heart");
  StatusManager& status = *hub.statusManager;
  // "12" right-aligned against "/20", as the battle's box shows them.
  status.hpTextViewerMap = BandNumber(band, "hpTextViewerMap", {-365, 4}, {110, 80}, "0", 56, Color{1, 1, 1, 1}, Label::Align::right);
  status.maxHpTextViewerMap = BandNumber(band, "maxHpTextViewerMap", {-245, 0}, {130, 60}, "/0", 38, palette.armourText, Label::Align::left);
  status.lvTextViewerMap = BandNumber(band, "lvTextViewerMap", {-20, 0}, {160, 70}, "Lv. 0", 44, palette.accent, Label::Align::right);
  Node* track = look::Panel(band, "expBarMap.track", {140, 0}, {150, 22}, palette.barTrack, 11, palette.raisedOutline, 2);
  Node* bar = look::Panel(track, "expBarMap", {}, {150, 22}, palette.expFill, 11);
  bar->image().fillAmount = 0;
  status.expBarMap = &bar->image();
  hub.stageManager->mapScoreTextViewer =
      BandNumber(band, "mapScoreTextViewer", {360, 0}, {300, 70}, "SCORE 0", 44, look::textGold, Label::Align::right);
}

// The strip under the map: the player's way back to the menu (the run stays saved).
void BuildStrip(TotalManager& hub, Node* strip) {
  Node* menuButton = look::Panel(strip, "menuButton", {-380, 0}, {240, 120}, look::frame, 28, look::frameOutline, 4);
  look::Bevel(menuButton);
  menuButton->button();
  look::Text(menuButton, "label", {}, {240, 120}, "메뉴", 48, look::textMain, true);
  // The lambda copies this pointer, so the hub's stageManager has to be set before the strip is
  // built, and replacing it later would not reach the button.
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
  BuildRunStatus(hub, strip);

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
