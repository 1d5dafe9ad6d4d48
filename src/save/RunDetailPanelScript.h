#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Vec.h"
#include "save/RunHistoryEntry.h"

namespace mino {

class Node;

// One run's page: how it went, its kit in the game's icons, and a line chart of its hp and its
// score over the floors, drawn from plain bars and dots.
class RunDetailPanelScript : public Behaviour {
 public:
  static constexpr int chartPoints = 40;  // a longer run is sampled evenly, its last floor kept
  static constexpr int kitIcons = 30;
  // One line of the chart: its segments and dots, made with the page.
  struct Line {
    std::array<Node*, chartPoints - 1> segments{};
    std::array<Node*, chartPoints> dots{};
  };

  Node* panel = nullptr;
  Node* titleTextViewer = nullptr;
  Node* resultTextViewer = nullptr;
  Node* factsTextViewer = nullptr;
  Node* seedTextViewer = nullptr;
  Node* endedByTextViewer = nullptr;
  std::array<Node*, kitIcons> kit{};
  Node* kitMoreTextViewer = nullptr;
  Node* chart = nullptr;  // the plot's rectangle: the lines are its children
  Line hpLine, scoreLine;
  Node* hpLegend = nullptr;
  Node* scoreLegend = nullptr;
  Node* firstFloorTextViewer = nullptr;
  Node* lastFloorTextViewer = nullptr;
  Node* watchButton = nullptr;
  // The back button returns here (the history list).
  std::function<void()> onBack;
  // The watch button plays the run again (or says why it cannot).
  std::function<void(const RunHistoryEntry&)> onWatch;

  void Show(const RunHistoryEntry& entry);
  void Back();
  void Watch();

  const RunHistoryEntry& entry() const { return entryInner; }
  // The chart's points for the entry, in the plot's units (for tests): hp, then score.
  const std::vector<Vec2>& hpPoints() const { return hpPointsInner; }
  const std::vector<Vec2>& scorePoints() const { return scorePointsInner; }

 private:
  void ShowKit();
  void ShowChart();
  static void Draw(Line& line, const std::vector<Vec2>& points);

  RunHistoryEntry entryInner;
  std::vector<Vec2> hpPointsInner, scorePointsInner;
};

}  // namespace mino
