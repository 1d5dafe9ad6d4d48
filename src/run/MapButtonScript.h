#pragma once
#include "battle/BattleMapNode.h"
#include "core/MapButtonDataClass.h"
#include "engine/Behaviour.h"
#include "engine/Sequence.h"
#include "engine/Vec.h"

namespace mino {

class Node;

// One floor-map node. Its record says the node's kind, floor, the kills that win its battle
// and the stage level the battle starts at; the battle flow reads it from StageManager.currentMap.
// Only the current node is usable, from the end of its unlock until it is pressed.
class MapButtonScript : public Behaviour, public BattleMapNode {
 public:
  Node* textViewer = nullptr;       // the node's caption
  Node* floorTextViewer = nullptr;  // the floor number
  Node* bgImageViewer = nullptr;
  Node* lockImage = nullptr;        // over a node not yet reached
  Node* thisButton = nullptr;
  Node* battleSprite = nullptr;
  Node* cardSprite = nullptr;
  Node* skillSprite = nullptr;
  Node* artiSprite = nullptr;
  Node* fogSprite = nullptr;
  Node* bossSprite = nullptr;
  Vec3 lockRestPosition;  // the lock's local place when still

  const MapButtonDataStruct& currentMapButtonData() const override { return currentMapButtonDataInner; }
  // Stores the record and redraws the node.
  void setCurrentMapButtonData(const MapButtonDataStruct& value);

  void InitializeMapButton();
  void OnThisButtonClick();
  Sequence LockpickAnim();
  void DisableThis();

  // What pressing a battle node does: battle music, the battle tutorial, the map hidden behind a
  // fade, and the battle set up on this node.
  void EnterBattle();

  bool isUsable() const;

  // A node hidden mid-unlock gives the screen back: the blocker must not outlive its animation.
  void OnDisable() override;

 private:
  void StopLockpick();
  void SetUsable(bool usable);
  void ShowKindPicture(MapButtonDataClass::MapButtonType kind);
  // Opens the reward page of this node's kind; the reward manager supplies the page.
  void OpenRewardPage();

  MapButtonDataStruct currentMapButtonDataInner;
  bool lockpicking = false;
};

}  // namespace mino
