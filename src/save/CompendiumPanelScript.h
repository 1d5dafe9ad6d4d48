#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "save/CompendiumBook.h"

namespace mino {

class Node;

// The compendium page: every monster and boss, card special, skill and artifact that can appear,
// a page each, as a grid of pictures with the count met ("12 / 41"). A met entry shows its
// picture and, pressed, its text as the info panel gives it; one not yet met is a dark
// silhouette, and "???" with no text.
class CompendiumPanelScript : public Behaviour {
 public:
  static constexpr int columns = 6;
  static constexpr int cellsPerSheet = 24;  // six by four; a longer page turns its sheets
  struct Entry {
    int code = 0;
    std::string sprite;
    std::string text;  // as the info panel gives it
    bool met = false;
  };

  Node* panel = nullptr;
  std::array<Node*, CompendiumBook::pageCount> tabs{};
  Node* countTextViewer = nullptr;
  std::array<Node*, cellsPerSheet> cells{};  // buttons, each with an "icon" child
  Node* sheetTextViewer = nullptr;
  Node* previousButton = nullptr;
  Node* nextButton = nullptr;
  Node* detailTextViewer = nullptr;
  CompendiumBook* book = nullptr;

  void Open();
  void Close();
  void ShowPage(CompendiumBook::Page page);
  void TurnSheet(int by);
  void Select(int cell);

  // The open page's entries, in catalogue order.
  const std::vector<Entry>& entries() const { return entriesInner; }
  CompendiumBook::Page page() const { return pageInner; }
  int metCount() const;
  // Every entry of a page as the compendium lists it (for the fit test too).
  static std::vector<Entry> EntriesOf(CompendiumBook::Page page, const CompendiumBook* book);
  static constexpr const char* unknownText = "???";

 private:
  void ShowSheet();

  std::vector<Entry> entriesInner;
  CompendiumBook::Page pageInner = CompendiumBook::Page::monsters;
  int sheet = 0;
};

}  // namespace mino
