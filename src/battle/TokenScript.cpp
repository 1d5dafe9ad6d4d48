/*
 * Runs one token of the battle field: its record, the display of that record, its turns and its
 * answer to an aimed card. InitializeFromRawDict fills the record on placement; ChangePower,
 * ChangeTurnRemained and ChangeBadStatus edit it and redraw through InitializeThisToken.
 * TakeOneTurn ticks the bad status, then the count, and a monster whose count runs out acts. Death
 * and expiry both end in DisableThis, which frees the slot and hands the element back to the pool.
 * Each frame Update works out whether the aimed piece covers the token, and the cursor's release
 * acts on that flag.
 */
#include "battle/TokenScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "battle/ArtifactQuery.h"
#include "battle/CircularFlyingScript.h"
#include "battle/CursorBlockSlotPoint.h"
#include "battle/CursorMinoLayout.h"
#include "battle/CursorScript.h"
#include "battle/FieldSlotScript.h"
#include "battle/ScoringViewerScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "battle/TokenManager.h"
#include "battle/TokenOuterTurnColorScript.h"
#include "core/GameEvent.h"
#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "fx/ImageGradualer.h"
#include "text/TextAlarmScript.h"
#include "battle/InfoPanel.h"
#include "text/TranslateManager.h"

namespace mino {

using TokenType = TokenDataClass::TokenType;
using TokenClass = TokenDataClass::TokenClass;
using BadState = TokenDataClass::BadState;
using ArtifactCode = ArtifactDataClass::ArtifactCode;

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kCyan{0, 1, 1, 1};
constexpr Color kYellow{1, 0.92f, 0.016f, 1};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kPreviewOrange{1, 0.35f, 0, 1};
constexpr float kSkullSpeed = 5;
constexpr float kVibrate = 0.0125f;  // world units: a shake of up to 2.4 interface units

// A small number as text without touching the heap.
struct NumberText {
  char buf[16];
  // Points into buf, so it is valid while this object lives. A temporary passed straight into a
  // call lasts until that call has returned.
  std::string_view view;
  explicit NumberText(int value, const char* prefix = "") {
    char* p = buf;
    while (*prefix && p < buf + 4) *p++ = *prefix++;
    // At most 4 prefix characters plus the 11 of the longest int make 15, so the number fits in
    // the 16 bytes.
    p = std::to_chars(p, buf + sizeof buf, value).ptr;
    view = std::string_view(buf, static_cast<size_t>(p - buf));
  }
};

TotalManager& Hub() { return *TotalManager::instance; }

// A missing node gives the origin, so callers can pass optional interface nodes unchecked.
Vec2 PositionOf(const Node* n) { return n ? n->position().xy() : Vec2{}; }

}  // namespace

// ---- lifecycle ---------------------------------------------------------------------------

void TokenScript::Awake() {
  op = node().GetBehaviour<ObjectPooledScript>();
  // Every hand-out from the pool is a new placement: holders of an old pointer can tell.
  if (op) op->OnThisInitialized.Subscribe([this] { ++placementSerialInner; });
}

void TokenScript::OnEnable() {
  cursorSubscription = Hub().cursorScript->OnCursorClickUp.Subscribe([this] { OnCursorOverlapClickUp(); });
}

void TokenScript::OnDisable() {
  // An id of 0 stands for no subscription. The handler captures this token, so a pooled element
  // must drop it while it is disabled.
  if (cursorSubscription != 0) Hub().cursorScript->OnCursorClickUp.Unsubscribe(cursorSubscription);
  cursorSubscription = 0;
}

// Both halves matter: DisableThis clears the slot before the element goes back to the pool, and
// from that moment the token counts as gone.
bool TokenScript::isOnField() const { return node().activeSelf() && currentTokenDataInner.positionSlot; }

// Read from the effect that InitializeFromRawDict switches on or off, not from the token's kind.
bool TokenScript::isBoss() const { return bossEffect && bossEffect->activeSelf(); }

// ---- record and display ------------------------------------------------------------------

int TokenScript::StartTurn() const {
  const TokenManager* tm = Hub().tokenManager;
  const TokenDictStruct* row = tm->FindTokenRawPtr(currentTokenDataInner.tokenType);
  const int base = row ? row->baseTurn : 0;
  // Against ellie each count starts one lower: a base of 3 gives 2.
  return tm->currentOpponent() == VsCharacter::ellie ? base - 1 : base;
}

void TokenScript::InitializeFromRawDict(TokenType kind, int level, FieldSlotScript* slot) {
  const TokenManager* tm = Hub().tokenManager;
  const TokenDictStruct* found = tm->FindTokenRawPtr(kind);
  const TokenDictStruct zero{};
  // A kind without a catalogue row is set up from a zeroed one, which still ends with power 1
  // because of the lower bound below.
  const TokenDictStruct& row = found ? *found : zero;
  currentClass = row.tokenClass;
  const auto maskIndex = static_cast<size_t>(currentClass);
  if (maskIndex < tm->maskList.size())
    for (Image* mask : classMasks) *mask = tm->maskList[maskIndex];
  if (tokenSpriteImageViewer) tokenSpriteImageViewer->sprite = row.tokenSprite;

  currentTokenDataInner.tokenType = kind;
  // The product in 32-bit float, its fraction dropped before the max.
  const float power = std::min(row.powerMultiplier * static_cast<float>(level), static_cast<float>(maxPower));
  // A multiplier of 1.5 at level 3 gives 4.5 and so power 4; 0.5 at level 1 gives 0, raised to 1.
  currentTokenDataInner.tokenPower = std::max(1, static_cast<int>(power));
  currentTokenDataInner.positionSlot = slot;
  currentTokenDataInner.remainedTurn = StartTurn();
  currentTokenDataInner.tokenBadStatus = BadState::empty;
  // A reused element may still carry the aiming looks of its last placement.
  isCursorOverlappedInner = false;
  isSkillTargetOverlappedInner = false;
  // The two flags were written directly, past their setters, so the alarm has to be brought in
  // line by hand.
  RefreshOverlapAlarm();
  if (skullAlarm) skullAlarm->GradualDisable(kSkullSpeed);
  // Needs the finished record: this call draws it and makes the slot point back to this token.
  InitializeThisToken();
  setIsHavingShield(kind == TokenType::golem);
  if (bossEffect) bossEffect->SetActive(IsBoss(kind));
}

// Replaces the whole record and redraws it. Class, sprite and shield stay as they were, and a
// power of 0 or less does not kill here.
void TokenScript::setCurrentTokenData(const TokenDataStruct& data) {
  currentTokenDataInner = data;
  InitializeThisToken();
}

// Touches the label alone, not the record. The aiming previews rely on this: InitializeThisToken
// later brings the true power back in white.
void TokenScript::SetPowerLabel(int value, Color color) {
  if (!tokenPowerTextViewer) return;
  tokenPowerTextViewer->setText(NumberText(value).view);
  tokenPowerTextViewer->color = color;
}

// Redraws everything that depends on the record and can be repeated freely. It also claims the
// slot, so a token that is leaving must clear positionSlot before calling it.
void TokenScript::InitializeThisToken() {
  const TokenDataStruct& d = currentTokenDataInner;
  if (tokenTurnRemainedColorViewer) {
    const int colors = static_cast<int>(Hub().tokenManager->tokenTurnRemainedColorList.size());
    // The ring gets at least 1, so a count of 0 still shows the first colour while the text shows
    // 0. The inner max keeps the clamp's bounds in order when the colour list is empty.
    tokenTurnRemainedColorViewer->setTurnRemained(std::clamp(d.remainedTurn, 1, std::max(1, colors)));
  }
  if (tokenTurnRemainedTextViewer) tokenTurnRemainedTextViewer->setText(NumberText(std::max(0, d.remainedTurn)).view);
  if (d.positionSlot) d.positionSlot->tokenBelonged = this;
  SetPowerLabel(d.tokenPower, kWhite);
  // The number is the icon's index in badStatusIconList; -1 matches none, so all icons go dark.
  const int shown = d.tokenBadStatus == BadState::fire ? 0
                    : d.tokenBadStatus == BadState::ice ? 1
                    : d.tokenBadStatus == BadState::elec ? 2
                                                         : -1;
  for (size_t i = 0; i < badStatusIconList.size(); ++i) badStatusIconList[i]->SetActive(static_cast<int>(i) == shown);
}

void TokenScript::setIsHavingShield(bool value) {
  isHavingShieldInner = value;
  if (shieldSprite) shieldSprite->SetActive(value);
}

TokenDetailFacts TokenScript::detailFacts() const { return {currentTokenDataInner, currentClass, isHavingShieldInner}; }

// ---- looks and texts ---------------------------------------------------------------------

void TokenScript::Flash(ObjectPooler* pool, Vec3 at) const {
  // A null pool simply means no effect is shown.
  if (pool) pool->MakeObjectFromPool()->node().setPosition(at);
}

void TokenScript::HarmfulFlash() const { Flash(Hub().harmfulEffectOp, node().position()); }

void TokenScript::FloatText(std::string_view text, Vec3 at, Color color) const {
  if (auto* alarm = Hub().textAlarmOp->MakeFromPool<TextAlarmScript>())
    alarm->InitializeTextAlarm(text, at.xy(), color);
}

// ---- changes -----------------------------------------------------------------------------

int TokenScript::ChangePower(bool isAbsloute, int value) {
  // A token off the field reports -1, which TickStatus reads as dead, just like a power of 0.
  if (!isOnField()) return -1;
  int power;
  if (isAbsloute) {
    power = value;
  } else {
    // The shield takes one loss of any size and is then gone: power 5 hit by -3 stays 5, and the
    // next -3 leaves 2. Gains and absolute values pass it by.
    if (value < 0 && isHavingShield()) {
      setIsHavingShield(false);
      FloatText("방어함!", node().position(), kYellow);
      value = 0;
    }
    power = currentTokenDataInner.tokenPower + value;
  }
  currentTokenDataInner.tokenPower = power;
  InitializeThisToken();
  // The record already holds the new power here, and Die may clear the slot and return the element
  // to the pool.
  if (power <= 0) Die();
  return power;
}

// Reports the death, pays out for a monster, then leaves the field. DisableThis comes last because
// the event needs the slot and the fragment starts at the token's position.
void TokenScript::Die() {
  TotalManager& hub = Hub();
  scene().gameEvents.Raise(GameEvent::TokenKilled{currentTokenDataInner.tokenType,
                                                  hub.tokenManager->SlotIndexOf(currentTokenDataInner.positionSlot)});
  if (currentClass == TokenClass::monster) {
    hub.scoringManager->multiKillCount += 1;
    CircularFlyingScript::Launch(hub.manaFragmentOp, node().position().xy(), PositionOf(hub.statusManager->mpTextViewer));
    if (currentTokenDataInner.tokenBadStatus == BadState::ice)
      hub.artifactQuery->ReturnIsSpecificArtiExist(ArtifactCode::frostElemental);
    // Raised while the token still holds its slot, so listeners run before it is removed.
    hub.tokenManager->onEnemyKill.Raise();
  }
  DisableThis();
}

// Sets or shifts the count and lets the token act when it falls below 1. The count restarts before
// the action: with a start of 3, a step from 1 to 0 stores 3, acts and returns 3, not 0.
int TokenScript::ChangeTurnRemained(bool isAbsloute, int value) {
  const int power = currentTokenDataInner.tokenPower;
  currentTokenDataInner.remainedTurn = isAbsloute ? value : currentTokenDataInner.remainedTurn + value;
  InitializeThisToken();
  if (currentTokenDataInner.remainedTurn >= 1) return currentTokenDataInner.remainedTurn;
  currentTokenDataInner.remainedTurn = StartTurn();
  InitializeThisToken();
  // A token that already left the field restarts its count but never acts.
  if (!isOnField()) return currentTokenDataInner.remainedTurn;
  // For items and objects the count is a lifetime: when it runs out they leave instead of acting.
  if (currentClass != TokenClass::monster) {
    DisableThis();
    return currentTokenDataInner.remainedTurn;
  }
  ActWhenCountRunsOut(power);
  return currentTokenDataInner.remainedTurn;
}

void TokenScript::ChangeBadStatus(BadState state) {
  currentTokenDataInner.tokenBadStatus = state;
  InitializeThisToken();
  // A ghost takes the status and loses it at once, with a text to say so. Setting empty skips
  // this, so clearing a status shows no text.
  if (state != BadState::empty && currentTokenDataInner.tokenType == TokenType::ghost &&
      currentTokenDataInner.tokenPower >= 1) {
    currentTokenDataInner.tokenBadStatus = BadState::empty;
    InitializeThisToken();
    FloatText("상태이상면역", node().position(), kGrey);
  }
}

void TokenScript::DisableThis() {
  // Leaving twice would count a kill twice and return the element twice.
  if (!isOnField()) return;
  TotalManager& hub = Hub();
  // Counts each monster that leaves, however it goes, whereas multiKillCount in Die counts deaths.
  if (currentClass == TokenClass::monster) hub.stageManager->enemyKillCount += 1;
  // The boss leaving the field by any way is its defeat: a boss removed without dying (an
  // artifact or a skill) would otherwise leave a last-boss battle that can never be won.
  if (hub.tokenManager->currentBoss == this) hub.tokenManager->isBossDefeated = true;
  // The slot is emptied only if it still points here, so a token that has since claimed it is not
  // wiped out.
  if (FieldSlotScript* slot = currentTokenDataInner.positionSlot; slot->tokenBelonged == this) slot->tokenBelonged = nullptr;
  // Must come before the redraw, which would otherwise claim the slot again for this token.
  currentTokenDataInner.positionSlot = nullptr;
  InitializeThisToken();
  Flash(hub.tokenDisappearEffectOp, node().position());
  // Last, because from here on the pool may hand the element out for a new placement.
  if (op) op->DisableThisToPool();
}

// ---- the turn ----------------------------------------------------------------------------

void TokenScript::TakeOneTurn() {
  // The status ticks before the count, so a token that burns to death on its last turn does not
  // strike.
  if (!TickStatus()) return;  // burnt to death: no count-down, no strike
  if (currentTokenDataInner.tokenType == TokenType::slime) SlimeStrip();
  ChangeTurnRemained(false, -1);
}

// Applies one turn of the bad status and returns false when the token did not survive it.
bool TokenScript::TickStatus() {
  TotalManager& hub = Hub();
  switch (currentTokenDataInner.tokenBadStatus) {
    case BadState::fire: {
      Flash(hub.fireEffectOp, node().position());
      const int d = hub.artifactQuery->ReturnIsSpecificArtiExist(ArtifactCode::amberElemental) ? 3 : 1;
      FloatText(NumberText(d).view, node().position(), kWhite);
      // With the artifact a power of 3 drops to 0 and the turn ends. A shield turns the loss into
      // 0, so the token lives on and still counts down.
      return ChangePower(false, -d) > 0;
    }
    case BadState::ice:
      Flash(hub.iceEffectOp, node().position());
      hub.statusManager->setAp(hub.statusManager->ap() + 1);
      return true;
    case BadState::elec: {
      const float v = random().value();
      const float chance = hub.artifactQuery->ReturnIsSpecificArtiExist(ArtifactCode::sparkElemental) ? 0.75f : 0.5f;
      if (v < chance) {
        Flash(hub.elecEffectOp, node().position());
        // A count of 2 goes to 3 here and back to 2 in TakeOneTurn.
        ChangeTurnRemained(false, 1);  // with the count-down after it, the count stands still
      }
      return true;
    }
    case BadState::empty: break;
  }
  return true;
}

// Runs on each of the slime's turns, not just when its count runs out. The flash shows even when
// there is no ap to take.
void TokenScript::SlimeStrip() {
  StatusManager* status = Hub().statusManager;
  HarmfulFlash();
  if (status->ap() <= 0) return;
  Flash(Hub().harmfulEffectOp, status->apShield ? status->apShield->position() : Vec3{});
  status->setAp(status->ap() - 1);
  FloatText("-1", status->apShield ? status->apShield->position() : Vec3{}, kGrey);
}

// Sends a fragment towards the hp text and loads it with the amount and the striker's kind. The
// kind is copied, so the fragment does not need this token to stay on the field.
void TokenScript::Strike(int amount) {
  TotalManager& hub = Hub();
  CircularFlyingScript* frag =
      CircularFlyingScript::Launch(hub.tokenAttackFragmentOp, node().position().xy(), PositionOf(hub.statusManager->hpTextViewer));
  frag->fragEffectAmount = amount;
  frag->struckByToken = true;
  frag->striker = currentTokenDataInner.tokenType;
}

// Only monsters get here, since ChangeTurnRemained removes the other classes first. The power is
// the one read at the start of that call.
void TokenScript::ActWhenCountRunsOut(int power) {
  switch (currentTokenDataInner.tokenType) {
    case TokenType::skeleton:
    case TokenType::slime:
    case TokenType::beast:
    case TokenType::ghost:
      Strike(power);
      HarmfulFlash();
      break;
    case TokenType::golem:
      HarmfulFlash();
      // Raised again at each action, so a shield broken since the last one is restored.
      setIsHavingShield(true);
      Strike(power);
      HarmfulFlash();
      break;
    case TokenType::necromancer:
      HarmfulFlash();
      NecromancerDrain();
      Strike(power);
      HarmfulFlash();
      break;
    case TokenType::boss_alice:
      HarmfulFlash();
      Hub().tokenManager->MakeSimpleTrap();
      Hub().tokenManager->MakeSimpleTrap();
      break;
    case TokenType::boss_betty: BossBettyAct(); break;
    case TokenType::boss_carrol: BossCarrolAct(); break;
    case TokenType::boss_dorothy: BossDorothyAct(); break;
    case TokenType::boss_ellie: BossEllieAct(); break;
    case TokenType::potion:
    case TokenType::trap: break;  // they vanish before acting
  }
}

void TokenScript::NecromancerDrain() {
  StatusManager* status = Hub().statusManager;
  // Without mp nothing is drained, but the caller's strike still follows.
  if (status->mp() < 1) return;
  const Vec3 gem = status->mpGem ? status->mpGem->position() : Vec3{};
  Flash(Hub().harmfulEffectOp, gem);
  status->setMp(status->mp() - 3);
  FloatText("-3", gem, kCyan);
}

void TokenScript::BossBettyAct() {
  // Her own copy of the monsters: healing kills nobody, but the list must not change under her.
  for (TokenScript* monster : Hub().tokenManager->ReturnAllMonsterToken()) {
    monster->HarmfulFlash();
    // Bosses count as monsters, so she strengthens herself as well. A gain does not use up a
    // shield.
    monster->ChangePower(false, 2);
  }
}

void TokenScript::BossCarrolAct() {
  HarmfulFlash();
  for (TokenScript* trap : Hub().tokenManager->ReturnAllTrapToken()) {
    trap->HarmfulFlash();
    // Adding a trap's own power doubles it: 4 becomes 8, and 16 the next time.
    trap->ChangePower(false, trap->currentTokenDataInner.tokenPower);
  }
}

void TokenScript::BossDorothyAct() {
  HarmfulFlash();
  const StatusManager* status = Hub().statusManager;
  if (status->hp() != status->maxHp()) return;
  // A fixed amount that ignores her own power, sent only while hp is exactly at its maximum.
  Strike(99);
  HarmfulFlash();
}

void TokenScript::BossEllieAct() {
  StatusManager* status = Hub().statusManager;
  HarmfulFlash();
  Flash(Hub().harmfulEffectOp, status->hpHeart ? status->hpHeart->position() : Vec3{});
  // Lowers the bonus to the maximum, not hp itself; each action takes another 2.
  status->setMaxHpAdder(status->maxHpAdder() - 2);
  status->setLv(status->lv());
  FloatText("최대체력-", node().position(), kRed);
}

// ---- the card's release ------------------------------------------------------------------

void TokenScript::OnCursorOverlapClickUp() {
  // Every enabled token hears the release, and the flag from the last Update picks out those under
  // the piece.
  if (!isCursorOverlapped()) return;
  TotalManager& hub = Hub();
  CursorScript* cursor = hub.cursorScript;
  StageManager* stage = hub.stageManager;
  // A live reference, not a copy: after ChangePower its power reads as the new value.
  const TokenDataStruct& d = currentTokenDataInner;
  // Recorded before the branches, so a trap that a dexternity card steps over is in the history
  // too.
  cursor->tokenHistory.push_back(d.tokenType);
  cursor->tokenClassHistory.push_back(currentClass);
  const Vec2 here = node().position().xy();

  if (currentClass == TokenClass::monster) {
    const TetrisCardScript* card = hub.tetrisCardManager->currentSelectedCard;
    if (!card) return;
    CircularFlyingScript* frag = CircularFlyingScript::Launch(hub.cardAttackFragmentOp, card->node().position().xy(), here);
    frag->cardData = card->currentCardData();
    // The monster's power is left alone here; the fragment carries the card's data, its power and
    // the target.
    frag->fragEffectAmount = card->currentCardData().minoPower;
    frag->fragEffectTarget = &node();
    // One more fragment for each covered monster, so a piece over three monsters adds 3.
    stage->cardEffectFragCounter += 1;
  } else if (currentClass == TokenClass::item && d.tokenType == TokenType::potion) {
    CircularFlyingScript* frag =
        CircularFlyingScript::Launch(hub.healFragOp, here, PositionOf(hub.statusManager->hpTextViewer));
    int amount = d.tokenPower;
    if (stage->usedCardType == TetrisCardData::SpecialType::divine) {
      const float f = hub.artifactQuery->ReturnIsSpecificArtiExist(ArtifactCode::machete) ? 1.0f : 0.35f;
      // The bonus is rounded up: a potion of 10 gives 10 + 4 = 14, or 20 with the artifact.
      amount += static_cast<int>(std::ceil(f * static_cast<float>(d.tokenPower)));
    }
    frag->fragEffectAmount = amount;
    // Comes after the amount was read, because it sets the power behind d to 0. The text below
    // uses the saved position, as the element may already be back in the pool.
    ChangePower(true, 0);  // used up: leaves the field
    FloatText(TranslateManager::GetMiscWord(TranslateManager::MiscWord::potion), Vec3(here), kGreen);
    hub.artifactQuery->ReturnIsSpecificArtiExist(ArtifactCode::libra);
  } else if (currentClass == TokenClass::obj && d.tokenType == TokenType::trap &&
             stage->usedCardType != TetrisCardData::SpecialType::dexternity) {
    // Unlike the potion, the trap is not used up by this branch.
    hub.tokenManager->trapCounter += 1;
    Strike(d.tokenPower);
    HarmfulFlash();
    FloatText(TranslateManager::GetMiscWord(TranslateManager::MiscWord::trap), Vec3(here), kRed);
    hub.artifactQuery->ReturnIsSpecificArtiExist(ArtifactCode::web);
  }
}

// ---- aiming preview ----------------------------------------------------------------------

bool TokenScript::IsCoveredByAimedPiece() {
  TotalManager& hub = Hub();
  const CursorScript* cursor = hub.cursorScript;
  const CursorMinoLayout* layout = cursor->currentCursorMinoLayout;
  // A piece that does not fit in the field covers no token, so nothing is previewed or hit.
  if (!layout || !cursor->isFitInFullfield()) return false;
  const float half = hub.tokenManager->fieldSize / 2;
  const Vec2 c = (centerPoint ? centerPoint : &node())->position().xy();
  // A box one slot wide around the token's centre: with fieldSize 2 and a centre of (5, 3) it runs
  // from (4, 2) to (6, 4). One square's centre inside it is enough.
  posMin = c - Vec2(half, half);
  posMax = c + Vec2(half, half);
  for (const CursorBlockSlotPoint* square : layout->slotPointers)
    if (square->centerPoint && hub.CheckVector2InsidePos(square->centerPoint->position().xy(), posMin, posMax))
      return true;
  return false;
}

void TokenScript::RefreshOverlapAlarm() {
  // Two aims share one alarm, so it stays lit until both flags are off.
  if (isOverlappedAlarm) isOverlappedAlarm->SetActive(isCursorOverlappedInner || isSkillTargetOverlappedInner);
}

void TokenScript::setIsCursorOverlapped(bool value) {
  // Update calls this every frame; stopping on an unchanged value means the preview is drawn once
  // on entry and undone once on exit.
  if (value == isCursorOverlappedInner) return;
  isCursorOverlappedInner = value;
  RefreshOverlapAlarm();
  if (value && currentClass == TokenClass::monster) {
    ShowPreview();
  } else if (value && currentTokenDataInner.tokenType == TokenType::trap) {
    ShowTrapCost();
  } else {
    // Reached when the piece moves away, to restore the white label, and also when it covers an
    // item, which has no preview.
    InitializeThisToken();
    if (skullAlarm) skullAlarm->GradualDisable(kSkullSpeed);
  }
}

void TokenScript::ShowPreview() {
  const TetrisCardScript* card = Hub().tetrisCardManager->currentSelectedCard;
  const int cardPower = card ? card->currentCardData().minoPower : 0;
  const int power = currentTokenDataInner.tokenPower;
  // Shields and specials are not foreseen: the plain difference, negative when it kills.
  SetPowerLabel(power - cardPower, kPreviewOrange);
  // Power 5 against a card of 7 shows -2 and the skull; against a card of 3 it shows 2 and no
  // skull. With no card selected the label keeps the plain power.
  if (cardPower >= power && skullAlarm) skullAlarm->GradualEnable(1, kSkullSpeed);
}

void TokenScript::ShowTrapCost() {
  const TetrisCardScript* card = Hub().tetrisCardManager->currentSelectedCard;
  // A nimble card steps over traps: nothing to warn about.
  if (card && card->currentCardData().special == TetrisCardData::SpecialType::dexternity) return;
  // Shown as the loss to expect: a trap of 4 reads -4.
  SetPowerLabel(-currentTokenDataInner.tokenPower, kRed);
}

void TokenScript::setIsSkillTargetOverlapped(bool value) {
  if (value == isSkillTargetOverlappedInner) return;
  isSkillTargetOverlappedInner = value;
  RefreshOverlapAlarm();
}

// ---- per frame ---------------------------------------------------------------------------

void TokenScript::Update() {
  // On the frame of a button release the skill mark is cleared here, then worked out afresh by
  // OnPointerOverlappecd, which has the last word.
  UpdateSkillTargetMouseOff();
  UpdateCheckIsOverlapped();
  UpdateOverlapAlarmFlash();
  UpdatePointerDown();
  OnPointerOverlappecd();
  UpdateVibrate();
  UpdateShieldFlicker();
}

void TokenScript::UpdateSkillTargetMouseOff() {
  if (input().GetMouseButtonUp()) setIsSkillTargetOverlapped(false);
}

void TokenScript::UpdateCheckIsOverlapped() { setIsCursorOverlapped(IsCoveredByAimedPiece()); }

void TokenScript::UpdateOverlapAlarmFlash() {
  if (!isOverlappedAlarm || !isOverlappedAlarm->activeSelf()) return;
  const float blink = Hub().flashesOn() ? std::sin(15 * static_cast<float>(time().time)) : 0;
  // The opacity swings between 0 and 1, or rests at 0.5 when flashes are turned off.
  isOverlappedAlarm->image().color.a = 0.5f + 0.5f * blink;
}

void TokenScript::UpdatePointerDown() {
  TotalManager& hub = Hub();
  if (hub.stageManager->interactiveState() != InteractiveState::interactable) return;
  if (!hub.CheckIsClicked(&node())) return;
  hub.infoPanel->Show();
  hub.infoPanel->GetTokenInfoFrom(this);
}

void TokenScript::OnPointerOverlappecd() {
  const TotalManager& hub = Hub();
  const bool aimed = hub.cursorScript->skillAim == SkillDataClass::TargetType::token;
  // Both conditions are tested every frame, so the mark goes out when the skill aim ends even if
  // the pointer stays on the token.
  setIsSkillTargetOverlapped(aimed && hub.CheckIsOverlapped(&node()));
}

void TokenScript::UpdateVibrate() {
  if (!VibrateObj) return;
  // The shake warns that the next count-down will run out. Its offsets come from cosmeticRandom(),
  // not from the random() that decides the elec status.
  if (currentTokenDataInner.remainedTurn == 1) {
    const float u = cosmeticRandom().Range(-kVibrate, kVibrate);
    const float v = cosmeticRandom().Range(-kVibrate, kVibrate);
    VibrateObj->setLocalPosition({192 * u, 192 * v, 0});
  } else {
    // Puts the picture back at rest; without it the last shake's offset would remain.
    VibrateObj->setLocalPosition({});
  }
}

void TokenScript::UpdateShieldFlicker() {
  if (!shieldSprite || !shieldSprite->activeSelf()) return;
  // Rewrites the whole colour each frame, so a tint set elsewhere on the shield would not last.
  shieldSprite->image().color = kWhite.WithAlpha(0.5f + 0.5f * std::sin(5 * static_cast<float>(time().time)));
}

}  // namespace mino
