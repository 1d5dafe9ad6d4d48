#pragma once
#include <array>

#include "scene/TitleScreenBuilder.h"

namespace mino {

class Node;
class TotalManager;

// The main menu: the title screen as its first page (endless start, opponents, continue, quit),
// the opponent page (portrait, name, rule and starting kit of each of the five), the dialog that
// asks before a saved run is dropped, and the falling pieces behind it all.
struct MenuScreen {
  TitleScreen title;
  Node* startButton = nullptr;
  Node* vsButton = nullptr;
  Node* loadButton = nullptr;
  Node* quitButton = nullptr;
  Node* leaderboardButton = nullptr;
  Node* achievementButton = nullptr;
  Node* vsPage = nullptr;
  Node* vsBackButton = nullptr;
  std::array<Node*, 5> vsStartButtons{};  // alice ... ellie
  Node* confirmer = nullptr;
  Node* confirmYesButton = nullptr;
  Node* confirmNoButton = nullptr;
};

class MenuScreenBuilder {
 public:
  // Builds the menu under `screens` and wires it to the hub's MenuManager.
  static MenuScreen Build(TotalManager& hub, Node* screens);
};

}  // namespace mino
