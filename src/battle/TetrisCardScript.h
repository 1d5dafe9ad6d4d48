#pragma once
#include <cstdint>

#include "core/TetrisCardData.h"
#include "engine/Behaviour.h"
#include "engine/Vec.h"

namespace mino {

class Node;
class ObjectPooledScript;
struct CardDetailFacts;

// One card element: in the hand, in the deck view or in the inventory and reward views. It shows
// its record (piece, power, special, and by state the cooling badge or the copy count and bonus),
// starts aiming when a hand card is pressed, and marks itself as a skill's target.
class TetrisCardScript : public Behaviour {
 public:
  enum class TetrisCardState : int32_t {
    onHandSlot = 0,       // in the hand: can be aimed while interactable
    onDeckReadied = 1,    // deck view, bag list
    onDeckCooltimed = 2,  // deck view, cooling list: shows the turns left
    onInventory = 3,      // inventory view and reward pages: count and bonus instead of piece and power
  };

  static constexpr int minPower = 1;
  static constexpr int maxPower = 99;
  static constexpr Vec2 cardSize{195, 300};  // interface units at scale 1 (the hand's size)

  ObjectPooledScript* op = nullptr;  // its membership of the card pool, found at creation

  // Scene parts (wired by the card template).
  Node* cooltimeViewerThings = nullptr;  // the cooling badge
  Node* cooltimeViewerText = nullptr;
  Node* isOverlappedAlarm = nullptr;     // picture: target marker while a card skill is held over it
  Node* leftestChaosAlarm = nullptr;     // picture: the card discarded at the end of the turn
  Node* cardPowerTextViewer = nullptr;
  Node* minoTypeImageViewer = nullptr;   // the piece: four square pictures as its children
  float minoCellPitch = 30;              // interface units between the piece's square centres
  Node* cardCountTextViewer = nullptr;   // "x" + howManyOnInventory
  Node* specialSpriteViewer = nullptr;   // picture: the special's catalogue icon
  Node* cardPowerUpViewer = nullptr;     // "+" + minoPowerUp
  Node* inventorySpecialViewer = nullptr;  // picture: the special's icon, large, where the piece is in play
  Node* cardFrameViewer = nullptr;       // the bevelled frame: the piece's colour in play, gold in the inventory

  // Where the card is shown; setting it shows and hides the parts that state uses.
  TetrisCardState tetrisCardState() const { return tetrisCardStateInner; }
  void setTetrisCardState(TetrisCardState value);
  // The record. Setting it limits minoPower to 1..99 and refreshes the element.
  const TetrisCardDataStruct& currentCardData() const { return currentCardDataInner; }
  void setCurrentCardData(const TetrisCardDataStruct& value);
  // What its detail text is built from: the record, whether it is in the hand, whether it vanishes.
  CardDetailFacts detailFacts() const;
  // A card-targeted skill is held over this card; the marker follows it (only on a change).
  bool isSkillTargetOverlapped() const { return isSkillTargetOverlappedInner; }
  void setIsSkillTargetOverlapped(bool value);

  // Refreshes every part from the record; a hand card also claims its holder.
  void InitializeThisCard();
  // Sets the record to itself, which refreshes the element.
  void CurrentCardDataSelfSet() { setCurrentCardData(currentCardDataInner); }
  // A hand card pushed out of its holder: it cools for as many turns as its power.
  void PutThisInToDeckCooltimed();
  // Frees its holder, leaves with a vanishing flash when in the hand, and goes back to the pool.
  void DisableThis();

  void Awake() override;
  void Update() override;

 private:
  void UpdateSkillTargetMouseOff();
  void UpdateOverlapAlarmFlash();
  void UpdateChaosAlarmFlash();
  void UpdatePointerDown();
  void OnPointerOverlapped();
  void ShowMinoPicture();
  void ShowFrameColour();

  TetrisCardState tetrisCardStateInner = TetrisCardState::onHandSlot;
  bool isSkillTargetOverlappedInner = false;
  TetrisCardDataStruct currentCardDataInner;
};

}  // namespace mino
