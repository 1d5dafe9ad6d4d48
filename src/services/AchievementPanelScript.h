#pragma once
#include <array>

#include "engine/Behaviour.h"

namespace mino {

class Node;

// The local play service's achievements, a page of seven at a time: each with its icon, name,
// what unlocks it and the date it was unlocked; the locked ones greyed.
class AchievementPanelScript : public Behaviour {
 public:
  static constexpr int rowsPerPage = 7;
  static constexpr int pageCount = 3;  // 21 achievements
  struct Row {
    Node* back = nullptr;         // Image: the row's plate
    Node* icon = nullptr;         // Image
    Node* name = nullptr;         // Labels
    Node* description = nullptr;
    Node* date = nullptr;
  };

  Node* panel = nullptr;
  Node* countTextViewer = nullptr;  // "달성 3 / 21"
  Node* pageTextViewer = nullptr;   // "1 / 3"
  std::array<Row, rowsPerPage> rows{};

  // Reads the achievements and shows the first page.
  void Open();
  void Close();
  void NextPage();
  void PreviousPage();

  int page() const { return pageInner; }

 private:
  void ShowPage(int page);

  int pageInner = 0;
};

}  // namespace mino
