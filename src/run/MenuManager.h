#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "core/InventoryStruct.h"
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
  using MapButtonType = MapButtonDataClass::MapButtonType;

  // One node of an opponent's fixed map: its kind and the kills that win it (reward nodes 10).
  struct MapNodePlan {
    MapButtonType kind;
    int defeatCount;
  };
  // What a run against an opponent starts with: the difficulty multiplier of its stage levels,
  // its map listed from floor 1 to the top, and its starting skills and card specials. The
  // endless run has no fixed map; its one starting card is drawn at the start.
  struct RunPlan {
    float multiplier;
    std::vector<MapNodePlan> floors;
    std::vector<SkillDataClass::SkillCode> skills;
    std::vector<TetrisCardData::SpecialType> cards;
  };
  static const RunPlan& RunPlanOf(VsCharacter vs);

  // The starting inventory of a run against `vs`: its skills, then its cards (powerUp 0, one
  // copy each). The endless run's card has a special drawn among the rank-1 specials.
  static InventoryStruct StartingInventory(VsCharacter vs);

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
