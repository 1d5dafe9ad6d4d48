#pragma once
#include "core/MapButtonDataClass.h"
#include "engine/Behaviour.h"

namespace mino {

// One floor-map node. Its record says the node's kind, floor, the kills that win its battle
// and the stage level the battle starts at; the battle flow reads it from StageManager.currentMap.
class MapButtonScript : public Behaviour {
 public:
  const MapButtonDataStruct& currentMapButtonData() const { return currentMapButtonDataInner; }
  void setCurrentMapButtonData(const MapButtonDataStruct& value) { currentMapButtonDataInner = value; }

 private:
  MapButtonDataStruct currentMapButtonDataInner;
};

}  // namespace mino
