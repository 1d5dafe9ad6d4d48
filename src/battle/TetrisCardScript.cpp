/*
 * Draws one card element from its record and its state, and turns presses and hovering into
 * aiming, detail text and a target marker. Writing the record through setCurrentCardData limits
 * the power and redraws the whole element, while setting the state only switches parts on and off
 * and recolours the frame. The refresh itself reads the state, for the cooling count and the
 * holder claim, so the state should be in place before the record is written. A hand card pushed
 * out leaves a copy of its record on the manager's cooling list before the element frees its
 * holder and returns to the pool.
 */
#include "battle/TetrisCardScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/ConcentrateHighlighter.h"
#include "battle/CursorScript.h"
#include "battle/HandSlotScript.h"
#include "battle/MinoShape.h"
#include "battle/StageManager.h"
#include "battle/TetrisCardManager.h"
#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "core/Style.h"
#include "core/TotalManager.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "battle/InfoPanel.h"
#include "text/TranslateManager.h"

namespace mino {

using CardState = TetrisCardScript::TetrisCardState;

// ---- Properties ----

void TetrisCardScript::setTetrisCardState(TetrisCardState value) {
  tetrisCardStateInner = value;
  const bool inventory = value == CardState::onInventory;
  cooltimeViewerThings->SetActive(value == CardState::onDeckCooltimed);
  minoTypeImageViewer->SetActive(!inventory);
  cardPowerTextViewer->SetActive(!inventory);
  cardCountTextViewer->SetActive(inventory);
  cardPowerUpViewer->SetActive(inventory);
  // In the inventory no piece is shown: the special is what tells the cards apart.
  if (inventorySpecialViewer) {
    // One of the two icons shows at a time. An element wired without the large one skips this, so
    // its small icon stays as it is in every state.
    inventorySpecialViewer->SetActive(inventory);
    specialSpriteViewer->SetActive(!inventory);
  }
  // The frame's colour depends on the state just stored, and no new record need follow, so it is
  // recoloured here too.
  ShowFrameColour();
}

void TetrisCardScript::setCurrentCardData(const TetrisCardDataStruct& value) {
  currentCardDataInner = value;
  // A power of 0 is stored as 1 and one of 120 as 99; the other fields are taken as given.
  currentCardDataInner.minoPower = std::clamp(value.minoPower, minPower, maxPower);
  InitializeThisCard();
}

CardDetailFacts TetrisCardScript::detailFacts() const {
  // The marker's visibility is itself the answer to whether the card vanishes; an element without
  // a marker counts as staying.
  return {currentCardDataInner, tetrisCardStateInner == TetrisCardState::onHandSlot,
          leftestChaosAlarm && leftestChaosAlarm->activeSelf()};
}

void TetrisCardScript::setIsSkillTargetOverlapped(bool value) {
  if (value == isSkillTargetOverlappedInner) return;
  isSkillTargetOverlappedInner = value;
  isOverlappedAlarm->SetActive(value);
}

// ---- Refresh ----

void TetrisCardScript::InitializeThisCard() {
  const TetrisCardDataStruct& d = currentCardDataInner;
  // Any refresh takes the vanish marker down, and nothing in this class puts it up again.
  leftestChaosAlarm->SetActive(false);
  if (tetrisCardStateInner == CardState::onDeckCooltimed)
    cooltimeViewerText->label().setText(std::to_string(d.minoCoolTimeRemained));
  // The state test keeps deck view and inventory elements from claiming a holder that a copied
  // record may still name.
  if (d.positionHandSlot && tetrisCardStateInner == CardState::onHandSlot) d.positionHandSlot->tetrisCardBelonged = this;
  cardPowerTextViewer->label().setText(std::to_string(d.minoPower));
  cardPowerUpViewer->label().setText("+" + std::to_string(d.minoPowerUp));
  ShowMinoPicture();
  cardCountTextViewer->label().setText("x" + std::to_string(d.howManyOnInventory));
  const CardSpecialDictStruct* special =
      TotalManager::instance->tetrisCardManager->cardSpecialDict.FindPtr(d.special);
  // Assigned in both cases, so a reused element does not keep the icon of the card it showed
  // before.
  specialSpriteViewer->image().sprite = special ? special->specialSprite : std::string();
  if (inventorySpecialViewer) inventorySpecialViewer->image().sprite = specialSpriteViewer->image().sprite;
}

void TetrisCardScript::ShowMinoPicture() {
  // The piece is drawn from four squares, centred on its bounding box so that it stays centred
  // whichever way it is turned.
  const TetrisCardData::MinoType type = currentCardDataInner.minoType;
  const MinoShape::Cells cells = MinoShape::CellsOf(type);
  const Vec2 centre = MinoShape::CentreOf(type);
  const Color colour = look::pieceColors[static_cast<int>(type)];
  const auto& squares = minoTypeImageViewer->children();
  for (size_t i = 0; i < squares.size() && i < cells.size(); ++i) {
    Node& square = *squares[i];
    // At a pitch of 30, a cell one and a half columns from the centre lands 45 units from the
    // picture's middle.
    square.setLocalPosition((cells[i] - centre) * minoCellPitch);
    square.image().color = colour;
  }
  ShowFrameColour();
  // The parent is turned as a whole, so the cells above are laid out unrotated.
  minoTypeImageViewer->setRotation(static_cast<float>(TetrisCardManager::GetMinoAngle(currentCardDataInner.minoRotation)));
}

// A card in play wears its piece's colour; in the inventory, where no piece is shown, the gold.
void TetrisCardScript::ShowFrameColour() {
  const bool inventory = tetrisCardStateInner == CardState::onInventory;
  look::TintCardFrame(cardFrameViewer, inventory ? look::frameOutline
                                                 : look::pieceColors[static_cast<int>(currentCardDataInner.minoType)]);
}

// ---- Leaving ----

void TetrisCardScript::PutThisInToDeckCooltimed() {
  currentCardDataInner.minoCoolTimeRemained = currentCardDataInner.minoPower;
  TetrisCardDataStruct cooling = currentCardDataInner;
  // Only the copy loses its holder. The card's own record keeps it, because DisableThis needs it
  // to free that holder.
  cooling.positionHandSlot = nullptr;  // a cooling record sits in no holder
  TotalManager::instance->tetrisCardManager->deckCooltimed.push_back(cooling);
  DisableThis();
}

void TetrisCardScript::DisableThis() {
  TotalManager& hub = *TotalManager::instance;
  HandSlotScript* holder = currentCardDataInner.positionHandSlot;
  // The holder may already belong to another card, whose claim must survive this one leaving.
  if (holder && holder->tetrisCardBelonged == this) holder->tetrisCardBelonged = nullptr;
  TetrisCardDataStruct freed = currentCardDataInner;
  freed.positionHandSlot = nullptr;
  // The state can still be onHandSlot here, so a refresh with the holder left in the record would
  // claim it again right after it was freed.
  setCurrentCardData(freed);
  node().SetParent(&hub.tetrisCardManager->node(), true);
  if (tetrisCardStateInner == CardState::onHandSlot)
    hub.cardDisappearEffectOp->MakeObjectFromPool()->node().setPosition(node().position());
  op->DisableThisToPool();
}

// ---- Each frame ----

void TetrisCardScript::Awake() { op = node().GetBehaviour<ObjectPooledScript>(); }

void TetrisCardScript::Update() {
  UpdateSkillTargetMouseOff();
  UpdateOverlapAlarmFlash();
  UpdateChaosAlarmFlash();
  UpdatePointerDown();
  // Runs last, so a marker cleared by a button release at the start of the frame is lit again if a
  // card skill is still aimed here.
  OnPointerOverlapped();
}

void TetrisCardScript::UpdateSkillTargetMouseOff() {
  if (input().GetMouseButtonUp()) setIsSkillTargetOverlapped(false);
}

void TetrisCardScript::UpdateOverlapAlarmFlash() {
  if (!isOverlappedAlarm->activeSelf()) return;
  // The sine swings the opacity between 0 and 1; with flashes off it rests at 0.5, so the marker
  // is still seen.
  const float blink = TotalManager::instance->flashesOn() ? std::sin(15 * static_cast<float>(time().time)) : 0;
  isOverlappedAlarm->image().color.a = 0.5f + 0.5f * blink;
}

void TetrisCardScript::UpdateChaosAlarmFlash() {
  if (!leftestChaosAlarm->activeSelf()) return;
  const float blink = TotalManager::instance->flashesOn() ? std::sin(7 * static_cast<float>(time().time)) : 0;
  // Swings between 0 and 0.8, or rests at 0.4, and at less than half the pace of the target
  // marker.
  leftestChaosAlarm->image().color.a = 0.4f + 0.4f * blink;
}

void TetrisCardScript::UpdatePointerDown() {
  TotalManager& hub = *TotalManager::instance;
  if (!hub.CheckIsClicked(&node())) return;
  if (tetrisCardStateInner == CardState::onHandSlot) {
    // A press on a hand card at any other time is dropped here and does not fall through to the
    // highlight below.
    if (hub.stageManager->interactiveState() != InteractiveState::interactable) return;
    hub.tetrisCardManager->StartClickCard(this);
    hub.infoPanel->Show();
    hub.infoPanel->GetCardInfoFrom(this);
    return;
  }
  // Deck view and inventory cards cannot be aimed, so a press shows their details whatever the
  // interactive state.
  hub.concentrateHighlighter->MakeHighLight(&node());
  hub.infoPanel->Show();
  hub.infoPanel->GetCardInfoFromInventory(this);
}

void TetrisCardScript::OnPointerOverlapped() {
  const TotalManager& hub = *TotalManager::instance;
  const bool aimed = hub.cursorScript->skillAim == SkillDataClass::TargetType::tetrisCard;
  setIsSkillTargetOverlapped(aimed && hub.CheckIsOverlapped(&node()));
}

}  // namespace mino
