#pragma once

namespace mino {

class Node;
class TotalManager;

// Wires the hub's twenty pools. Until each subsystem brings its element, a pool's
// template is a placeholder: an empty node with an ObjectPooledScript; effects auto-disable.
// A Part replaces one template by setting the pool's pooledObject to its own factory.
class HubPoolsBuilder {
 public:
  // Creates one ObjectPooler node per pool under `poolsRoot`; the copies go under `fxLayer`.
  static void Build(TotalManager& hub, Node* poolsRoot, Node* fxLayer);
};

}  // namespace mino
