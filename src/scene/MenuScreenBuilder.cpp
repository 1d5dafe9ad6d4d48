/*
 * Builds the main menu: the title page with its falling pieces and buttons, the opponents' page,
 * and the dialog that confirms a new game. Build passes one MenuScreen through the page builders,
 * which fill in its nodes; it then gives the menu manager the nodes it works with and connects the
 * buttons last, once they all exist. The hub must already hold the menu, portrait, skill and card
 * managers, with portraits and catalogues filled, because the opponent rows read them while being
 * built.
 */
#include "scene/MenuScreenBuilder.h"

#include <algorithm>
#include <string>

#include "battle/MinoShape.h"
#include "battle/TetrisCardManager.h"
#include "core/TotalManager.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "fx/Rotator.h"
#include "run/MenuManager.h"
#include "run/MenuMinos.h"
#include "run/ScrollContentClamp.h"
#include "run/VsCharacterPortraitScript.h"
#include "scene/Look.h"
#include "services/PlayServiceManager.h"
#include "skills/SkillManager.h"
#include "text/TranslateManager.h"

namespace mino {

namespace {
constexpr int kFallingPieces = 5;
constexpr float kCell = 46;  // interface units per square of a falling piece

// The opponents in the page's order.
constexpr VsCharacter kOpponents[] = {VsCharacter::alice, VsCharacter::betty, VsCharacter::carrol, VsCharacter::dorothy,
                                      VsCharacter::ellie};

Node* MenuButton(Node* parent, std::string name, Vec2 pos, Vec2 size, std::string_view text, float fontSize = 56) {
  return look::Button(parent, std::move(name), pos, size, text, fontSize);
}

// One falling piece: four squares of one kind, turning about its middle.
void FallingPiece(Node* layer, int index) {
  Node* piece = layer->AddChild("menuMinos" + std::to_string(index));
  const auto kind = static_cast<TetrisCardData::MinoType>(index % 7);
  const Color color = look::pieceColors[index % 7].WithAlpha(0.35f);
  // Subtracting the middle puts the piece's centre on its node's origin, so a turn of the node
  // spins it in place. Two cells at x 0 and 1 with middle 0.5 land at -23 and 23; squares of 42 in
  // cells of 46 leave a gap of 4.
  const Vec2 middle = MinoShape::CentreOf(kind);
  for (const Vec2 cell : MinoShape::CellsOf(kind))
    look::Panel(piece, "square", {(cell.x - middle.x) * kCell, (cell.y - middle.y) * kCell}, {kCell - 4, kCell - 4},
                color, 8);
  piece->AddBehaviour<Rotator>();
  piece->AddBehaviour<MenuMinos>();
}

// An opponent's line: portrait, name and rule, its starting skills and cards as icons and names.
Node* OpponentEntry(TotalManager& hub, Node* page, VsCharacter vs, float y) {
  Node* row = look::RaisedPanel(page, "vs." + std::string(NameOf(vs)), {0, y}, {980, 250}, look::panel, 24,
                                look::panelOutline, 3);
  const int index = static_cast<int>(vs);
  const std::string_view text = TranslateManager::GetVsCharText(vs);
  // The first line is the name, the rest the rule. Without a line break find gives npos, which min
  // turns into the text's length: the whole text becomes the name. The second min below then keeps
  // substr at the end, giving an empty rule, where length + 1 would throw.
  const size_t lineEnd = std::min(text.find('\n'), text.size());
  look::Icon(row, "portrait", {-390, 22}, 150, hub.vsCharManager->spriteList[static_cast<size_t>(index)]);
  Node* name = look::Text(row, "name", {-80, 80}, {420, 70}, text.substr(0, lineEnd), 52, look::textGold, true);
  name->label().align = Label::Align::left;
  Node* rule = look::Text(row, "rule", {-20, 20}, {540, 50}, text.substr(std::min(lineEnd + 1, text.size())), look::style().type.small,
                          look::textMuted);
  rule->label().align = Label::Align::left;

  const MenuManager::RunPlan& plan = MenuManager::RunPlanOf(vs);
  // Each item is as wide as its name (a Korean syllable is about a font size wide), so four
  // items fit the row with the same clear gap after every name.
  float x = -272;
  const auto kitItem = [&](const std::string& sprite, const std::string& label) {
    const float small = look::style().type.small;
    // Counts characters, not bytes: UTF-8 continuation bytes have the top bits 10 and are skipped,
    // so a two-syllable Korean name of 6 bytes counts as 2.
    const auto glyphs = std::count_if(label.begin(), label.end(), [](char c) { return (c & 0xC0) != 0x80; });
    const float nameWidth = static_cast<float>(glyphs) * (small + 2);
    look::Icon(row, "kitIcon", {x, -55}, 56, sprite);
    // Left-aligned in a box 140 wide centred at x + 104, so the name starts at x + 34, 6 units
    // past the icon's right edge.
    Node* t = look::Text(row, "kitName", {x + 34 + 70, -55}, {140, 50}, label, small, look::textMain);
    t->label().align = Label::Align::left;
    // Moves x to the next icon's centre: 34 to the name's start, the name, a gap of 40 and half an
    // icon. With a small size of 30, a three-character name is 96 wide, so x goes from -272 to
    // -74.
    x += 34 + nameWidth + 40 + 28;
  };
  for (auto skill : plan.skills) {
    const SkillDictStruct raw = hub.skillManager->FindSkillRawDataFromDict(skill);
    kitItem(raw.skillSprite, raw.skillName);
  }
  // Continues from the x the skills left, so the cards follow them on the same line.
  for (auto special : plan.cards) {
    const CardSpecialDictStruct raw = hub.tetrisCardManager->FindCardSpecialDataFromDict(special);
    kitItem(raw.specialSprite, raw.specialName);
  }
  look::Text(row, "floors", {-390, -84}, {180, 44}, std::to_string(plan.floors.size()) + "층", look::style().type.small, look::textMuted);
  // Returns the start button, not the row: its press handler is attached later, in Wire.
  return MenuButton(row, "startButton", {380, 55}, {180, 120}, "도전", 46);
}

// A tall button spanning the two start buttons' rows: an icon over a one-word caption.
Node* PlayServiceButton(Node* page, std::string name, float x, std::string icon, std::string_view caption) {
  // The height of 260 around -630 covers -760 to -500, exactly from the bottom of the opponents
  // button to the top of the endless one. The button's own caption stays empty because the icon
  // and a lower caption take its place.
  Node* b = MenuButton(page, std::move(name), {x, -630}, {150, 260}, "");
  look::Icon(b, "icon", {0, 40}, 96, std::move(icon));
  look::Text(b, "caption", {0, -70}, {150, 60}, caption, 40, look::textMain, true);
  return b;
}

// Shared by the chip and the number on it, so they move together.
constexpr float kHighScoreY = -440;

void BuildFirstPage(TotalManager& hub, MenuScreen& m) {
  Node* page = m.title.root;
  m.startButton = MenuButton(page, "startButton", {0, -560}, {620, 120}, "무한 모드");
  m.vsButton = MenuButton(page, "vsButton", {0, -700}, {620, 120}, "대전 상대");
  m.loadButton = MenuButton(page, "loadButton", {-160, -840}, {300, 120}, "이어하기", 48);
  m.loadButton->button().refusedHint = "이어할 모험이 없습니다.";
  m.quitButton = MenuButton(page, "quitButton", {160, -840}, {300, 120}, "게임 종료", 48);
  MenuManager& menu = *hub.menuManager;
  // The manager keeps the continue button and the two score labels; the labels start blank here.
  menu.loadGameButton = m.loadButton;
  menu.loadButtonScoreViewer = look::Text(page, "loadButtonScoreViewer", {-160, -928}, {460, 50}, "", look::style().type.small,
                                          look::textMuted);
  // The endless best, the number a returning player looks for first: bold on a dark chip.
  look::Panel(page, "highScoreChip", {0, kHighScoreY}, {620, 84}, look::boardInner, 42, look::panelOutline, 3);
  menu.infiniteModeHighScoreTextViewer = look::Text(page, "infiniteModeHighScoreTextViewer", {0, kHighScoreY}, {580, 76},
                                                    "", look::style().type.button, look::textGold, true);
  // Beside the two start buttons: the play service's leaderboard and achievements.
  m.leaderboardButton = PlayServiceButton(page, "leaderboardButton", -445, "trophy", "기록");
  m.achievementButton = PlayServiceButton(page, "achievementButton", 445, "score", "업적");
  // The title builder made this label; here it moves to the bottom right corner, where its 200
  // units of width end at x 540, the screen's edge.
  m.title.versionTextViewer->setLocalPosition({440, -930, 0});
  m.title.versionTextViewer->setSizeDelta({200, 50});
}

void BuildVsPage(TotalManager& hub, Node* screens, MenuScreen& m) {
  const Vec2 screen = Camera::screenSize;
  m.vsPage = look::Panel(screens, "vsPage", {}, screen, look::background);
  look::ShadowedText(m.vsPage, "title", {0, 800}, {1000, 120}, "대전 상대", look::style().type.heading, look::textMain);
  // The list is a scrolling content; the five lines fit the page, so it rests in one place.
  Node* list = m.vsPage->AddChild("vsCharMenu");
  list->AddBehaviour<ScrollContentClamp>();
  hub.menuManager->vsCharMenu = list;
  // Rows sit at 560, 280, 0, -280 and -560; being 250 high, they leave 30 between them. The index
  // in kOpponents is also the button's index, which Wire relies on.
  for (size_t i = 0; i < std::size(kOpponents); ++i)
    m.vsStartButtons[i] = OpponentEntry(hub, list, kOpponents[i], 560 - 280 * static_cast<float>(i));
  m.vsBackButton = MenuButton(m.vsPage, "backButton", {0, -850}, {400, 120}, "뒤로");
  // Starts hidden, leaving the title page as the one shown; vsButton opens it through the menu
  // manager.
  m.vsPage->SetActive(false);
}

void BuildConfirmer(Node* screens, MenuScreen& m) {
  m.confirmer = screens->AddChild("newGameConfirmer");
  m.confirmer->setSizeDelta(Camera::screenSize);
  m.confirmer->image().color = Color::Rgb(0x000000, 0.55f);
  // The dimmed cover spans the whole screen and takes presses itself, so they don't reach the page
  // behind while the question is open.
  m.confirmer->image().raycastTarget = true;
  Node* box = look::Panel(m.confirmer, "box", {0, 0}, {860, 480}, look::panel, 30, look::frameOutline, 5);
  look::Text(box, "question", {0, 90}, {780, 200}, "진행 중인 기록이 사라집니다.\n새로 시작할까요?", look::style().type.body,
             look::textMain);
  m.confirmYesButton = MenuButton(box, "yesButton", {-190, -140}, {320, 120}, "새로 시작", 46);
  m.confirmNoButton = MenuButton(box, "noButton", {190, -140}, {320, 120}, "취소", 46);
  m.confirmer->SetActive(false);
}

// The handlers outlive this call and the MenuScreen they are read from, so they capture plain
// pointers by value, never hub or m by reference.
void Wire(TotalManager& hub, MenuScreen& m) {
  MenuManager* menu = hub.menuManager;
  const auto on = [](Node* button, auto fn) { button->button().onClick.Subscribe(fn); };
  on(m.startButton, [menu] { menu->OnGameStartButtonClickForConfirm(); });
  on(m.vsButton, [menu, page = m.vsPage] { menu->SeeSpecificMenuPageFromRight(page); });
  on(m.loadButton, [menu] { menu->OnGameLoadButtonClick(); });
  on(m.quitButton, [menu] { menu->OnQuitButtonClick(); });
  // The instance is read at the press, not now, so wiring doesn't depend on the service's state.
  on(m.leaderboardButton, [] { PlayServiceManager::instance->OnLeaderBoardClick(); });
  on(m.achievementButton, [] { PlayServiceManager::instance->OnAchievementClick(); });
  on(m.vsBackButton, [menu] { menu->SeeFirstPageFromLeft(); });
  on(m.confirmYesButton, [menu] { menu->OnNewGameConfirmed(); });
  on(m.confirmNoButton, [menu] { menu->CloseNewGameConfirmer(); });
  // These handlers are matched by position: a change to the order of kOpponents needs the same
  // change here, or a row would start another opponent's run.
  on(m.vsStartButtons[0], [menu] { menu->OnGameStartAlice(); });
  on(m.vsStartButtons[1], [menu] { menu->OnGameStartBetty(); });
  on(m.vsStartButtons[2], [menu] { menu->OnGameStartCarrol(); });
  on(m.vsStartButtons[3], [menu] { menu->OnGameStartDorothy(); });
  on(m.vsStartButtons[4], [menu] { menu->OnGameStartEllie(); });
}
}  // namespace

MenuScreen MenuScreenBuilder::Build(TotalManager& hub, Node* screens) {
  MenuScreen m;
  // The whole menu: the pages and the dialog hang under one node the run hides.
  Node* menuObj = screens->AddChild("menu");
  menuObj->setSizeDelta(Camera::screenSize);
  m.title = TitleScreenBuilder::Build(menuObj);
  // Behind everything of the first page but its backdrop.
  Node* pieces = m.title.root->AddChild("menuMinos");
  // The layer was added last and would cover the page. If the name is at index 2 and its shadow at
  // 1, the layer goes to 1 and pushes both up, so the pieces draw behind them. The buttons are
  // added afterwards and so land on top.
  pieces->SetSiblingIndex(m.title.titleTextViewer->siblingIndex() - 1);  // before the name's shadow
  for (int i = 0; i < kFallingPieces; ++i) FallingPiece(pieces, i);
  BuildFirstPage(hub, m);
  BuildVsPage(hub, menuObj, m);
  // Built after both pages so that, as the last sibling, it draws over whichever is showing.
  BuildConfirmer(menuObj, m);

  MenuManager& menu = *hub.menuManager;
  menu.menuObj = menuObj;
  menu.firstPage = m.title.root;
  // Must name the page left active above, as the vs page starts hidden.
  menu.currentPage = m.title.root;
  menu.newGameConfirmer = m.confirmer;
  // Needs every button in m to be set, since it dereferences each of them.
  Wire(hub, m);
  return m;
}

}  // namespace mino
