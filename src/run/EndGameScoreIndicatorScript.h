#pragma once
#include "engine/Behaviour.h"

namespace mino {

class Node;

// The end-of-run score panel: the run's score and floor, the previous best (written by
// SaveLoadManager::SaveHighScoreForInfinite) and the power-up points the run has earned.
class EndGameScoreIndicatorScript : public Behaviour {
 public:
  Node* thisScoreViewer = nullptr;  // Labels
  Node* thisFloorViewer = nullptr;
  Node* hiScoreViewer = nullptr;
  Node* hiFloorViewer = nullptr;
  Node* spGainViewer = nullptr;
  Node* scoreViewingPanel = nullptr;

  // Shows the panel with the run's score, floor and point gain (already added to "savedSp" with
  // the run's record). The gain is the whole part of the square root of the score.
  void LoadEndGameScore();

  static int SpGainOf(int score);
};

}  // namespace mino
