/*
 * Shows a list of any length through a few reused row nodes, and tells a drag from a press. Open
 * loads the runs and resets the scroll; ScrollTo then moves it, and Refresh places the rows and
 * refills those whose entry changed. Update follows the pointer, scrolling while it drags and
 * opening an entry on a release without a drag. Its sum from height to index is the inverse of
 * RowCentre, so the two must change together.
 */
#include "save/HistoryPanelScript.h"

#include <algorithm>
#include <cmath>

#include "core/TotalManager.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "save/HistoryTexts.h"
#include "save/RunDetailPanelScript.h"
#include "save/RunHistoryBook.h"
#include "core/SFXManager.h"

namespace mino {

namespace {
constexpr int kClickSfx = 0;
constexpr Color kWon = Color::Rgb(0xE0B862);
constexpr Color kLost = Color::Rgb(0xE06A5A);
constexpr Color kLeft = Color::Rgb(0xA8A2BC);

void PlayClick() {
  TotalManager::instance->sfxManager->PlaySfx(kClickSfx);
}

// The pointer's height in the interface's units (origin at the middle, y up).
float PointerY(const Input& input) { return Camera::screenSize.y / 2 - input.mousePosition().y; }
}  // namespace

void HistoryPanelScript::Open() {
  PlayClick();
  SaveStore* store = scene().services.save;
  entriesInner = store ? RunHistoryBook::Load(*store) : std::vector<RunHistoryEntry>{};
  // Needed on each load, because rows are compared by index alone: a new run at index 0 would
  // otherwise keep the old run's text.
  shown.fill(-2);  // nothing filled yet: every row is written on the first refresh
  scrollInner = 0;
  if (countTextViewer)
    countTextViewer->label().setText("최근 " + std::to_string(entriesInner.size()) + "판의 기록");
  if (emptyTextViewer) emptyTextViewer->SetActive(entriesInner.empty());
  Reshow();
}

void HistoryPanelScript::Reshow() {
  if (panel) panel->SetActive(true);
  // Drops a press left over from before the page was hidden, so its release cannot open a row.
  pressing = false;
  Refresh();
}

void HistoryPanelScript::Close() {
  PlayClick();
  if (panel) panel->SetActive(false);
}

float HistoryPanelScript::maxScroll() const {
  // Ten runs take 1800 units; in a window 1200 high the scroll can reach 600. A list that fits
  // gives 0.
  const float content = static_cast<float>(entriesInner.size()) * rowPitch;
  return std::max(0.f, content - (listTop - listBottom));
}

void HistoryPanelScript::ScrollTo(float offset) {
  scrollInner = std::clamp(offset, 0.f, maxScroll());
  Refresh();
}

float HistoryPanelScript::RowCentre(size_t index) const {
  // With listTop 600 and no scroll, entry 0 is centred at 510 and entry 1 at 330; a scroll of 180
  // lifts entry 1 to 510.
  return listTop - (static_cast<float>(index) * rowPitch - scrollInner) - rowPitch / 2;
}

void HistoryPanelScript::OpenEntry(size_t index) {
  // A press below the last row gives an index past the end and ends here.
  if (index >= entriesInner.size() || !detail) return;
  PlayClick();
  if (panel) panel->SetActive(false);
  detail->Show(entriesInner[index]);
}

// Each row takes the entry that falls in its place; only a row whose entry changed is rewritten.
void HistoryPanelScript::Refresh() {
  // A scroll of 400 gives floor(400 / 180) = 2, so the nine rows stand for entries 2 to 10.
  const int first = static_cast<int>(std::floor(scrollInner / rowPitch));
  for (int i = 0; i < rowCount; ++i) {
    const Row& row = rows[static_cast<size_t>(i)];
    if (!row.plate) continue;
    const int index = first + i;
    const bool inList = index < static_cast<int>(entriesInner.size());
    const float y = RowCentre(static_cast<size_t>(std::max(index, 0)));
    // A row wholly outside the window is hidden; the page's bands cover the ones half in it.
    const bool visible = inList && y - rowPitch / 2 < listTop && y + rowPitch / 2 > listBottom;
    row.plate->SetActive(visible);
    if (!visible) continue;
    const Vec3 at = row.plate->localPosition();
    row.plate->setLocalPosition({at.x, y, at.z});
    // A hidden row skips this and the next line, so `shown` still names the entry whose text the
    // row holds.
    if (shown[static_cast<size_t>(i)] != index) Fill(row, entriesInner[static_cast<size_t>(index)]);
    shown[static_cast<size_t>(i)] = index;
  }
}

void HistoryPanelScript::Fill(const Row& row, const RunHistoryEntry& e) {
  std::string title(HistoryTexts::OpponentTitle(e.opponent));
  if (!e.dailyDate.empty()) title = "오늘의 도전 · " + title;
  row.title->label().setText(title);
  row.score->label().setText(HistoryTexts::Grouped(e.score) + "점");
  row.result->label().setText(HistoryTexts::ResultWord(e.result));
  row.result->label().color = e.result == RunHistoryEntry::Result::won    ? kWon
                              : e.result == RunHistoryEntry::Result::lost ? kLost
                                                                          : kLeft;
  row.floor->label().setText(std::to_string(e.floor) + "층");
  row.date->label().setText(e.finishedAt);
}

void HistoryPanelScript::Update() {
  if (!panel || !panel->activeInHierarchy()) return;
  const Input& input = scene().input;
  const float y = PointerY(input);
  // Only the start of a press must lie inside the window; a drag may then leave it.
  if (input.GetMouseButtonDown() && y < listTop && y > listBottom) {
    pressing = true;
    dragged = false;
    pressY = y;
    pressScroll = scrollInner;
  }
  if (!pressing) return;
  // Once set, it stays set until the next press, so a drag that returns to its start does not open
  // a row.
  if (std::abs(y - pressY) > dragSlop) dragged = true;
  // Measured from the start of the press, not frame by frame: pressed at height 0 with scroll 100,
  // a pointer at 50 gives 150.
  if (dragged) ScrollTo(pressScroll + (y - pressY));
  if (!input.GetMouseButtonUp()) return;
  pressing = false;
  if (dragged) return;
  // With listTop 600, a release at 300 and scroll 180 give 480, and 480 / 180 cuts down to entry
  // 2.
  const float fromTop = listTop - y + scrollInner;
  if (fromTop >= 0) OpenEntry(static_cast<size_t>(fromTop / rowPitch));
}

}  // namespace mino
