#pragma once
#include "core/MapButtonDataClass.h"

namespace mino {

// A floor-map node as the battle sees it: the record of the node whose battle is fought (its
// kind, the kills that win it, its stage level). The map's nodes are MapButtonScript.
class BattleMapNode {
 public:
  virtual const MapButtonDataStruct& currentMapButtonData() const = 0;

 protected:
  ~BattleMapNode() = default;
};

}  // namespace mino
