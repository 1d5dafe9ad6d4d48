#pragma once
#include <array>

#include "engine/Behaviour.h"
#include "save/RunHistoryBook.h"

namespace mino {

class Node;

// The statistics page: runs played and won against each opponent with the best floor and score,
// the total play time, the cards, skills and artifacts taken most often with their win rate,
// and a bar chart of the floors the last fifty runs reached.
class StatsPanelScript : public Behaviour {
 public:
  struct OpponentRow {
    Node* played = nullptr;  // "12판 3승"
    Node* best = nullptr;    // "최고 13층 · 46,086점"
  };
  struct TakenSlot {
    Node* icon = nullptr;
    Node* count = nullptr;  // "5회"
    Node* rate = nullptr;   // "승률 40%"
  };

  Node* panel = nullptr;
  std::array<OpponentRow, 6> opponents{};
  Node* totalTextViewer = nullptr;
  // Cards, skills, artifacts; the most taken first.
  std::array<std::array<TakenSlot, RunHistoryBook::topTaken>, 3> taken{};
  Node* chart = nullptr;  // the bars' rectangle
  std::array<Node*, RunHistoryBook::chartedRuns> bars{};
  Node* chartMaxTextViewer = nullptr;
  Node* emptyChartTextViewer = nullptr;

  void Open();
  void Close();
  const RunHistoryBook::Statistics& statistics() const { return statisticsInner; }

 private:
  void ShowOpponents();
  void ShowTaken();
  void ShowBars();

  RunHistoryBook::Statistics statisticsInner;
};

}  // namespace mino
