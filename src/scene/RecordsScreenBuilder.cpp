/*
 * Builds the records page with its four ways in, the panels behind them, the detail page of a
 * single run and the overlay that replays one. Each builder makes a hidden page under `screens`,
 * attaches the script that runs it and stores in that script the nodes it has to fill. Build then
 * wires the panels to each other, which is possible only once all of them exist. BuildWatch comes
 * after Build, since it adds the replay overlay to the same RecordsScreens and hooks it to the run
 * detail. CloseFront works on the finished set and closes whichever screen is in front.
 */
#include "scene/RecordsScreenBuilder.h"

#include <string>

#include "core/TotalManager.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "save/CompendiumPanelScript.h"
#include "save/DailyPanelScript.h"
#include "save/HistoryPanelScript.h"
#include "save/RunDetailPanelScript.h"
#include "save/SaveLoadManager.h"
#include "save/StatsPanelScript.h"
#include "scene/Look.h"
#include "scene/RunWatch.h"
#include "engine/SaveStore.h"
#include "engine/Scene.h"
#include "core/SFXManager.h"

namespace mino {

namespace {
constexpr float kTouch = 120;
constexpr Vec2 kMenuBook{-420, 840};
// The shared height of the buttons at the foot of each page. The bottom band in BuildHistory is
// centred on the same -830 as a literal, so the two have to move together.
constexpr float kCloseY = -830;
// Each colour is used for both a chart line and its legend, which is how the reader tells the two
// lines apart.
constexpr Color kHpLine = Color::Rgb(0xE06A5A);
constexpr Color kScoreLine = Color::Rgb(0xE0B862);
// Titles by opponent index, read with the index into the statistics' opponents; the order must
// match, and that array must not grow past these six entries.
constexpr const char* kOpponentTitles[] = {"무한 모드", "vs앨리스", "vs베티", "vs캐럴", "vs도로시", "vs엘리"};

float Small() { return look::style().type.small; }

// Returns the node it was given, so a text can be made, aligned and stored in one expression.
Node* Aligned(Node* n, Label::Align align) {
  n->label().align = align;
  return n;
}

Node* PageButton(Node* parent, std::string name, Vec2 pos, Vec2 size, std::string_view text, float fontSize = 52) {
  return look::Button(parent, std::move(name), pos, size, text, fontSize);
}

Node* Title(Node* page, std::string_view title) {
  return look::ShadowedText(page, "title", {0, 820}, {1000, 120}, title, look::style().type.heading, look::textMain);
}

// A full page over the menu: opaque, so it costs no blending and takes every press. Its title
// is its own to add (a scrolling page lays it over its list).
Node* Page(Node* screens, const char* name) {
  Node* page = look::Panel(screens, name, {}, Camera::screenSize, look::background);
  page->image().raycastTarget = true;
  page->SetActive(false);
  return page;
}

void PlayClick(TotalManager& hub) {
  hub.sfxManager->PlaySfx(0);
}

// Adds a handler and keeps those already there, so calling it twice for one button makes both run
// on a press.
void On(Node* button, std::function<void()> fn) { button->button().onClick.Subscribe(std::move(fn)); }

// One way in on the records page: an icon, a name and a line on what is behind it.
Node* Doorway(Node* page, std::string name, float y, std::string icon, std::string_view title, std::string_view caption) {
  // The button's own label stays empty because the name and caption are separate, left-aligned
  // texts. No action is attached here: the panels do not exist yet, so Build subscribes them at
  // the end.
  Node* b = PageButton(page, std::move(name), {0, y}, {900, 230}, "");
  look::Icon(b, "icon", {-340, 0}, 130, std::move(icon));
  Aligned(look::Text(b, "name", {60, 40}, {600, 80}, title, 60, look::textGold, true), Label::Align::left);
  Aligned(look::Text(b, "caption", {60, -45}, {600, 60}, caption, 40, look::textMuted), Label::Align::left);
  return b;
}

HistoryPanelScript* BuildHistory(Node* screens) {
  Node* page = Page(screens, "historyPanel");
  auto* history = page->AddBehaviour<HistoryPanelScript>();
  history->panel = page;
  // The visible part of the list, which must match the bands added below: the top band reaches
  // down to 800 - 160 = 640 and the bottom one up to -830 + 130 = -700.
  history->listTop = 640;
  history->listBottom = -700;
  Node* list = page->AddChild("list");
  for (int i = 0; i < HistoryPanelScript::rowCount; ++i) {
    HistoryPanelScript::Row& row = history->rows[static_cast<size_t>(i)];
    // All plates start at the same spot, since the script places them as the list moves. Taking 14
    // off the pitch leaves that much space between neighbouring rows.
    row.plate = look::Panel(list, "row" + std::to_string(i), {0, 0}, {980, HistoryPanelScript::rowPitch - 14}, look::panel, 22,
                            look::panelOutline, 2);
    row.title = Aligned(look::Text(row.plate, "title", {-220, 36}, {500, 64}, "", 46, look::textGold, true), Label::Align::left);
    row.score = Aligned(look::Text(row.plate, "score", {270, 36}, {380, 64}, "", 48, look::textMain, true), Label::Align::right);
    row.result = Aligned(look::Text(row.plate, "result", {-380, -40}, {200, 50}, "", 40, look::textMain, true), Label::Align::left);
    row.floor = Aligned(look::Text(row.plate, "floor", {-160, -40}, {240, 50}, "", 40, look::textMuted), Label::Align::left);
    row.date = Aligned(look::Text(row.plate, "date", {250, -40}, {400, 50}, "", Small(), look::textMuted), Label::Align::right);
  }
  // The bands over the list's ends: rows sliding out pass under them.
  look::Panel(page, "topBand", {0, 800}, {1080, 320}, look::background);
  // The title, the count and the close button are added after the band they lie on; added earlier,
  // they would be hidden behind it.
  Title(page, "지난 모험");
  history->countTextViewer = look::Text(page, "count", {0, 700}, {1000, 50}, "", 38, look::textMuted);
  look::Panel(page, "bottomBand", {0, -830}, {1080, 260}, look::background);
  history->emptyTextViewer = look::Text(page, "empty", {0, 200}, {900, 140}, "아직 끝난 모험이 없어요.\n모험을 마치면 여기에 남아요.",
                                        look::style().type.body, look::textMuted);
  Node* close = PageButton(page, "closeButton", {0, kCloseY}, {400, 120}, "닫기");
  On(close, [history] { history->Close(); });
  return history;
}

// A line of the chart: its bars and dots, hidden until a run is shown.
void BuildLine(Node* chart, const char* name, Color color, RunDetailPanelScript::Line& line) {
  Node* layer = chart->AddChild(name);
  // The loops go by reference to the pointers so that the new nodes land in the line's own arrays;
  // a plain copy would leave those unset.
  for (Node*& segment : line.segments) {
    // The width of 1 is only a start, as the script sizes the segment for the run it shows. A
    // radius of 4 on a height of 8 rounds the ends, and likewise 9 on 18 makes the dots round.
    segment = look::Panel(layer, "segment", {}, {1, 8}, color, 4);
    segment->SetActive(false);
  }
  // The dots follow the segments so that they are drawn on top of the joints.
  for (Node*& dot : line.dots) {
    dot = look::Panel(layer, "dot", {}, {18, 18}, color, 9);
    dot->SetActive(false);
  }
}

RunDetailPanelScript* BuildRunDetail(Node* screens) {
  Node* page = Page(screens, "runDetailPanel");
  auto* detail = page->AddBehaviour<RunDetailPanelScript>();
  detail->panel = page;
  detail->titleTextViewer = Title(page, "");
  detail->resultTextViewer = look::Text(page, "result", {0, 700}, {1000, 70}, "", 52, look::textGold, true);
  detail->factsTextViewer = look::Text(page, "facts", {0, 625}, {1000, 56}, "", 40, look::textMain);
  detail->endedByTextViewer = look::Text(page, "endedBy", {0, 565}, {1000, 56}, "", 40, look::textMain);
  detail->seedTextViewer = look::Text(page, "seed", {0, 505}, {1000, 50}, "", Small(), look::textMuted);

  Node* kitBox = look::Panel(page, "kit", {0, 300}, {1000, 320}, look::panel, 24, look::panelOutline, 2);
  look::Text(kitBox, "caption", {0, 125}, {900, 50}, "마지막 장비", Small(), look::textMuted);
  for (size_t i = 0; i < detail->kit.size(); ++i) {
    // Ten icons to a row, 98 apart. Icon 13 is in column 3 of row 1, so x is -440 + 294 = -146 and
    // y is 50 - 98 = -48. Two rows fit: a third would be centred at -146 and hang below the box,
    // whose lower edge is at -160.
    const float x = -440 + 98 * static_cast<float>(i % 10), y = 50 - 98 * static_cast<float>(i / 10);
    detail->kit[i] = look::Icon(kitBox, "kitIcon", {x, y}, 84, "");
  }
  detail->kitMoreTextViewer = look::Text(kitBox, "more", {420, -125}, {140, 50}, "", Small(), look::textMuted);

  Node* chartBox = look::Panel(page, "chartBox", {0, -260}, {1000, 700}, look::panel, 24, look::panelOutline, 2);
  look::Text(chartBox, "caption", {0, 305}, {900, 50}, "층마다 남은 체력과 점수", Small(), look::textMuted);
  detail->hpLegend = Aligned(look::Text(chartBox, "hpLegend", {-230, 245}, {440, 50}, "", Small(), kHpLine, true),
                             Label::Align::left);
  detail->scoreLegend = Aligned(look::Text(chartBox, "scoreLegend", {230, 245}, {440, 50}, "", Small(), kScoreLine, true),
                                Label::Align::right);
  Node* plot = look::Panel(chartBox, "plot", {0, -20}, {880, 440}, look::boardInner, 12);
  // The script draws inside this node, so its size of 880 by 440 is the area the two lines have to
  // fit.
  detail->chart = plot;
  // Three lines at -110, 0 and 110 split the plot's height of 440 into quarters; its own edges
  // close the first and last.
  for (int i = 1; i < 4; ++i)
    look::Panel(plot, "grid", {0, -220 + 110 * static_cast<float>(i)}, {880, 2}, look::panelOutline);
  // Made after the grid so that both lines lie over it, with the score line on top where the two
  // cross.
  BuildLine(plot, "hpLine", kHpLine, detail->hpLine);
  BuildLine(plot, "scoreLine", kScoreLine, detail->scoreLine);
  detail->firstFloorTextViewer =
      Aligned(look::Text(chartBox, "firstFloor", {-340, -300}, {200, 50}, "", Small(), look::textMuted), Label::Align::left);
  detail->lastFloorTextViewer =
      Aligned(look::Text(chartBox, "lastFloor", {340, -300}, {200, 50}, "", Small(), look::textMuted), Label::Align::right);

  // Kept in the script, unlike the back button. At 400 wide and centred 220 either side of the
  // middle, the two buttons leave a gap of 40.
  detail->watchButton = PageButton(page, "watchButton", {-220, kCloseY}, {400, 120}, "다시 보기");
  Node* back = PageButton(page, "backButton", {220, kCloseY}, {400, 120}, "뒤로");
  On(detail->watchButton, [detail] { detail->Watch(); });
  On(back, [detail] { detail->Back(); });
  return detail;
}

StatsPanelScript* BuildStats(Node* screens) {
  Node* page = Page(screens, "statsPanel");
  Title(page, "통계");
  auto* stats = page->AddBehaviour<StatsPanelScript>();
  stats->panel = page;
  for (size_t i = 0; i < stats->opponents.size(); ++i) {
    // Plates are 90 high and 100 apart. The sixth sits at 690 - 500 = 190 and ends at 145, just
    // clear of the total line, whose box begins at 138.
    Node* plate = look::Panel(page, "opponent" + std::to_string(i), {0, 690 - 100 * static_cast<float>(i)}, {980, 90},
                              look::panel, 18, look::panelOutline, 2);
    Aligned(look::Text(plate, "name", {-360, 0}, {220, 60}, kOpponentTitles[i], 42, look::textGold, true), Label::Align::left);
    // The three boxes share the plate without overlapping: the name runs from -470 to -250, the
    // games played from -250 to -20, and the best from 5 to 465.
    stats->opponents[i].played = Aligned(look::Text(plate, "played", {-135, 0}, {230, 56}, "", Small(), look::textMain), Label::Align::left);
    stats->opponents[i].best = Aligned(look::Text(plate, "best", {235, 0}, {460, 56}, "", Small(), look::textMuted), Label::Align::right);
  }
  stats->totalTextViewer = look::Text(page, "total", {0, 110}, {1000, 56}, "", 40, look::textMain);
  // Headings by kind, in the order cards, skills, relics. The script's `taken` must use the same
  // order and hold no more than these three kinds.
  constexpr const char* kTakenTitles[] = {"많이 고른 카드", "많이 고른 스킬", "많이 고른 유물"};
  for (size_t kind = 0; kind < stats->taken.size(); ++kind) {
    // The columns are centred at -330, 0 and 330. Within each, the icon sits 110 to the left and
    // the two texts begin at x - 55, just right of it.
    const float x = -330 + 330 * static_cast<float>(kind);
    look::Text(page, "takenTitle", {x, 40}, {320, 50}, kTakenTitles[kind], Small(), look::textGold, true);
    for (size_t i = 0; i < stats->taken[kind].size(); ++i) {
      const float y = -40 - 90 * static_cast<float>(i);
      StatsPanelScript::TakenSlot& slot = stats->taken[kind][i];
      slot.icon = look::Icon(page, "takenIcon", {x - 110, y}, 76, "");
      slot.count = Aligned(look::Text(page, "takenCount", {x + 45, y + 20}, {200, 44}, "", Small(), look::textMain, true),
                           Label::Align::left);
      slot.rate = Aligned(look::Text(page, "takenRate", {x + 45, y - 22}, {200, 44}, "", Small(), look::textMuted),
                          Label::Align::left);
    }
  }
  Node* chartBox = look::Panel(page, "chartBox", {0, -535}, {1000, 400}, look::panel, 24, look::panelOutline, 2);
  look::Text(chartBox, "caption", {-130, 160}, {680, 50}, "최근 50판의 도달 층", Small(), look::textMuted);
  stats->chartMaxTextViewer =
      Aligned(look::Text(chartBox, "max", {340, 160}, {240, 50}, "", Small(), look::textGold, true), Label::Align::right);
  Node* plot = look::Panel(chartBox, "plot", {0, -30}, {920, 280}, look::boardInner, 12);
  stats->chart = plot;
  // Every bar is made once, hidden and with a stand-by size, so showing the chart only means
  // placing, sizing and activating them.
  for (Node*& bar : stats->bars) {
    bar = look::Panel(plot, "bar", {}, {10, 10}, look::frame, 3);
    bar->SetActive(false);
  }
  // Added after the bars and centred on the plot, so that it would be drawn over them.
  stats->emptyChartTextViewer = look::Text(plot, "empty", {0, 0}, {880, 60}, "아직 끝난 모험이 없어요", 40, look::textMuted);
  Node* close = PageButton(page, "closeButton", {0, kCloseY}, {400, 120}, "닫기");
  On(close, [stats] { stats->Close(); });
  return stats;
}

CompendiumPanelScript* BuildCompendium(TotalManager& hub, Node* screens) {
  Node* page = Page(screens, "compendiumPanel");
  Title(page, "도감");
  auto* book = page->AddBehaviour<CompendiumPanelScript>();
  book->panel = page;
  // Read once while building, so the save manager and its compendium must be set up before Build
  // is called.
  book->book = hub.saveLoadManager->compendium;
  constexpr const char* kTabs[] = {"몬스터", "카드", "스킬", "유물"};
  for (size_t i = 0; i < book->tabs.size(); ++i) {
    book->tabs[i] = PageButton(page, "tab" + std::to_string(i), {-375 + 250 * static_cast<float>(i), 680}, {230, 120}, kTabs[i], 46);
    // The tab's index is cast straight to a CompendiumBook::Page, so kTabs has to keep the order
    // of that enum. The index is captured by value because the loop variable is gone by the time
    // of a press.
    On(book->tabs[i], [book, i] {
      TotalManager::instance->sfxManager->PlaySfx(0);
      book->ShowPage(static_cast<CompendiumBook::Page>(i));
    });
  }
  book->countTextViewer = look::Text(page, "count", {0, 570}, {600, 64}, "", 48, look::textGold, true);
  for (int i = 0; i < CompendiumPanelScript::cellsPerSheet; ++i) {
    // The start at -412.5 centres six columns, 165 apart: 5 × 165 / 2 = 412.5. Another column
    // count needs another start.
    const float x = -412.5f + 165 * static_cast<float>(i % CompendiumPanelScript::columns);
    // Integer division gives the row. Cell 13 with six columns is in row 2, at y 440 - 330 = 110.
    // Four rows fit: the last ends at -55 - 75 = -130, just above the page-turning buttons, which
    // begin at -140.
    const float y = 440 - 165 * static_cast<float>(i / CompendiumPanelScript::columns);
    Node* cell = look::Panel(page, "cell" + std::to_string(i), {x, y}, {150, 150}, look::slot, look::slotRadius,
                             look::slotOutline, 2);
    cell->button();
    // No pointer to the icon or to the label below it is kept, so the script can reach them only
    // through the cell. Check how it finds them before changing their names or order.
    look::Icon(cell, "icon", {0, 16}, 96, "");
    look::Text(cell, "unknown", {0, -48}, {140, 44}, CompendiumPanelScript::unknownText, 36, look::textMuted, true);
    // The index is the cell's place on the sheet, not an entry of the book, so it stays the same
    // whichever sheet or tab is showing.
    On(cell, [book, i] { book->Select(i); });
    book->cells[static_cast<size_t>(i)] = cell;
  }
  book->previousButton = PageButton(page, "previousButton", {-300, -200}, {170, 120}, "◀");
  book->sheetTextViewer = look::Text(page, "sheet", {0, -200}, {300, 80}, "", 44, look::textMain, true);
  book->nextButton = PageButton(page, "nextButton", {300, -200}, {170, 120}, "▶");
  On(book->previousButton, [book] { book->TurnSheet(-1); });
  On(book->nextButton, [book] { book->TurnSheet(1); });
  Node* box = look::Panel(page, "detailBox", {0, -500}, {1000, 400}, look::panel, 24, look::frameOutline, 3);
  book->detailTextViewer = look::Text(box, "detail", {0, 0}, {920, 360}, "", 42, look::textMain);
  Node* close = PageButton(page, "closeButton", {0, kCloseY}, {400, 120}, "닫기");
  On(close, [book] { book->Close(); });
  return book;
}

DailyPanelScript* BuildDaily(Node* screens, DailyChallenge* challenge) {
  Node* page = Page(screens, "dailyPanel");
  Title(page, "오늘의 도전");
  auto* daily = page->AddBehaviour<DailyPanelScript>();
  daily->panel = page;
  // Only the pointer is kept, so the challenge has to outlive the panel.
  daily->daily = challenge;
  daily->dateTextViewer = look::Text(page, "date", {0, 690}, {1000, 80}, "", 60, look::textGold, true);
  Node* plate = look::Panel(page, "opponent", {0, 500}, {980, 220}, look::panel, 24, look::panelOutline, 3);
  daily->portrait = look::Icon(plate, "portrait", {-370, 0}, 150, "");
  daily->opponentTextViewer =
      Aligned(look::Text(plate, "name", {90, 45}, {700, 70}, "", 52, look::textGold, true), Label::Align::left);
  daily->ruleTextViewer = Aligned(look::Text(plate, "rule", {90, -40}, {700, 56}, "", Small(), look::textMain), Label::Align::left);
  daily->seedTextViewer = look::Text(page, "seed", {0, 350}, {1000, 50}, "", Small(), look::textMuted);
  daily->stateTextViewer = look::Text(page, "state", {0, 270}, {1000, 56}, "", Small(), look::textMain);
  daily->startButton = PageButton(page, "startButton", {0, 150}, {520, 130}, "도전 시작", 56);
  look::Text(page, "bestTitle", {0, 10}, {1000, 56}, "날짜별 최고 기록", 44, look::textGold, true);
  for (size_t i = 0; i < daily->bestRowsTextViewers.size(); ++i)
    daily->bestRowsTextViewers[i] =
        look::Text(page, "best" + std::to_string(i), {0, -80 - 90 * static_cast<float>(i)}, {1000, 56}, "", 40, look::textMain);
  // It takes the same place as the first row of bests, so the two must not show text at the same
  // time.
  daily->noBestTextViewer = look::Text(page, "noBest", {0, -80}, {1000, 56}, "아직 도전한 날이 없어요", 40, look::textMuted);
  Node* back = PageButton(page, "backButton", {0, kCloseY}, {400, 120}, "뒤로");
  On(daily->startButton, [daily] { daily->StartToday(); });
  On(back, [daily] { daily->Close(); });
  return daily;
}

// Fills the page and its buttons into `r`. The four doorways get their actions later, in Build;
// only the way in from the menu and the way back are complete here.
void BuildRecordsPage(TotalManager& hub, Node* screens, Node* menuFirstPage, RecordsScreens& r) {
  r.recordsPage = Page(screens, "recordsPage");
  Node* page = r.recordsPage;
  Title(page, "모험 수첩");
  r.historyButton = Doorway(page, "historyButton", 520, "menu", "지난 모험", "끝난 모험과 그 흐름");
  r.statsButton = Doorway(page, "statsButton", 260, "chart_up", "통계", "상대별 전적과 자주 고른 것");
  r.compendiumButton = Doorway(page, "compendiumButton", 0, "books", "도감", "만나 본 몬스터, 카드, 스킬, 유물");
  r.dailyButton = Doorway(page, "dailyButton", -260, "calendar", "오늘의 도전", "하루 한 번, 모두 같은 모험");
  Node* back = PageButton(page, "backButton", {0, kCloseY}, {400, 120}, "뒤로");
  On(back, [&hub, page] {
    PlayClick(hub);
    page->SetActive(false);
  });

  // This button belongs to the menu's first page rather than to `screens`, so it is shown and
  // hidden along with that page.
  r.menuButton = look::Panel(menuFirstPage, "recordsButton", kMenuBook, {kTouch, kTouch}, look::frame, 26, look::frameOutline, 4);
  look::Icon(r.menuButton, "icon", {0, 0}, 76, "books");
  On(r.menuButton, [&hub, page] {
    PlayClick(hub);
    page->SetActive(true);
  });
}
}  // namespace

RecordsScreens RecordsScreenBuilder::Build(TotalManager& hub, Node* screens, Node* menuFirstPage, DailyChallenge* challenge) {
  RecordsScreens r;
  // Built first so that the panels added after it under the same parent are drawn over it; it can
  // then stay active while one of them is open. The run detail follows the history for the same
  // reason.
  BuildRecordsPage(hub, screens, menuFirstPage, r);
  r.history = BuildHistory(screens);
  r.runDetail = BuildRunDetail(screens);
  r.stats = BuildStats(screens);
  r.compendium = BuildCompendium(hub, screens);
  r.daily = BuildDaily(screens, challenge);
  // Starting the daily run also takes down the records page, which would otherwise stay up behind
  // the panel. The lambdas here copy single pointers out of `r`, because `r` is a local that is
  // returned by value and a reference to it would dangle.
  r.daily->onStart = [page = r.recordsPage] { page->SetActive(false); };
  On(r.dailyButton, [daily = r.daily] { daily->Open(); });
  // The link goes both ways: the history gets the detail page for a run, and the detail's way back
  // shows the history again.
  r.history->detail = r.runDetail;
  r.runDetail->onBack = [history = r.history] { history->Reshow(); };
  On(r.historyButton, [history = r.history] { history->Open(); });
  On(r.statsButton, [stats = r.stats] { stats->Open(); });
  On(r.compendiumButton, [book = r.compendium] { book->Open(); });
  return r;
}

// Needs the `r` that Build returned, as it sets a callback on r.runDetail without checking it for
// null. The page is a bare node without an image, so the game stays visible between the two bands.
void RecordsScreenBuilder::BuildWatch(RecordsScreens& r, Node* overlay, Node* gameScreens) {
  Node* page = overlay->AddChild("watchPanel");
  page->setSizeDelta(Camera::screenSize);
  page->SetActive(false);
  auto* watch = page->AddBehaviour<RunWatch>();
  watch->page = page;
  watch->screens = gameScreens;
  watch->pointer = look::Panel(page, "pointer", {}, {90, 90}, look::Over(look::textGold, look::background), 45,
                               look::frameOutline, 6);
  Node* top = look::Panel(page, "topBand", {0, 880}, {Camera::screenSize.x, 160}, look::panel, 0, look::panelOutline, 3);
  watch->titleTextViewer = look::Text(top, "title", {0, 30}, {1000, 70}, "", 52, look::textGold, true);
  watch->stateTextViewer = look::Text(top, "state", {0, -40}, {1000, 56}, "", Small(), look::textMain);
  Node* bottom = look::Panel(page, "bottomBand", {0, -880}, {Camera::screenSize.x, 160}, look::panel, 0, look::panelOutline, 3);
  watch->speedButton = PageButton(bottom, "speedButton", {-220, 0}, {400, 120}, "1×");
  // Takes the button's last child as its label. This relies on look::Button adding the label after
  // anything else; a child added later there would be picked instead.
  watch->speedTextViewer = watch->speedButton->children().back().get();
  watch->backButton = PageButton(bottom, "backButton", {220, 0}, {400, 120}, "돌아가기");
  On(watch->speedButton, [watch] { watch->ToggleSpeed(); });
  On(watch->backButton, [watch] { watch->Back(); });
  r.watch = watch;
  r.runDetail->onWatch = [watch](const RunHistoryEntry& entry) {
    // The store is looked up at each request and may be null. No store and no tape for this run
    // both end as an empty string, so Watch must cope with an empty tape and cannot tell the two
    // cases apart.
    SaveStore* store = watch->scene().services.save;
    const std::optional<std::string> tape = store ? store->LoadTape(entry.id) : std::nullopt;
    watch->Watch(entry, tape.value_or(std::string()));
  };
}

// Closes at most one screen per call and returns whether there was one, so a caller can treat
// false as nothing left to close here. The checks go from front to back: with the run detail, the
// history and the records page all active, one call runs only the detail's Back. A new panel must
// be checked before whatever it covers.
bool RecordsScreenBuilder::CloseFront(const RecordsScreens& r) {
  // A null node counts as not shown, and a node that is active itself but sits under a hidden
  // parent does too.
  const auto shown = [](const Node* n) { return n && n->activeInHierarchy(); };
  // The comma runs the call first and then yields true as the result. The watch is asked through
  // isOpen instead of its page, and it may be null if BuildWatch has not run.
  if (r.watch && r.watch->isOpen()) return r.watch->Back(), true;
  if (r.runDetail && shown(r.runDetail->panel)) return r.runDetail->Back(), true;
  if (r.history && shown(r.history->panel)) return r.history->Close(), true;
  if (r.stats && shown(r.stats->panel)) return r.stats->Close(), true;
  if (r.compendium && shown(r.compendium->panel)) return r.compendium->Close(), true;
  if (r.daily && shown(r.daily->panel)) return r.daily->Close(), true;
  // Last because every panel above lies over this page. It is simply hidden, without the click
  // sound its own back button plays.
  if (shown(r.recordsPage)) return r.recordsPage->SetActive(false), true;
  return false;
}

}  // namespace mino
