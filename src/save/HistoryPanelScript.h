#pragma once
#include <array>
#include <vector>

#include "engine/Behaviour.h"
#include "save/RunHistoryEntry.h"

namespace mino {

class Node;
class RunDetailPanelScript;

// The run history page: the kept runs newest first, a row each, scrolled by dragging the list;
// a press on a row (a press that did not drag) opens that run's page. The rows are a fixed few
// refilled as the list scrolls, so a long history costs no more than a short one.
class HistoryPanelScript : public Behaviour {
 public:
  static constexpr int rowCount = 9;  // enough to cover the list's window while it scrolls
  static constexpr float rowPitch = 180;
  static constexpr float dragSlop = 24;  // a press that moves less than this is a press, not a drag
  struct Row {
    Node* plate = nullptr;
    Node* title = nullptr;
    Node* score = nullptr;
    Node* result = nullptr;
    Node* floor = nullptr;
    Node* date = nullptr;
  };

  Node* panel = nullptr;
  Node* countTextViewer = nullptr;
  Node* emptyTextViewer = nullptr;
  std::array<Row, rowCount> rows{};
  float listTop = 0, listBottom = 0;  // the list's window, in the page's units
  RunDetailPanelScript* detail = nullptr;

  // Reads the history and shows the page from its top.
  void Open();
  void Close();
  // Shows the page again as it was left (back from a run's page).
  void Reshow();
  void OpenEntry(size_t index);
  void ScrollTo(float offset);

  const std::vector<RunHistoryEntry>& entries() const { return entriesInner; }
  float scroll() const { return scrollInner; }
  float maxScroll() const;
  // Where the row showing entry `index` stands now, in the page's units (for a press).
  float RowCentre(size_t index) const;

  void Update() override;

 private:
  void Refresh();
  void Fill(const Row& row, const RunHistoryEntry& entry);

  std::vector<RunHistoryEntry> entriesInner;
  std::array<int, rowCount> shown{};  // the entry each row holds, -1 for none
  float scrollInner = 0;
  bool pressing = false, dragged = false;
  float pressY = 0, pressScroll = 0;
};

}  // namespace mino
