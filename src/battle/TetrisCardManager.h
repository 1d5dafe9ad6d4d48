#pragma once
#include <vector>

#include "battle/TetrisCardScript.h"
#include "core/TetrisCardData.h"
#include "engine/Behaviour.h"
#include "engine/Vec.h"

namespace mino {

class Node;
class ObjectPooler;
class HandSlotScript;
class HandStaticSlotScript;

// The cards of a battle: the bag (`deckReadied`), the cooling list (`deckCooltimed`), the hand
// of fixed positions and gliding holders, the pool of card elements, the special catalogue and
// the deck view. A bag is dealt as seven cards of seven kinds, inventory cards first; the hand
// is refilled by draw fragments flying from the deck counter.
class TetrisCardManager : public Behaviour {
 public:
  static constexpr int bagSize = 7;
  static constexpr float chaosTick = 0.3f;    // seconds between refreshes of the leftmost marker
  static constexpr float deckViewDrop = 10;   // units the deck view's content moves down on opening
  static constexpr int debugRefillHolders = 5;
  static constexpr float deckViewScale = 0.62f;  // cards in the deck view, so a bag fits one row
  static constexpr int deckViewColumns = 7;

  Node* handSlotsObj = nullptr;  // the hand area as a whole (lifted by card-targeted skills)
  std::vector<HandStaticSlotScript*> handStaticSlots;  // positions, left to right
  std::vector<HandSlotScript*> handSlots;              // holders, one per position
  ObjectPooler* op = nullptr;                          // card elements
  float chaosTimer = 0;
  Node* deckPanel = nullptr;
  Node* deckScreenViewPanel = nullptr;
  Node* deckReadiedParent = nullptr;    // layout group: the bag's cards
  Node* deckCooltimedParent = nullptr;  // layout group: the cooling cards
  Node* deckReadiedEmptyMark = nullptr;    // shown in a group's place while it holds no card
  Node* deckCooltimedEmptyMark = nullptr;
  std::vector<TetrisCardScript*> deckStandbyCards;
  std::vector<TetrisCardScript*> deckCooltimeCards;
  TetrisCardScript* currentSelectedCard = nullptr;  // the card being aimed, or none
  std::vector<TetrisCardDataStruct> deckReadied;    // the bag
  std::vector<TetrisCardDataStruct> deckCooltimed;  // the cooling list
  int deckReadiedCount = -1, deckCooltimedCount = -1;  // sizes last written to the counter
  Node* deckCountTextViewer = nullptr;  // "7 / 7"; draw fragments start here
  CardSpecialCatalogue cardSpecialDict;

  // Deals a new bag: the inventory's cards first (at most seven copies), then plain cards,
  // seven different kinds in all. Each card draws power, then kind, then rotation.
  void MakeNewSevenDeck();
  // Every holder back on its own position (holder i on position i): a new run's hand is laid out
  // as a new game's, so it plays the same after earlier runs moved the holders about.
  void SeatHoldersInOrder();
  // Sends one draw fragment to every empty holder.
  void DrawCardsUntilFullHand();
  // A draw fragment landed on `slotObject` (a holder's node): a random bag card goes there.
  void DrawCardFromFragment(Node* slotObject);
  // Draws bag entry `index` (clamped into the bag; a new bag when empty) into `slot`.
  void DrawCardFromDeckReadiedToSlot(int index, HandSlotScript* slot);
  // A hand card made from `data` in `slot`; a card already there goes to the cooling list.
  void PutTetrisCardOnSlot(const TetrisCardDataStruct& data, HandSlotScript* slot);
  // The card at hand position `position` (0 the leftmost), or null where none stands.
  TetrisCardScript* CardInHand(size_t position) const;
  // Closes the hand's gaps: cards to the leftmost positions in order, empty holders after them.
  void HandCardAllMoveToLeft();
  // One end-of-turn countdown of the cooling list; finished cards rejoin the end of the bag.
  void ReduceOneTurnToDeckCooltimed();
  // Discards every hand card (they go neither to the bag nor to the cooling list).
  void HandClear();
  // Empties the bag; the cooling list carries over into the next battle.
  void DeckClear();
  // A hand card was pressed: lift it and the field, and start aiming it.
  void StartClickCard(TetrisCardScript* card);
  // The deck button: opens the deck view from `interactable`, closes it in `deckView`.
  void OnDeckViewButtonClick();
  // Debug only: redraws holders 0-4 from the bag, pushing their cards to the cooling list.
  void OnDebugRefreshButtonClick();

  // Degrees counter-clockwise of a rotation: 90, 180, 270, and 0 for rotate0 or anything else.
  static int GetMinoAngle(TetrisCardData::MinoRotation rotation);
  CardSpecialDictStruct FindCardSpecialDataFromDict(TetrisCardData::SpecialType type) const;
  // A special of `rank`, uniformly among the catalogue's rows of that rank.
  TetrisCardData::SpecialType GetRandomSpecialFromDict(int rank);

  void Awake() override;
  void Update() override;

  // Puts a card element under `parent` at `scale`, whatever size it was last shown at; its
  // rectangle (what presses are tested against) is scaled with it.
  static void PlaceCard(TetrisCardScript* card, Node* parent, float scale);

 private:
  void UpdateLeftestChaos();
  void UpdateDeckCountChecker();
  TetrisCardDataStruct MakeDealtCard(std::vector<TetrisCardData::MinoType>& kinds, int powerUp,
                                     TetrisCardData::SpecialType special);
  void ReturnDeckViewCards();
  void FillDeckView(const std::vector<TetrisCardDataStruct>& entries, Node* parent,
                    TetrisCardScript::TetrisCardState state,
                    std::vector<TetrisCardScript*>& shown);


  Vec3 deckViewRest;  // the deck view content's place at the top of its scroll
};

}  // namespace mino
