#include "scene/HandBuilder.h"

#include <string>

#include "battle/CursorBlockSlotPoint.h"
#include "battle/CursorMinoLayout.h"
#include "battle/CursorScript.h"
#include "battle/HandSlotScript.h"
#include "battle/HandStaticSlotScript.h"
#include "battle/MinoShape.h"
#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "core/ContentLoader.h"
#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "fx/ImageGradualer.h"
#include "scene/Look.h"

namespace mino {

namespace {

using MinoType = TetrisCardData::MinoType;

// A reference, not a copy: it is bound at static initialisation, before the scene loads its style
// file, and a copy would keep the colour held at that time.
const Color& kWarm = look::style().palette.accent;
constexpr Color kDiscardGlow = Color::Rgb(0x904590);
constexpr Color kCoolBadge = Color::Rgb(0x4AA3F0);
constexpr Color kDim = Color::Rgb(0x0B0A10, 0.86f);

// The hand row: five cards side by side, centred, in the bottom band of the screen.
constexpr int kHandPositions = 5;
// The screen's lower edge is at -960, so the card centres sit 180 units above it.
constexpr float kHandY = -780;
constexpr float kCardGap = 8;
constexpr Vec2 kCardSize = TetrisCardScript::cardSize;
constexpr float kCardPitch = kCardSize.x + kCardGap;

// The piece on a card: squares of 30 units, 34 apart.
constexpr float kPieceSquare = 30;
constexpr float kPiecePitch = 34;

// The cursor's squares as built: one field cell apart (they are scaled to the field's own pitch
// whenever a piece is shown).
constexpr float kCursorPitch = CursorScript::squarePitch;
// Leaves a 12-unit gap between neighbouring squares.
constexpr float kCursorSquare = kCursorPitch - 12;

// Sets the order in which the cursor's shapes are created and listed.
constexpr MinoType kKinds[] = {MinoType::I, MinoType::Z, MinoType::S, MinoType::L,
                               MinoType::J, MinoType::T, MinoType::O};

// One card element, as the card pool copies it. Drawn back to front: the two glows behind the
// face, the face, the piece, the numbers and icons, the cooling badge.
ObjectPooledScript* MakeCard(Node* parent) {
  Node* root = parent->AddChild("card");
  root->setSizeDelta(kCardSize);
  auto* pooled = root->AddBehaviour<ObjectPooledScript>();
  auto* card = root->AddBehaviour<TetrisCardScript>();

  card->isOverlappedAlarm = look::Panel(root, "targetGlow", {}, kCardSize + Vec2(28, 28), kWarm, 32);
  card->isOverlappedAlarm->SetActive(false);
  card->leftestChaosAlarm = look::Panel(root, "discardGlow", {}, kCardSize + Vec2(18, 18), kDiscardGlow, 30);
  card->leftestChaosAlarm->SetActive(false);
  card->cardFrameViewer = look::CardFrame(root, "frame", kCardSize, look::style().radius.card);

  Node* piece = root->AddChild("piece");
  piece->setLocalPosition({0, 30});
  piece->setSizeDelta({4 * kPiecePitch, 4 * kPiecePitch});
  for (int i = 0; i < 4; ++i)
    look::Panel(piece, "square" + std::to_string(i), {}, {kPieceSquare, kPieceSquare}, look::pieceColors[0], 7,
                Color::Rgb(0x000000, 0.35f), 2);
  card->minoTypeImageViewer = piece;
  card->minoCellPitch = kPiecePitch;

  card->cardPowerTextViewer = look::ShadowedText(root, "power", {0, -84}, {180, 110}, "1", 92, look::textMain, 5);
  card->specialSpriteViewer = look::Icon(root, "special", {66, 116}, 54, "sword");
  card->inventorySpecialViewer = look::Icon(root, "inventorySpecial", {0, 66}, 118, "sword");
  card->cardCountTextViewer = look::Text(root, "count", {0, -104}, {180, 80}, "x0", 56, look::textMain, true);
  card->cardPowerUpViewer = look::Text(root, "powerUp", {0, -34}, {180, 90}, "+0", 68, kWarm, true);

  // Cooling cards are seen only in the deck view, shrunk to its scale: sized to read there.
  Node* badge = look::Panel(root, "cooling", {-56, 104}, {92, 92}, kCoolBadge, 46, look::textMain, 4);
  card->cooltimeViewerText = look::Text(badge, "cooling.turns", {}, {92, 92}, "0", 60, look::textMain, true);
  card->cooltimeViewerThings = badge;

  card->setTetrisCardState(TetrisCardScript::TetrisCardState::onHandSlot);
  return pooled;
}

// Makes two rows of nodes: fixed outlines that mark the positions, and holders that start on top
// of them. The second loop reads the lists filled by the first, so the loops cannot be swapped or
// merged carelessly.
void BuildHand(TetrisCardManager& cards, Node* battleScreen) {
  Node* hand = battleScreen->AddChild("hand");
  hand->setLocalPosition({0, kHandY});
  hand->setSizeDelta({1080, kCardSize.y + 30});
  cards.handSlotsObj = hand;
  // Centres the row on x = 0: with five positions the centres fall at -2, -1, 0, 1 and 2 pitches.
  const float left = -(kHandPositions - 1) * kCardPitch / 2;
  for (int i = 0; i < kHandPositions; ++i) {
    const Vec2 at{left + i * kCardPitch, 0};
    // An empty position shows as a faint outline where a card will land.
    Node* position = look::Panel(hand, "handPosition" + std::to_string(i), at, kCardSize, {0, 0, 0, 0}, 24,
                                 look::slotOutline, 3);
    cards.handStaticSlots.push_back(position->AddBehaviour<HandStaticSlotScript>());
  }
  for (int i = 0; i < kHandPositions; ++i) {
    Node* holder = hand->AddChild("handHolder" + std::to_string(i));
    // Both nodes are children of the hand, so the local position can be copied as it is.
    holder->setLocalPosition(cards.handStaticSlots[static_cast<size_t>(i)]->node().localPosition());
    holder->setSizeDelta(kCardSize);
    auto* slot = holder->AddBehaviour<HandSlotScript>();
    cards.handSlots.push_back(slot);
    // Outline and holder are paired by index; both lists must keep the same left-to-right order.
    cards.handStaticSlots[static_cast<size_t>(i)]->belongedSlot = slot;
  }
}

void BuildDeckButton(TetrisCardManager& cards, Node* battleScreen, bool debug) {
  // At the right end of the status row, beside the level box.
  Node* button = look::Panel(battleScreen, "deckButton", {452, -395}, {156, 140}, look::frame, 24,
                             look::frameOutline, 4);
  button->button().onClick.Subscribe([&cards] { cards.OnDeckViewButtonClick(); });
  look::Icon(button, "deckButton.icon", {0, 28}, 64, "deck");
  cards.deckCountTextViewer = look::Text(button, "deckCount", {0, -36}, {152, 60}, "7 / 7", 38, look::textMain, true);
  if (!debug) return;
  Node* refill = look::Panel(battleScreen, "debugRefill", {452, -255}, {156, 70}, look::frame, 16, kWarm, 3);
  refill->button().onClick.Subscribe([&cards] { cards.OnDebugRefreshButtonClick(); });
  look::Text(refill, "debugRefill.caption", {}, {152, 64}, "리필", 36, kWarm, true);
}

// A titled group of the deck view: a caption with a rule at its left, then a grid that fills
// from its top left, and a quiet line in the first row for when the group holds nothing.
Node* DeckGroup(Node* content, std::string name, float top, int rows, std::string_view title, std::string_view empty,
                Node*& emptyMark) {
  constexpr float width = 960;
  const float cellW = kCardSize.x * TetrisCardManager::deckViewScale;
  const float cellH = kCardSize.y * TetrisCardManager::deckViewScale;
  Node* caption = look::Text(content, name + ".title", {0, top - 35}, {width, 70}, title, 48, look::textGold, true);
  caption->label().align = Label::Align::left;
  look::Panel(content, name + ".rule", {0, top - 74}, {width, 4}, look::panelOutline);
  const float height = rows * (cellH + 12);
  Node* group = content->AddChild(std::move(name));
  group->setLocalPosition({0, top - 90 - height / 2});
  group->setSizeDelta({width, height});
  Layout& layout = group->layout();
  layout.kind = Layout::Kind::grid;
  layout.columns = TetrisCardManager::deckViewColumns;
  layout.cellSize = {cellW, cellH};
  layout.spacing = 12;
  layout.centered = false;
  emptyMark = look::Text(content, group->name() + ".empty", {0, top - 90 - cellH / 2}, {width, 60}, empty,
                         look::style().type.body, look::textMuted);
  return group;
}

void BuildDeckView(TetrisCardManager& cards, Node* battleScreen) {
  Node* panel = look::Panel(battleScreen, "deckPanel", {}, Camera::screenSize, kDim);
  panel->image().raycastTarget = true;  // swallows presses meant for the battle below
  look::Panel(panel, "deckPanel.frame", {0, 60}, {1020, 1620}, look::panel, 24, look::panelOutline, 3);
  Node* content = panel->AddChild("deckContent");
  content->setLocalPosition({0, 60});
  content->setSizeDelta({1000, 1600});
  cards.deckScreenViewPanel = content;
  // A bag holds at most seven cards, one row; the cooling cards get the rest of the page.
  cards.deckReadiedParent = DeckGroup(content, "deckReadied", 780, 1, "덱", "덱이 비었어요", cards.deckReadiedEmptyMark);
  cards.deckCooltimedParent =
      DeckGroup(content, "deckCooltimed", 460, 4, "대기 중", "대기 중인 카드가 없어요", cards.deckCooltimedEmptyMark);
  Node* close = look::Panel(panel, "deckPanel.close", {0, -840}, {420, 120}, look::frame, 28, kWarm, 4);
  close->button().onClick.Subscribe([&cards] { cards.OnDeckViewButtonClick(); });
  look::Text(close, "deckPanel.close.caption", {}, {400, 110}, "닫기", 52, look::textMain, true);
  panel->SetActive(false);
  cards.deckPanel = panel;
}

// Builds one piece as the cursor shows it, with a square for each of the kind's cells. The rim
// colour is looked up by the kind's enum value, so the piece colours must stay in enum order.
void BuildCursorShape(CursorScript& cursor, Node* cursorNode, MinoType kind) {
  Node* shapeNode = cursorNode->AddChild("shape" + std::string(NameOf(kind)));
  shapeNode->setSizeDelta({4 * kCursorPitch, 4 * kCursorPitch});
  auto* shape = shapeNode->AddBehaviour<CursorMinoLayout>();
  shape->minoType = kind;
  const MinoShape::Cells cells = MinoShape::CellsOf(kind);
  for (size_t i = 0; i < cells.size(); ++i) {
    Node* square = shapeNode->AddChild("square" + std::to_string(i));
    // Cells are in whole-square units around the shape's origin: a cell at (1, 0) lands one pitch
    // to the right.
    square->setLocalPosition(cells[i] * kCursorPitch);
    square->setSizeDelta({kCursorSquare, kCursorSquare});
    square->image().cornerRadius = 24;
    // The body shows fit or unfit; the rim says which piece is aimed.
    square->image().outlineColor = look::pieceColors[static_cast<int>(kind)];
    square->image().outlineWidth = 7;
    square->AddBehaviour<CursorBlockSlotPoint>()->isPointing = true;
  }
  // Each shape carries its own kind, set above, besides its place in this list.
  cursor.minoIndicator.push_back(shape);
}

void BuildCursorInfo(CursorScript& cursor, Node* cursorNode) {
  // Above the piece, where the finger does not cover it.
  Node* info = cursorNode->AddChild("cardInfo");
  info->setLocalPosition({0, 2.3f * kCursorPitch});
  info->setSizeDelta({240, 110});
  Node* bg = look::Panel(info, "cardInfo.bg", {}, {240, 110}, CursorScript::unfitColor, 26);
  cursor.tetrisCardInfoBg = bg->AddBehaviour<ImageGradualer>();
  cursor.tetrisCardInfoBg->speed = CursorScript::infoFadeSpeed;
  Node* sword = look::Icon(info, "cardInfo.sword", {-78, 0}, 64, "sword");
  cursor.tetrisCardInfoSword = sword->AddBehaviour<ImageGradualer>();
  cursor.tetrisCardInfoSword->speed = CursorScript::infoFadeSpeed;
  cursor.tetrisCardInfoPowerText = look::ShadowedText(info, "cardInfo.power", {10, 0}, {110, 100}, "1", 64, look::textMain, 4);
  cursor.tetrisCardSpriteViewer = look::Icon(info, "cardInfo.special", {84, 0}, 56, "sword");
  cursor.tetrisCardInfoViewer = info;
}

}  // namespace

void HandBuilder::Build(TotalManager& hub, Node* battleScreen, Node* managers, Node* interfaceRoot, bool debug) {
  Node* managerNode = managers->AddChild("tetrisCardManager");
  auto* cards = managerNode->AddBehaviour<TetrisCardManager>();
  hub.tetrisCardManager = cards;
  cards->cardSpecialDict.setRows(hub.content->specials);
  auto* pool = managerNode->AddChild("cardPool")->AddBehaviour<ObjectPooler>();
  pool->pooledObject = MakeCard;
  pool->pooledObjectParent = managerNode;
  cards->op = pool;

  BuildHand(*cards, battleScreen);
  BuildDeckButton(*cards, battleScreen, debug);
  BuildDeckView(*cards, battleScreen);

  Node* cursorNode = interfaceRoot->AddChild("cursor");
  cursorNode->setSizeDelta({0, 0});
  auto* cursor = cursorNode->AddBehaviour<CursorScript>();
  hub.cursorScript = cursor;
  for (MinoType kind : kKinds) BuildCursorShape(*cursor, cursorNode, kind);
  BuildCursorInfo(*cursor, cursorNode);
}

}  // namespace mino
