#pragma once

namespace mino {

class Node;
class TotalManager;
class TutorialManager;

// What the tutorial's arrows point at: the menu's first page and its endless start button, the
// map screen (its current node rests at a fixed place) and the battle screen (the hand, the
// field and the skills row, laid out already).
struct TutorialTargets {
  Node* menuPage = nullptr;
  Node* startButton = nullptr;
  Node* map = nullptr;
  Node* battle = nullptr;
};

// The tutorial's full-screen blocker over every screen, its five panels (each a short text and a
// confirm button, sized for the phone screen) and the five arrows, each on the screen it points
// into, so that it leaves with that screen.
class TutorialBuilder {
 public:
  static void Build(TotalManager& hub, TutorialManager& tutorial, Node* overlay, const TutorialTargets& targets);
};

}  // namespace mino
