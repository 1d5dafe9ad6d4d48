#pragma once
#include "engine/Behaviour.h"

namespace mino {

class Node;

// A question with a yes and a no over everything: the one asked before the game is left with Esc
// (or the back key of a phone), and the one asked before a battle is left for the menu. Esc
// again, or the no, closes it; the game is paused while it is open.
class QuitConfirmScript : public Behaviour {
 public:
  Node* box = nullptr;  // the dialog and its full-screen catcher; hidden while closed

  void Open();
  void Close();
  void OnQuitConfirmed();  // leaves the game through the application
  bool isOpen() const;
};

}  // namespace mino
