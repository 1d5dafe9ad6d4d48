/*
 * Builds the loading screen, the leaderboard page and the achievement page as node trees, and
 * stores the nodes whose content changes in the scripts that run them. Build makes the two pages
 * under `screens`, then joins the play service to the game and puts the loading screen under
 * `overlay`. It returns the two page scripts, which ConnectDisplays later ties to a local
 * service's show callbacks. The callbacks hold plain pointers or a reference to the hub, so the
 * hub and the nodes must stay alive as long as they can fire.
 */
#include "scene/PlayServiceBuilder.h"

#include <string>

#include "core/TotalManager.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "fx/ImageAnimator.h"
#include "run/MenuManager.h"
#include "save/SaveLoadManager.h"
#include "scene/Look.h"
#include "services/AchievementPanelScript.h"
#include "services/LeaderboardPanelScript.h"
#include "services/LocalGameService.h"
#include "services/PlayServiceManager.h"
#include "text/TutorialManager.h"

namespace mino {

namespace {
// Row titles by index: row i of the board shows entry i, so this order has to match the order in
// which LeaderboardPanelScript fills its rows. A larger rowCount would leave null entries at the
// end, which cannot be turned into a string_view.
constexpr const char* kBoardNames[LeaderboardPanelScript::rowCount] = {"무한 모드", "vs앨리스", "vs베티",
                                                                       "vs캐럴",   "vs도로시", "vs엘리"};

Node* Button(Node* parent, std::string name, Vec2 pos, Vec2 size, std::string_view text, float fontSize) {
  Node* b = look::Panel(parent, std::move(name), pos, size, look::frame, 28, look::frameOutline, 4);
  b->button();
  look::Text(b, "label", {0, 0}, size, text, fontSize, look::textMain, true);
  return b;
}

// Positions are the centres of boxes, so the alignment decides which edge of the box the text
// keeps to. A leaderboard name at x -220 and 460 wide starts at -450, which is 40 inside a 980
// wide plate.
Node* LeftText(Node* parent, std::string name, Vec2 pos, Vec2 size, std::string_view text, float fontSize,
               Color color, bool bold = false) {
  Node* n = look::Text(parent, std::move(name), pos, size, text, fontSize, color, bold);
  n->label().align = Label::Align::left;
  return n;
}

Node* RightText(Node* parent, std::string name, Vec2 pos, Vec2 size, std::string_view text, float fontSize,
                Color color, bool bold = false) {
  Node* n = look::Text(parent, std::move(name), pos, size, text, fontSize, color, bold);
  n->label().align = Label::Align::right;
  return n;
}

// A full page over the screens below it; opaque, so it costs no blending and takes every press.
Node* Page(Node* screens, const char* name, std::string_view title) {
  Node* page = look::Panel(screens, name, {}, Camera::screenSize, look::background);
  page->image().raycastTarget = true;
  look::ShadowedText(page, "title", {0, 820}, {1000, 120}, title, 84, look::textMain);
  // Pages are built hidden, so making them does not cover the menu.
  page->SetActive(false);
  return page;
}

// The service's side of the game: the tutorial starts once loading is over, and the reports
// read the run in play and the endless best as they stand.
void ConnectToTheGame(PlayServiceManager& play, TotalManager& hub) {
  // The hub is held by reference and tutoManager is looked up when loading ends, so it need not be
  // set yet when this subscription is made.
  play.onLoadingDone.Subscribe([&hub] { hub.tutoManager->ToStart(); });
  play.runInPlay = [&hub] {
    const MenuManager& menu = *hub.menuManager;
    // The middle value is the score, as the endless best below shows; a run in play reports 0
    // there and only its opponent and floor count.
    return PlayServiceManager::RunScore{menu.currentVsChar(), 0, menu.currentRealFloor};
  };
  play.endlessBest = [&hub] {
    // Loads the record at each call instead of keeping a copy, so a best saved after the scene was
    // built is still reported.
    const HighScoreData best = hub.saveLoadManager->LoadSpecificHighScoreData(VsCharacter::infi);
    return PlayServiceManager::RunScore{VsCharacter::infi, best._score, best._floor};
  };
}

void BuildLoadingScreen(PlayServiceManager& play, TotalManager& hub, Node* overlay) {
  ConnectToTheGame(play, hub);
  Node* loading = look::Panel(overlay, "loadingScreen", {}, Camera::screenSize, look::background);
  loading->image().raycastTarget = true;
  // Unlike the pages, this screen is left active and starts fully opaque, so it covers the scene
  // from the start; the service gets it as loadingScreen.
  loading->fadeGroup().alpha = 1;
  look::Panel(loading, "glow", {0, 120}, {900, 900}, look::backgroundGlow, 450);
  look::ShadowedText(loading, "title", {0, 160}, {1000, 200}, "미노 던전", 150, look::textMain);
  look::Text(loading, "subtitle", {0, 10}, {800, 70}, "테트로미노 카드 배틀", 48, look::textGold);
  // A piece that keeps changing colour while the game gets ready.
  Node* piece = look::Icon(loading, "loadingPiece", {0, -400}, 90, "mino_I");
  auto* animator = piece->AddBehaviour<ImageAnimator>();
  // The first sprite is the one the icon already shows, so the change starts without a jump. Seven
  // sprites at 0.15 s each make a round of 1.05 s.
  animator->spriteList = {"mino_I", "mino_Z", "mino_S", "mino_L", "mino_J", "mino_T", "mino_O"};
  animator->timePerFrame = 0.15f;
  look::Text(loading, "loading", {0, -500}, {800, 60}, "불러오는 중...", 40, look::textMuted);
  play.loadingScreen = loading;
}

LeaderboardPanelScript* BuildLeaderboard(Node* screens) {
  Node* page = Page(screens, "leaderboardPanel", "최고 기록");
  auto* board = page->AddBehaviour<LeaderboardPanelScript>();
  board->panel = page;
  look::Text(page, "caption", {0, 715}, {1000, 50}, "이 기기에서 세운 가장 좋은 기록이에요", 36, look::textMuted);
  for (int i = 0; i < LeaderboardPanelScript::rowCount; ++i) {
    // Rows are 215 apart and 190 high, which leaves gaps of 25. The sixth sits at 530 - 1075 =
    // -545 and ends at -640, above the close button's top edge at -770.
    Node* plate = look::Panel(page, "row" + std::to_string(i), {0, 530 - 215 * static_cast<float>(i)}, {980, 190},
                              look::panel, 24, look::panelOutline, 3);
    LeftText(plate, "name", {-220, 35}, {460, 70}, kBoardNames[i], 52, look::textGold, true);
    LeaderboardPanelScript::Row& row = board->rows[static_cast<size_t>(i)];
    row.score = RightText(plate, "score", {230, 35}, {420, 70}, "", 54, look::textMain, true);
    row.floor = LeftText(plate, "floor", {-220, -45}, {460, 50}, "", 36, look::textMuted);
    row.date = RightText(plate, "date", {230, -45}, {420, 50}, "", 36, look::textMuted);
  }
  Node* close = Button(page, "closeButton", {0, -830}, {400, 120}, "닫기", 52);
  close->button().onClick.Subscribe([board] { board->Close(); });
  return board;
}

AchievementPanelScript* BuildAchievements(Node* screens) {
  Node* page = Page(screens, "achievementPanel", "업적");
  auto* list = page->AddBehaviour<AchievementPanelScript>();
  list->panel = page;
  list->countTextViewer = look::Text(page, "count", {0, 715}, {1000, 50}, "", 38, look::textGold);
  // Seven plates: a bold name and the date (or the lock) on top, the goal below it in up to two
  // lines, each at the legible size; then the pager and the way out, finger-sized.
  for (int i = 0; i < AchievementPanelScript::rowsPerPage; ++i) {
    AchievementPanelScript::Row& row = list->rows[static_cast<size_t>(i)];
    // With seven rows the last plate sits at 600 - 1068 = -468 and ends at -551, just above the
    // pager, whose top is at -590. An eighth row would run into it.
    Node* plate = look::Panel(page, "row" + std::to_string(i), {0, 600 - 178 * static_cast<float>(i)}, {1000, 166},
                              look::panel, 22, look::panelOutline, 2);
    row.back = plate;
    // The icon gets a place and a size but no sprite here; the row keeps the node so that the
    // script can set one.
    row.icon = plate->AddChild("icon");
    row.icon->setLocalPosition({-420, 0, 0});
    row.icon->setSizeDelta({104, 104});
    row.name = LeftText(plate, "name", {-110, 40}, {480, 56}, "", 44, look::textGold, true);
    row.description = LeftText(plate, "description", {65, -32}, {830, 92}, "", 36, look::textMain);
    row.date = RightText(plate, "date", {310, 40}, {340, 50}, "", 36, look::textMuted);
  }
  Node* previous = Button(page, "previousButton", {-300, -650}, {170, 120}, "◀", 52);
  list->pageTextViewer = look::Text(page, "page", {0, -650}, {300, 80}, "", 44, look::textMain, true);
  Node* next = Button(page, "nextButton", {300, -650}, {170, 120}, "▶", 52);
  Node* close = Button(page, "closeButton", {0, -830}, {400, 120}, "닫기", 52);
  previous->button().onClick.Subscribe([list] { list->PreviousPage(); });
  next->button().onClick.Subscribe([list] { list->NextPage(); });
  close->button().onClick.Subscribe([list] { list->Close(); });
  return list;
}
}  // namespace

PlayServicePanels PlayServiceBuilder::Build(TotalManager& hub, Node* screens, Node* overlay) {
  // Braced initialisers run left to right, so the leaderboard is added under `screens` before the
  // achievements, and the order here must follow the fields of PlayServicePanels.
  const PlayServicePanels panels{BuildLeaderboard(screens), BuildAchievements(screens)};
  BuildLoadingScreen(*hub.playService, hub, overlay);
  return panels;
}

void PlayServiceBuilder::ConnectDisplays(LocalGameService& service, const PlayServicePanels& panels) {
  // Each lambda copies its script pointer, so `panels` itself may go away after the call. Plain
  // assignment replaces an earlier callback, where Subscribe would add to it.
  service.onShowLeaderboard = [board = panels.leaderboard] { board->Open(); };
  service.onShowAchievements = [list = panels.achievements] { list->Open(); };
}

}  // namespace mino
