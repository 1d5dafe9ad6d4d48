#pragma once
#include "engine/Behaviour.h"

namespace mino {

class Node;

// The question asked before the game is left with Esc (or the back key of a phone): "quit?" with
// a quit and a cancel button. Esc again, or cancel, closes it; the game is paused while it is open.
class QuitConfirmScript : public Behaviour {
 public:
  Node* box = nullptr;  // the dialog and its full-screen catcher; hidden while closed

  void Open();
  void Close();
  void OnQuitConfirmed();  // leaves the game through the application
  bool isOpen() const;
};

}  // namespace mino
