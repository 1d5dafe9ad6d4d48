/*
 * Moves cards between the readied deck, the hand and the cooling deck, and shows both decks on a
 * panel. Deck entries are plain records; a pooled card object is made when one goes to a hand
 * holder or into the deck view. A draw launches a fragment towards each empty holder, and
 * DrawCardFromFragment then fills the holder it is given, dealing a new bag when the readied deck
 * is empty. A card pushed out of its holder goes to cooling, and ReduceOneTurnToDeckCooltimed
 * brings records back. Screen positions (handStaticSlots) only point at holders (handSlots), so
 * closing gaps in the hand moves pointers, not cards.
 */
#include "battle/TetrisCardManager.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "battle/CircularFlyingScript.h"
#include "battle/ConcentrateHighlighter.h"
#include "battle/CursorScript.h"
#include "battle/HandSlotScript.h"
#include "battle/HandStaticSlotScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TokenManager.h"
#include "core/GameEvent.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "text/TutorialManager.h"

namespace mino {

using MinoType = TetrisCardData::MinoType;
using MinoRotation = TetrisCardData::MinoRotation;
using SpecialType = TetrisCardData::SpecialType;
using CardState = TetrisCardScript::TetrisCardState;

namespace {
// The kinds a bag is dealt from, in the order the kind draw indexes them.
constexpr std::array<MinoType, TetrisCardManager::bagSize> kDealOrder = {
    MinoType::I, MinoType::Z, MinoType::S, MinoType::J, MinoType::L, MinoType::O, MinoType::T};
}  // namespace

// ---- Dealing ----

void TetrisCardManager::MakeNewSevenDeck() {
  // Each deal removes its kind from this list, so no kind comes twice in a bag. The list cannot
  // run out, because dealing stops once the deck holds bagSize cards.
  std::vector<MinoType> kinds(kDealOrder.begin(), kDealOrder.end());
  std::array<GameEvent::DealtCard, bagSize> dealt{};
  size_t dealtCount = 0;
  auto deal = [&](int powerUp, SpecialType special) {
    // The reference points into deckReadied and is good only until the next emplace_back, so the
    // event's entry is filled in at once.
    const TetrisCardDataStruct& card = deckReadied.emplace_back(MakeDealtCard(kinds, powerUp, special));
    dealt[dealtCount++] = {card.minoType, static_cast<int>(card.minoRotation), card.minoPower, special, powerUp};
  };
  // Inventory cards come first, in inventory order, and plain ones fill the rest. Counts of 2 and
  // 1 leave room for four plain cards; counts of 5 and 4 give five of the first and two of the
  // second.
  for (const InventoryTetrisCard& entry : TotalManager::instance->stageManager->currentInventory.InventoryList_Card)
    for (int copy = 0; copy < entry.cardCount && static_cast<int>(deckReadied.size()) < bagSize; ++copy)
      deal(entry.powerUp, entry.cardSpecialType);
  while (static_cast<int>(deckReadied.size()) < bagSize) deal(0, SpecialType::normal);
  // The span views a local array, so a listener that needs the cards after the event must copy
  // them.
  scene().gameEvents.Raise(GameEvent::BagDealt{TotalManager::instance->statusManager->lv(),
                                               std::span(dealt.data(), dealtCount)});
}

TetrisCardDataStruct TetrisCardManager::MakeDealtCard(std::vector<MinoType>& kinds, int powerUp,
                                                      SpecialType special) {
  Random& rng = random();
  // Summed in float and capped where a card caps its power: a level and a bonus read from a
  // damaged save may be anything an int holds, and neither the sum nor the draw may overflow.
  const float x = static_cast<float>(TotalManager::instance->statusManager->lv()) + static_cast<float>(powerUp);
  // With x = 5 the draw lies between 4 and 7, with x = 20 between 16 and 24. The x + 2 bound is
  // the wider one below x = 10 and keeps some spread at low levels. The cast drops the fraction,
  // so 6.7 becomes power 6.
  const float drawn = rng.Range(std::max(1.f, 0.8f * x), std::max(x + 2, 1.2f * x));
  const int power = static_cast<int>(std::min(drawn, static_cast<float>(TetrisCardScript::maxPower)));
  const int k = rng.Range(0, static_cast<int>(kinds.size()));
  const MinoType kind = kinds[static_cast<size_t>(k)];
  kinds.erase(kinds.begin() + k);
  const auto rotation = static_cast<MinoRotation>(rng.Range(0, 4));
  TetrisCardDataStruct card;
  card.minoType = kind;
  card.minoRotation = rotation;
  card.minoPower = power;
  card.minoCoolTimeRemained = 0;
  card.special = special;
  // The bonus is already part of minoPower through x, so the record carries none of its own.
  card.minoPowerUp = 0;
  card.positionHandSlot = nullptr;
  card.howManyOnInventory = 0;
  return card;
}

// ---- Drawing ----

void TetrisCardManager::DrawCardsUntilFullHand() {
  TotalManager& hub = *TotalManager::instance;
  const Vec2 from = deckCountTextViewer->position().xy();
  for (HandSlotScript* holder : handSlots) {
    // Launching does not fill the holder. It stays empty until its card is placed, so a second
    // call before that would send another fragment to it.
    if (!holder->isEmpty()) continue;
    CircularFlyingScript* frag = CircularFlyingScript::Launch(hub.drawCardFragmentOp, from, holder->node().position().xy());
    frag->fragEffectTarget = &holder->node();
    // Counts one fragment for each launch, so the stage can tell when draws are still in flight.
    hub.stageManager->cardDrawFragCounter += 1;
  }
}

void TetrisCardManager::DrawCardFromFragment(Node* slotObject) {
  const int index = random().Range(0, static_cast<int>(deckReadied.size()));
  DrawCardFromDeckReadiedToSlot(index, slotObject ? slotObject->GetBehaviour<HandSlotScript>() : nullptr);
}

void TetrisCardManager::DrawCardFromDeckReadiedToSlot(int index, HandSlotScript* slot) {
  if (!slot) return;
  // Refilling comes first, so the deck has at least one entry when the clamp and the read below
  // use it.
  if (deckReadied.empty()) MakeNewSevenDeck();
  // The caller picked the index from the size before a refill, so it may not suit the deck as it
  // is now.
  const int i = std::clamp(index, 0, static_cast<int>(deckReadied.size()) - 1);
  // A copy, so the record does not depend on the vector's storage while the slot is being filled.
  const TetrisCardDataStruct data = deckReadied[static_cast<size_t>(i)];
  PutTetrisCardOnSlot(data, slot);
  deckReadied.erase(deckReadied.begin() + i);
}

void TetrisCardManager::PutTetrisCardOnSlot(const TetrisCardDataStruct& data, HandSlotScript* slot) {
  // A card already in the slot is sent to cooling before the new one takes its place, so it is not
  // lost.
  if (slot->tetrisCardBelonged) slot->tetrisCardBelonged->PutThisInToDeckCooltimed();
  auto* card = op->MakeFromPool<TetrisCardScript>();
  PlaceCard(card, &slot->node(), 1);
  card->setTetrisCardState(CardState::onHandSlot);
  TetrisCardDataStruct placed = data;
  placed.positionHandSlot = slot;
  card->setCurrentCardData(placed);
}

// ---- End of turn ----

void TetrisCardManager::HandCardAllMoveToLeft() {
  // Holders freed on the way, in their old left-to-right order; fixed capacity, no allocation.
  std::array<HandSlotScript*, 16> freed{};
  size_t freedCount = 0;
  const size_t n = handStaticSlots.size();
  // Closes the gaps while keeping the cards' order. With holders A to E, where B and D are empty,
  // C moves to the second position and E to the third, giving A C E. The freed B and D then take
  // the last two positions, so the result is A C E B D.
  for (size_t p = 0; p < n; ++p) {
    HandSlotScript* holder = handStaticSlots[p]->belongedSlot;
    if (!holder || holder->isEmpty()) {
      if (holder && freedCount < freed.size()) freed[freedCount++] = holder;
      // An unset position marks a gap that a card further right can move into.
      handStaticSlots[p]->belongedSlot = nullptr;
      continue;
    }
    // Searches from the left, so the card lands in the leftmost gap. With no gap before it, it
    // stays where it is.
    for (size_t q = 0; q < p; ++q) {
      if (handStaticSlots[q]->belongedSlot) continue;
      handStaticSlots[q]->belongedSlot = holder;
      handStaticSlots[p]->belongedSlot = nullptr;
      break;
    }
  }
  // Empty holders go back behind the cards; without a position they would be out of reach of
  // CardInHand.
  size_t next = 0;
  for (size_t p = 0; p < n; ++p)
    if (!handStaticSlots[p]->belongedSlot && next < freedCount) handStaticSlots[p]->belongedSlot = freed[next++];
}

void TetrisCardManager::SeatHoldersInOrder() {
  // Puts holder i back at position i, undoing the shifts of HandCardAllMoveToLeft. The shorter
  // list sets the limit.
  for (size_t i = 0; i < handStaticSlots.size() && i < handSlots.size(); ++i) handStaticSlots[i]->belongedSlot = handSlots[i];
}

void TetrisCardManager::ReduceOneTurnToDeckCooltimed() {
  int finished = 0;
  for (size_t i = 0; i < deckCooltimed.size(); ++i) {
    // Counts of 2, 1, 3, 1 become 1, 0, 2, 0. The second entry is rotated to the front, then the
    // fourth goes in front of it, so both finished ones end up ahead of the rest.
    deckCooltimed[i].minoCoolTimeRemained -= 1;
    if (deckCooltimed[i].minoCoolTimeRemained > 0) continue;
    // To the front: the entries not yet visited keep their places, so each counts down once.
    std::rotate(deckCooltimed.begin(), deckCooltimed.begin() + static_cast<std::ptrdiff_t>(i),
                deckCooltimed.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    ++finished;
  }
  // The finished records are exactly the first ones in the list. The last to finish is moved
  // first, which matters little because draws pick an index at random.
  for (int k = 0; k < finished; ++k) {
    deckReadied.push_back(deckCooltimed.front());
    deckCooltimed.erase(deckCooltimed.begin());
  }
}

void TetrisCardManager::HandClear() {
  for (HandSlotScript* holder : handSlots)
    if (holder->tetrisCardBelonged) holder->tetrisCardBelonged->DisableThis();
}

// Leaves the cooling deck alone. The next draw finds no readied card and deals a new bag.
void TetrisCardManager::DeckClear() { deckReadied.clear(); }

// ---- Input ----

void TetrisCardManager::StartClickCard(TetrisCardScript* card) {
  TotalManager& hub = *TotalManager::instance;
  hub.tutoManager->ArrowDisolver();
  // Set before the cursor starts aiming, so the aiming state does not begin without a chosen card.
  currentSelectedCard = card;
  hub.concentrateHighlighter->MakeHighLight(&card->node());
  hub.concentrateHighlighter->MakeHighLight(hub.tokenManager->fullField);
  hub.cursorScript->setCursorState(CursorScript::CursorState::tetrisCardAiming);
}

void TetrisCardManager::OnDeckViewButtonClick() {
  StageManager& stage = *TotalManager::instance->stageManager;
  // Closing needs both the open panel and the deckView state. It only hides the panel; the shown
  // cards stay until the next opening returns them.
  if (deckPanel->activeSelf() && stage.interactiveState() == InteractiveState::deckView) {
    deckPanel->SetActive(false);
    stage.setInteractiveState(InteractiveState::interactable);
    return;
  }
  // In other states, such as the map or a running sequence, the press does nothing.
  if (deckPanel->activeSelf() || stage.interactiveState() != InteractiveState::interactable) return;
  // Has to come before filling, or the cards of the last opening would be shown along with the new
  // ones.
  ReturnDeckViewCards();
  FillDeckView(deckReadied, deckReadiedParent, CardState::onDeckReadied, deckStandbyCards);
  FillDeckView(deckCooltimed, deckCooltimedParent, CardState::onDeckCooltimed, deckCooltimeCards);
  if (deckReadiedEmptyMark) deckReadiedEmptyMark->SetActive(deckStandbyCards.empty());
  if (deckCooltimedEmptyMark) deckCooltimedEmptyMark->SetActive(deckCooltimeCards.empty());
  // Over the rest of the battle screen, whichever of its parts were built later.
  deckPanel->SetAsLastSibling();
  deckPanel->SetActive(true);
  // PlaceCard puts each card at the parent's origin, so the layout has to spread them out once
  // they are all in.
  deckReadiedParent->RebuildImmediate();
  deckCooltimedParent->RebuildImmediate();
  // Each opening starts from the top of the content: a drop added to wherever it was left would
  // push the content further out of view at every opening.
  deckScreenViewPanel->setLocalPosition(deckViewRest - Vec3(0, deckViewDrop, 0));
  stage.setInteractiveState(InteractiveState::deckView);
}

void TetrisCardManager::ReturnDeckViewCards() {
  // The cards are released before the lists are cleared, since the lists hold the pointers needed
  // to do it.
  for (TetrisCardScript* card : deckStandbyCards) card->DisableThis();
  for (TetrisCardScript* card : deckCooltimeCards) card->DisableThis();
  deckStandbyCards.clear();
  deckCooltimeCards.clear();
}

void TetrisCardManager::FillDeckView(const std::vector<TetrisCardDataStruct>& entries, Node* parent,
                                     CardState state, std::vector<TetrisCardScript*>& shown) {
  for (const TetrisCardDataStruct& entry : entries) {
    auto* card = op->MakeFromPool<TetrisCardScript>();
    PlaceCard(card, parent, deckViewScale);
    card->setTetrisCardState(state);
    TetrisCardDataStruct record = entry;
    // A card in the view belongs to no hand holder, whatever the deck record says.
    record.positionHandSlot = nullptr;
    card->setCurrentCardData(record);
    shown.push_back(card);
  }
}

void TetrisCardManager::PlaceCard(TetrisCardScript* card, Node* parent, float scale) {
  Node& n = card->node();
  n.SetParent(parent, false);
  // A pooled card may still have the position and scale of its last use, so both are set afresh
  // under the new parent.
  n.setLocalPosition({});
  n.setLocalScale({scale, scale});
  // The hub's press test reads the rectangle, not the scale: scale the rectangle too.
  n.setSizeDelta(TetrisCardScript::cardSize * scale);
}

void TetrisCardManager::OnDebugRefreshButtonClick() {
  // Goes through the normal draw, so cards already in these holders move to cooling, and a deck
  // that runs out midway is refilled.
  const size_t n = std::min<size_t>(debugRefillHolders, handSlots.size());
  for (size_t i = 0; i < n; ++i)
    DrawCardFromDeckReadiedToSlot(random().Range(0, static_cast<int>(deckReadied.size())), handSlots[i]);
}

// ---- Lookups ----

int TetrisCardManager::GetMinoAngle(MinoRotation rotation) {
  const int v = static_cast<int>(rotation);
  // Values 1, 2 and 3 give 90, 180 and 270 degrees; anything else counts as unrotated.
  return v >= 1 && v <= 3 ? v * 90 : 0;
}

CardSpecialDictStruct TetrisCardManager::FindCardSpecialDataFromDict(SpecialType type) const {
  return cardSpecialDict.Find(type);
}

SpecialType TetrisCardManager::GetRandomSpecialFromDict(int rank) {
  return cardSpecialDict.RandomByRank(rank, random());
}

// ---- Each frame ----

void TetrisCardManager::Awake() {
  // Has to be read before the panel first opens, because each opening places the content relative
  // to this position.
  if (deckScreenViewPanel) deckViewRest = deckScreenViewPanel->localPosition();
}

void TetrisCardManager::Update() {
  UpdateLeftestChaos();
  UpdateDeckCountChecker();
}

void TetrisCardManager::UpdateLeftestChaos() {
  chaosTimer += time().deltaTime;
  if (chaosTimer <= chaosTick) return;
  // Starts again from 0 and drops the surplus, so two passes are always more than chaosTick apart.
  // After the hand shifts, the mark can lag by about that long.
  chaosTimer = 0;
  for (size_t p = 0; p < handStaticSlots.size(); ++p)
    if (TetrisCardScript* card = CardInHand(p)) card->leftestChaosAlarm->SetActive(p == 0);
}

TetrisCardScript* TetrisCardManager::CardInHand(size_t position) const {
  // A position out of range, one without a holder and an empty holder all give null, so callers
  // need a single test.
  if (position >= handStaticSlots.size()) return nullptr;
  const HandSlotScript* holder = handStaticSlots[position]->belongedSlot;
  return holder ? holder->tetrisCardBelonged : nullptr;
}

void TetrisCardManager::UpdateDeckCountChecker() {
  const int ready = static_cast<int>(deckReadied.size());
  const int cooling = static_cast<int>(deckCooltimed.size());
  // The label is rewritten only when a count changes, not on each frame.
  if (ready == deckReadiedCount && cooling == deckCooltimedCount) return;
  deckReadiedCount = ready;
  deckCooltimedCount = cooling;
  char text[32];
  // With 5 ready and 2 cooling the text is "5 / 7": the second number is the total, not the
  // cooling count. Two ints of up to 11 characters and the separator fit in the 32 bytes.
  char* end = std::to_chars(text, text + 12, ready).ptr;
  *end++ = ' ';
  *end++ = '/';
  *end++ = ' ';
  end = std::to_chars(end, text + sizeof text, ready + cooling).ptr;
  deckCountTextViewer->label().setText({text, static_cast<size_t>(end - text)});
}

}  // namespace mino
