#pragma once

namespace mino {

class Node;
class SaveLoadManager;

// The saving mark at the screen's top-right corner: a small panel that slides in from the right
// at each save, with the turning icon, the done tick and the failed cross. Starts slid out.
class SavingMarkBuilder {
 public:
  static void Build(SaveLoadManager& saves, Node* overlay);
};

}  // namespace mino
