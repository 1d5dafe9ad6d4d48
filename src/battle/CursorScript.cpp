/*
 * Follows the pointer while a card is aimed, shows that card's piece over the field and spends the
 * card on release. Entering tetrisCardAiming shows the shape; from then on CursorMinoLayout
 * measures the fit every frame and reports it through setIsFitInFullfield. On release, Update
 * either runs UseCard or shows a hint, and then returns to idle, which forgets the selected card
 * and the shape. UseCard announces the covered slots and raises OnCursorClickUp. Card fragments
 * come back through CardHit, where damage, experience and the card's special are applied.
 */
#include "battle/CursorScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/ArtifactQuery.h"
#include "battle/CircularFlyingScript.h"
#include "battle/ConcentrateHighlighter.h"
#include "battle/CursorBlockSlotPoint.h"
#include "battle/CursorMinoLayout.h"
#include "battle/FieldSlotScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TokenManager.h"
#include "battle/TokenScript.h"
#include "core/GameEvent.h"
#include "core/ObjectPooler.h"
#include "core/SFXManager.h"
#include "core/TimeHair.h"
#include "core/TotalManager.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "fx/CharPortraitAnimController.h"
#include "fx/ImageGradualer.h"
#include "services/PlayServiceIds.h"
#include "services/PlayServiceManager.h"
#include "text/TextAlarmScript.h"
#include "text/TutorialManager.h"
#include "text/UpperAlertMesseage.h"

namespace mino {

using SpecialType = TetrisCardData::SpecialType;
using TokenType = TokenDataClass::TokenType;
using TokenClass = TokenDataClass::TokenClass;
using ArtifactCode = ArtifactDataClass::ArtifactCode;

namespace {
constexpr const char* kAimHint = "카드를 누른 상태로\n공격할 범위를 선택하세요.";
constexpr const char* kOutOfRangeHint = "공격이 범위를 벗어났습니다.";
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

void FloatText(std::string_view text, Vec2 at, Color colour) {
  TotalManager::instance->textAlarmOp->MakeFromPool<TextAlarmScript>()->InitializeTextAlarm(text, at, colour);
}

void ShowHint(std::string_view text) {
  TotalManager::instance->upperAlertManager->SetText(text);
}

}  // namespace

// ---- Properties ----

void CursorScript::setCursorState(CursorState value) {
  // Leaving the aiming state drops currentSelectedCard and currentCursorMinoLayout. UseCard and
  // CoveredSlots read both, so the card has to be spent before this is called with idle.
  cursorStateInner = value;
  TetrisCardManager& cards = *TotalManager::instance->tetrisCardManager;
  if (value == CursorState::tetrisCardAiming) {
    if (cards.currentSelectedCard) ShowSpecificMino(cards.currentSelectedCard->currentCardData());
    // The hold time is measured from here; Update adds to the timer in every state.
    clickTimer = 0;
    return;
  }
  UnshowMino();
  cards.currentSelectedCard = nullptr;
  currentCursorMinoLayout = nullptr;
}

// Called each frame by the shown shape, so the flag read on release is the latest one measured. It
// also tints the info panel and the piece's squares to match.
void CursorScript::setIsFitInFullfield(bool value) {
  isFitInFullfieldInner = value;
  const Color c = value ? fitColor : unfitColor;
  if (tetrisCardInfoBg) tetrisCardInfoBg->ColorGradualer(c, infoFadeSpeed);
  if (tetrisCardInfoSword) tetrisCardInfoSword->ColorGradualer(c, infoFadeSpeed);
  if (currentCursorMinoLayout) currentCursorMinoLayout->ColorChange(c.WithAlpha(squareAlpha));
}

// ---- Shapes ----

void CursorScript::ShowSpecificMino(const TetrisCardDataStruct& data) {
  // Goes through the whole list so that shapes left from an earlier card are switched off. If no
  // shape has this minoType, the info panel and currentCursorMinoLayout stay as they were.
  for (CursorMinoLayout* shape : minoIndicator) {
    if (shape->minoType != data.minoType) {
      shape->node().SetActive(false);
      continue;
    }
    currentCursorMinoLayout = shape;
    shape->node().SetActive(true);
    shape->node().setLocalPosition({});
    FitShapeToField(*shape);
    shape->node().setRotation(static_cast<float>(TetrisCardManager::GetMinoAngle(data.minoRotation)));
    tetrisCardInfoViewer->SetActive(true);
    PlaceInfoAboveField();
    tetrisCardInfoPowerText->label().setText(std::to_string(data.minoPower));
    const CardSpecialDictStruct* special =
        TotalManager::instance->tetrisCardManager->cardSpecialDict.FindPtr(data.special);
    tetrisCardSpriteViewer->image().sprite = special ? special->specialSprite : std::string();
  }
}

// Scales the shape so that neighbouring squares lie one field cell apart; SnapToCells relies on
// this when it aligns the whole piece by its first square. With a pitch of 100, a root scale of
// 0.01 and cells 1.5 wide, k is 1.5 / (100 * 0.01) = 1.5. A zero field size or root scale leaves
// the scale alone and avoids the division.
void CursorScript::FitShapeToField(CursorMinoLayout& shape) const {
  const TotalManager& hub = *TotalManager::instance;
  const float fieldSize = hub.tokenManager->fieldSize;
  const float unit = hub.interfaceRoot->lossyScale().x;
  if (fieldSize <= 0 || unit <= 0) return;
  const float k = fieldSize / (squarePitch * unit);
  shape.node().setLocalScale({k, k});
}

void CursorScript::UnshowMino() {
  for (CursorMinoLayout* shape : minoIndicator) shape->node().SetActive(false);
  tetrisCardInfoViewer->SetActive(false);
}

// ---- Each frame ----

void CursorScript::Awake() { UnshowMino(); }

void CursorScript::Start() {
  // Drawn over every screen, the focus highlight's lifted field and card included, whichever
  // builder made its layer later; but under the detail panel and the hint line, which speak
  // about the card in hand and must stay readable under any piece.
  node().SetAsLastSibling();
  if (const Node* info = node().parent() ? node().parent()->Find("infoLayer") : nullptr)
    node().SetSiblingIndex(info->siblingIndex());
}

void CursorScript::PlaceInfoAboveField() {
  const TokenManager* field = TotalManager::instance->tokenManager;
  if (field->fieldSize <= 0) return;
  // Above the field's top edge, over the piece's column: it hides no token, and the finger and
  // the hand's card titles are far below.
  const float s = field->fieldSize;
  // Keeps the panel one cell inside both side edges: on a field from -3 to 3 with cells of 1, x
  // stays within -2 and 2. The field must be at least two cells wide, since std::clamp needs its
  // lower bound not above the upper one.
  const float x = std::clamp(node().position().x, field->FullfieldMin.x + s, field->FullfieldMax.x - s);
  tetrisCardInfoViewer->setPosition({x, field->FullfieldMax.y + infoAboveField * s, 0});
}

void CursorScript::Update() {
  clickTimer += time().deltaTime;
  const Vec2 pointer = scene().camera.ScreenToWorld(input().mousePosition());
  node().setPosition({pointer.x, pointer.y, 0});
  if (cursorStateInner != CursorState::tetrisCardAiming) return;
  PlaceInfoAboveField();
  TotalManager& hub = *TotalManager::instance;
  if (hub.tutoManager->isTutoStage) ShowHint(kAimHint);
  if (!input().GetMouseButtonUp()) return;
  // Done on every release, whether or not the card is used, so the lifted elements go back and the
  // veil fades in both cases.
  hub.concentrateHighlighter->EndHighLightAll();
  // A press that was too short ends in the same branch as a piece off the field: the card is not
  // spent.
  if (isFitInFullfieldInner && TimerExceeds(clickTimer, minHoldSeconds)) {
    UseCard();
  } else {
    ShowHint(kOutOfRangeHint);
    hub.sfxManager->PlaySfx(outOfRangeSfx);
  }
  setCursorState(CursorState::idle);
}

// ---- Using the card ----

void CursorScript::UseCard() {
  TotalManager& hub = *TotalManager::instance;
  TetrisCardScript* card = hub.tetrisCardManager->currentSelectedCard;
  if (!card) return;
  // A copy, so the steps below do not depend on the card element.
  const TetrisCardDataStruct used = card->currentCardData();
  // At most one tutorial step is taken per card, and the second waits for a later card used with
  // more than 1 mana.
  if (tutoSwitch == 0) {
    hub.tutoManager->CheckTutorial(3);
    tutoSwitch = 1;
  } else if (tutoSwitch == 1 && hub.statusManager->mp() > 1) {
    hub.tutoManager->CheckTutorial(4);
    tutoSwitch = 2;
  }
  hub.tutoManager->ArrowDisolver();
  hub.stageManager->setInteractiveState(InteractiveState::cardEffectWaiting);
  hub.stageManager->usedCardType = used.special;
  cardHistory.push_back(used.special);
  // The size test keeps end() - 4 inside the list; the last four cards used must all be
  // elecStrike.
  if (cardHistory.size() > 3 &&
      std::all_of(cardHistory.end() - 4, cardHistory.end(), [](SpecialType s) { return s == SpecialType::elecStrike; }))
    PlayServiceManager::instance->UnlockAchievement(PlayServiceIds::achievement_10);
  if (used.minoPower > 65) PlayServiceManager::instance->UnlockAchievement(PlayServiceIds::achievement_17);
  hub.charAnimController->SetRandomAttackState();
  // Emptied before the events go out, so UnlockCardAchievements counts only what is recorded while
  // this card is being used.
  tokenHistory.clear();
  tokenClassHistory.clear();
  std::array<int, 4> covered{};
  // The event's slot span points into the local array covered, so a listener that needs the slots
  // after this call must copy them.
  scene().gameEvents.Raise(GameEvent::CardUsed{used.minoType, static_cast<int>(used.minoRotation), used.minoPower,
                                               used.special, CoveredSlots(covered)});
  OnCursorClickUp.Raise();
  UnlockCardAchievements();
  card->DisableThis();
}

// Finds the slots under the piece by comparing centres, in ascending slot order and at most four.
// With cells 2 wide and slot centres at 0 and 2, a square at 0.4 covers the first; one at exactly
// 1 covers neither, as the comparison is strict. The result is a view of `out` and is empty when
// the piece does not fit.
std::span<const int> CursorScript::CoveredSlots(std::array<int, 4>& out) const {
  const TotalManager& hub = *TotalManager::instance;
  size_t n = 0;
  if (!currentCursorMinoLayout || !isFitInFullfield()) return {};
  const float half = hub.tokenManager->fieldSize / 2;
  const auto& slots = hub.tokenManager->fieldSlots;
  for (size_t i = 0; i < slots.size() && n < out.size(); ++i) {
    const Vec2 c = slots[i]->node().position().xy();
    for (const CursorBlockSlotPoint* square : currentCursorMinoLayout->slotPointers) {
      const Vec2 p = square->centerPoint ? square->centerPoint->position().xy() : Vec2();
      if (square->centerPoint && std::abs(p.x - c.x) < half && std::abs(p.y - c.y) < half) {
        out[n++] = static_cast<int>(i);
        // One square is enough, so a slot is listed once even if two squares point at it.
        break;
      }
    }
  }
  return std::span<const int>(out.data(), n);
}

void CursorScript::UnlockCardAchievements() {
  // Two or more potions; the monster test below needs at least four.
  if (std::count(tokenHistory.begin(), tokenHistory.end(), TokenType::potion) > 1)
    PlayServiceManager::instance->UnlockAchievement(PlayServiceIds::achievement_14);
  if (std::count(tokenClassHistory.begin(), tokenClassHistory.end(), TokenClass::monster) > 3)
    PlayServiceManager::instance->UnlockAchievement(PlayServiceIds::achievement_15);
}

// ---- The card hit ----

void CursorScript::CardHit(CircularFlyingScript& fragment) {
  // Runs from the fragment's landing, which has already cleared its in-flight mark. The player's
  // side of the hit, such as experience, protect and heal, applies even when the target is gone.
  TotalManager& hub = *TotalManager::instance;
  StatusManager& status = *hub.statusManager;
  const SpecialType s = fragment.cardData.special;
  const Vec2 at = fragment.node().position().xy();
  int d = fragment.fragEffectAmount;
  if (s == SpecialType::smash) {
    const bool brute = hub.artifactQuery->ReturnIsSpecificArtiExist(ArtifactCode::bruteRage);
    // The doubling comes before the shown number, the experience and the damage, so all three use
    // the same d.
    if (random().value() < (brute ? 0.66f : 0.33f)) d *= 2;
  }
  FloatText(std::to_string(d), at, kWhite);
  // A target that left the field (or whose element now carries another token) is not touched;
  // its power as last seen still counts for the experience.
  TokenScript* live = fragment.liveTargetToken();
  // Experience is capped by the target's power: a hit of 5 on power 3 gives 3. It must be taken
  // before ChangePower, because targetLastPower reads the live token's current power.
  status.HarvestExp(static_cast<float>(std::min(fragment.targetLastPower(), d)));
  // Stays -1 when the target is gone, so doubleMana still sends its mana fragment in that case.
  int r = -1;
  if (live) {
    // The shield is taken off before the damage, so this same hit already meets the token without
    // it.
    if (s == SpecialType::guardCrash) live->setIsHavingShield(false);
    r = live->ChangePower(false, -d);
  }
  if (r <= 0 && s == SpecialType::doubleMana)
    CircularFlyingScript::Launch(hub.manaFragmentOp, at, status.mpTextViewer->position().xy());
  switch (s) {
    case SpecialType::fireStrike:
      if (live) live->ChangeBadStatus(TokenDataClass::BadState::fire);
      break;
    case SpecialType::iceStrike:
      if (live) live->ChangeBadStatus(TokenDataClass::BadState::ice);
      break;
    case SpecialType::elecStrike:
      if (live) live->ChangeBadStatus(TokenDataClass::BadState::elec);
      break;
    case SpecialType::knockBack:
      if (live) {
        live->ChangeTurnRemained(false, 1);
        if (hub.artifactQuery->ReturnIsSpecificArtiExist(ArtifactCode::shieldCharge)) live->ChangeTurnRemained(false, 1);
      }
      break;
    case SpecialType::protect:
      status.setAp(status.ap() + 1);
      break;
    case SpecialType::heal:
      FloatText("+1", status.hpHeart->position().xy(), kGreen);
      status.TakeHeal(1);
      break;
    default:
      break;
  }
  // Must be reached on every path: OnReturnedToPool skips landed fragments, so nothing there would
  // lower this counter later. Land lowers allFragCounter itself after this returns.
  hub.stageManager->cardEffectFragCounter -= 1;
}

}  // namespace mino
