#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "core/MapButtonDataClass.h"
#include "engine/Behaviour.h"

namespace mino {

class MapButtonScript;
class Node;

// The main menu and the run it starts: which mode and which opponent are in play, the run's
// floor-map nodes and how far the run has climbed. The battle, the map, the rewards and the
// save data read the mode and the opponent from here.
class MenuManager : public Behaviour {
 public:
  using GameMode = mino::GameMode;
  using VsCharacter = mino::VsCharacter;

  Node* menuObj = nullptr;    // the whole menu; shown on the menu, hidden during a run
  Node* firstPage = nullptr;  // the menu's first page
  GameMode currentGameMode = GameMode::infinite;
  std::vector<MapButtonDataClass::MapButtonType> infiniteModeMapTypeList;  // endless kind bag
  std::vector<MapButtonScript*> mapButtonList;  // index 0 is the top floor, the last is floor 1
  int currentRealFloor = 0;  // floors climbed in this run, from 1
  int floorCount = 0;        // nodes of a normal-mode map

  // The opponent; writing it also sets the opponent portrait.
  VsCharacter currentVsChar() const { return currentVsCharInner; }
  void setCurrentVsChar(VsCharacter value);

  // Index into mapButtonList of the current node.
  int currentFloor() const { return currentFloorInner; }
  void setCurrentFloor(int value) { currentFloorInner = value; }

  // Back to the menu's first page: the menu music, the menu shown on its first page.
  void SeeFirstPageFromLeft();

 private:
  VsCharacter currentVsCharInner = VsCharacter::infi;
  int currentFloorInner = 0;
};

}  // namespace mino
