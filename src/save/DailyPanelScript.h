#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/Behaviour.h"

namespace mino {

class DailyChallenge;
class Node;

// The day's challenge page: the date, its opponent and seed, whether today's attempt is still
// to be made, and the best run of each day played so far. One attempt a day: once today's run
// has started (and is kept to continue, or has ended) the start button stays off.
class DailyPanelScript : public Behaviour {
 public:
  static constexpr int bestRows = 6;
  Node* panel = nullptr;
  Node* dateTextViewer = nullptr;
  Node* portrait = nullptr;
  Node* opponentTextViewer = nullptr;
  Node* ruleTextViewer = nullptr;
  Node* seedTextViewer = nullptr;
  Node* stateTextViewer = nullptr;
  Node* startButton = nullptr;
  std::array<Node*, bestRows> bestRowsTextViewers{};
  Node* noBestTextViewer = nullptr;
  DailyChallenge* daily = nullptr;
  std::function<void()> onStart;  // hides the pages in front of the map

  void Open();
  void Close();
  void StartToday();
  // Whether today's run has been started already (kept to continue, or in the history).
  bool TriedToday() const;
};

}  // namespace mino
