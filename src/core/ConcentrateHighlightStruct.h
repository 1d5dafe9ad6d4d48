#pragma once

namespace mino {

class Node;

// One element lifted in front of the dimmed screen. All three are non-owning:
// the scene owns every node.
struct ConcentrateHighlightStruct {
  Node* buffer = nullptr;          // placeholder left at the lifted element's former place
  Node* moveThing = nullptr;       // the lifted element
  Node* originalParent = nullptr;  // where it returns

  bool operator==(const ConcentrateHighlightStruct&) const = default;
};

}  // namespace mino
