#pragma once

namespace mino {

class Node;
class TotalManager;
struct Content;

// Creates the managers of the run, the services and the boss line under `managers`, each on a
// node of its own (hiding a screen never stops their sequences), fills the skill and artifact
// catalogues from the content, sets the opponent portraits, and gives the hub's map-node pool
// its template. Sets the hub's references at once, so the builders after it can use them.
class ManagersBuilder {
 public:
  static void Build(TotalManager& hub, Node* managers, const Content& content);
};

}  // namespace mino
