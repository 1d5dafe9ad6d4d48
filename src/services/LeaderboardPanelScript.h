#pragma once
#include <array>

#include "engine/Behaviour.h"

namespace mino {

class Node;

// The local play service's leaderboard: the best run of this machine in the endless mode and
// against each opponent, with its floor and date, as the save database keeps them.
class LeaderboardPanelScript : public Behaviour {
 public:
  static constexpr int rowCount = 6;  // the endless run, then alice ... ellie
  struct Row {
    Node* score = nullptr;  // Labels
    Node* floor = nullptr;
    Node* date = nullptr;
  };

  Node* panel = nullptr;
  std::array<Row, rowCount> rows{};

  // Reads the board and shows the panel.
  void Open();
  // The close button.
  void Close();
};

}  // namespace mino
