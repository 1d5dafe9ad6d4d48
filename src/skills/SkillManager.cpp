/*
 * Carries a skill from the press to its payment. A press on a slot element stores it as
 * clickingSkill and highlights its possible targets; Update then waits for the mouse release and
 * looks for a target under the pointer. Each target found goes through the gate, the effect and
 * the payment in that order, and an effect that returns false costs nothing. The charges, cost and
 * cooldown live in the slot element's own record, while the catalogue supplies the target type.
 * Stage events place the elements, count their cooldowns down and clear them.
 */
#include "skills/SkillManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/ArtifactQuery.h"
#include "battle/ConcentrateHighlighter.h"
#include "battle/CursorScript.h"
#include "battle/FieldSlotScript.h"
#include "battle/HandSlotScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "battle/TokenManager.h"
#include "battle/TokenScript.h"
#include "core/GameEvent.h"
#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "core/SFXManager.h"
#include "core/TotalManager.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "skills/SkillSlotScript.h"
#include "text/TextAlarmScript.h"
#include "battle/InfoPanel.h"
#include "text/TranslateManager.h"
#include "text/TutorialManager.h"
#include "text/UpperAlertMesseage.h"

namespace mino {

namespace {

using MinoRotation = TetrisCardData::MinoRotation;
using MiscWord = TranslateManager::MiscWord;
using ArtifactCode = ArtifactDataClass::ArtifactCode;
using BadState = TokenDataClass::BadState;
using AlarmCode = StageManager::SystemAlarmCode;

constexpr Color kCyan{0, 1, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kOrange{1, 0.5f, 0, 1};
constexpr int kRefusedSfx = 8;

// Rounded up by RaisedPower: a power of 5 gains ceil(2.5) = 3 and becomes 8.
constexpr float kPowerUpRate = 0.5f;
// The same rounding gives a power of 10 ceil(1.5) = 2 more, and even a power of 1 gains 1.
constexpr float kAllPowerUpRate = 0.15f;
constexpr int kSmallArmour = 7;
constexpr int kBigArmour = 12;
// A skill this expensive or more fires recycleCircle when it is paid.
constexpr int kRecycleCircleCost = 4;

TotalManager& Hub() { return *TotalManager::instance; }

// p + ceil(rate x p), the rate taken on 32-bit floats.
int RaisedPower(int p, float rate) { return p + static_cast<int>(std::ceil(rate * static_cast<float>(p))); }

MinoRotation Turned(MinoRotation r, bool clockwise) {
  // Adding 3 modulo 4 steps back by one without a negative remainder: clockwise takes 0 to 3,
  // while the other way takes 3 to 0.
  const int step = clockwise ? 3 : 1;  // a quarter turn back or forward
  return static_cast<MinoRotation>((static_cast<int>(r) + step) % 4);
}

}  // namespace

SkillDictStruct SkillManager::FindSkillRawDataFromDict(SkillCode code) const { return skillRawDict.Find(code); }

SkillDataClass::SkillCode SkillManager::GetRandomSkillFromDict(int rank) {
  return skillRawDict.RandomByRank(rank, random());
}

// ---- holding and aiming ----

void SkillManager::OnClickSkillSlot(SkillSlotScript* skill) {
  TotalManager& hub = Hub();
  if (hub.stageManager->interactiveState() != InteractiveState::interactable) return;
  // Must be set before SetHoldingSkill, which reads it to tell the cursor what kind of target to
  // aim at.
  clickingSkill = skill;
  SetHoldingSkill(true);
  ConcentrateHighlighter& highlighter = *hub.concentrateHighlighter;
  Node* gem = hub.statusManager->mpGem;
  // Scene elements that are not set are passed over, so a missing gem or field does not stop the
  // press.
  auto lift = [&](Node* element) {
    if (element) highlighter.MakeHighLight(element);
  };
  switch (TargetTypeOf(skill)) {
    case TargetType::token:
      lift(&skill->node());
      lift(hub.tokenManager->fullField);
      lift(gem);
      break;
    case TargetType::tetrisCard:
      lift(&skill->node());
      lift(hub.tetrisCardManager->handSlotsObj);
      lift(gem);
      break;
    case TargetType::self:
      lift(&skill->node());
      lift(gem);
      // Only self skills are judged by how long they were held, so only they restart the timer.
      skillTypeSelfClickTimer = 0;
      break;
  }
  hub.infoPanel->Show();
  hub.infoPanel->GetSkillInfoFrom(skill);
}

void SkillManager::Update() {
  if (!isClickingSkillSlot) return;
  skillTypeSelfClickTimer += time().deltaTime;
  TotalManager& hub = Hub();
  const TargetType type = TargetTypeOf(clickingSkill);
  if (hub.tutoManager->isTutoStage && (type == TargetType::tetrisCard || type == TargetType::token))
    hub.upperAlertManager->SetText(aimHint);
  // The hold lasts over as many frames as needed; nothing is used until the button comes up.
  if (!input().GetMouseButtonUp()) return;
  // The hold ends before the skill is used, so the release is handled once. clickingSkill stays
  // set, and the next line still needs it.
  SetHoldingSkill(false);
  CheckIsSKillActivateProperTarget(clickingSkill);
  // Runs whether or not a target was hit, so a release over nothing also cancels the highlight.
  hub.concentrateHighlighter->EndHighLightAll();
}

void SkillManager::CheckIsSKillActivateProperTarget(SkillSlotScript* skill) {
  if (!skill) return;
  TotalManager& hub = Hub();
  switch (TargetTypeOf(skill)) {
    case TargetType::tetrisCard:
      // The loop does not stop at the first hit. Each card under the pointer is a separate use
      // with its own gate and payment, so a second one can be refused once the first has spent the
      // last charge or the mana.
      for (HandSlotScript* holder : hub.tetrisCardManager->handSlots) {
        TetrisCardScript* card = holder->tetrisCardBelonged;
        if (card && IsPointerInside(&card->node())) ActivateSkillEffect(skill, &card->node());
      }
      break;
    case TargetType::token:
      for (FieldSlotScript* slot : hub.tokenManager->fieldSlots) {
        TokenScript* token = slot->tokenBelonged;
        if (token && IsPointerInside(&token->node())) ActivateSkillEffect(skill, &token->node());
      }
      break;
    case TargetType::self:
      // The limit itself counts as a hold: 0.4 seconds shows the hint, while a shorter press uses
      // the skill if the pointer is still over its element.
      if (skillTypeSelfClickTimer >= selfClickTime) {
        // A long hold is how the other skills are aimed: say how this one is used instead.
        hub.upperAlertManager->SetText(selfTapHint);
      } else if (IsPointerInside(&skill->node())) {
        ActivateSkillEffect(skill, &skill->node());
      }
      break;
  }
}

// ---- the use ----

void SkillManager::ActivateSkillEffect(SkillSlotScript* skill, Node* target) {
  // The gate comes first because effects change the battle at once and cannot be taken back by a
  // later refusal.
  if (!PassesGate(skill->currentSkillData())) return;
  if (!RunEffect(skill->currentSkillData().skillCode, target)) return;
  PaySkill(skill);
}

bool SkillManager::PassesGate(const SkillDataStruct& data) const {
  StageManager& stage = *Hub().stageManager;
  // The order of the checks decides which alarm appears: a skill with neither charges nor enough
  // mana reports only the charges.
  if (data.AmmoRemained < 1) {
    stage.MakeSystemAlarm(AlarmCode::notEnoughSkillAmmo);
    return false;
  }
  if (data.cooltiimeTurnRemained >= 1) {
    stage.MakeSystemAlarm(AlarmCode::notEnoughCooltime);
    return false;
  }
  // A cost equal to the current mana passes: 3 mana pays for a cost of 3.
  if (data.manaNeeded > Hub().statusManager->mp()) {
    stage.MakeSystemAlarm(AlarmCode::notEnoughMana);
    return false;
  }
  return true;
}

bool SkillManager::RunEffect(SkillCode code, Node* target) {
  // At most one of these fits the target. Effects that need a card or a token return false when
  // theirs is null, and the use is then not paid.
  TetrisCardScript* card = target ? target->GetBehaviour<TetrisCardScript>() : nullptr;
  TokenScript* token = target ? target->GetBehaviour<TokenScript>() : nullptr;
  switch (code) {
    case SkillCode::refresh: Refresh(); return true;
    case SkillCode::rotate:
    case SkillCode::antiRotate:
      if (!card) return false;
      Rotate(card, code == SkillCode::rotate);
      return true;
    case SkillCode::powerUp:
      if (!card) return false;
      PowerUp(card);
      return true;
    case SkillCode::allPowerUp: AllPowerUp(); return true;
    case SkillCode::assassinate: return token && Assassinate(token);
    case SkillCode::trapBreak: return TrapBreak();
    case SkillCode::shooting1: return Shooting(1);
    case SkillCode::shooting2: return Shooting(2);
    // The number of shots does not follow the name: 1, 2 and then 4.
    case SkillCode::shooting3: return Shooting(4);
    case SkillCode::superPowerUp: return true;  // no effect; never offered
    case SkillCode::smallArmour: GainArmour(kSmallArmour); return true;
    case SkillCode::bigArmour: GainArmour(kBigArmour); return true;
    case SkillCode::smallPush:
    case SkillCode::doublePush:
      if (!token) return false;
      // The turns passed on are 1 for smallPush and 3 for doublePush.
      Push(token, code == SkillCode::smallPush ? 1 : 3);
      return true;
    case SkillCode::chaos: return Chaos();
  }
  // Reached by a code without a case above, which therefore costs nothing.
  return false;
}

void SkillManager::PaySkill(SkillSlotScript* skill) {
  TotalManager& hub = Hub();
  // A copy, not a reference: setCurrentSkillData below overwrites the record, and the cost and
  // code are still needed after it.
  const SkillDataStruct before = skill->currentSkillData();
  const int left = before.AmmoRemained - 1;
  // Both artifacts act before the mana is taken: wing's mana is there to pay with.
  if (left <= 0) hub.artifactQuery->ReturnIsSpecificArtiExist(ArtifactCode::wing);
  if (before.manaNeeded >= kRecycleCircleCost) hub.artifactQuery->ReturnIsSpecificArtiExist(ArtifactCode::recycleCircle);
  // Replacing the whole record also redraws the element, so the charge label and the spent cover
  // follow at once.
  skill->setCurrentSkillData({before.skillCode, 0, before.manaNeeded, before.cooltimeNeeded, left});
  // The mana is read again here, so that whatever the artifacts added is counted before the cost
  // comes off.
  hub.statusManager->setMp(hub.statusManager->mp() - before.manaNeeded);
  // Raised after the payment, so listeners see the reduced charges and mana.
  scene().gameEvents.Raise(GameEvent::SkillUsed{before.skillCode, before.manaNeeded});
  hub.stageManager->onSkillUse.Raise();
}

// ---- effects ----

void SkillManager::Refresh() {
  TetrisCardManager& cards = *Hub().tetrisCardManager;
  // Clearing has to come before drawing, or the new cards would be thrown away with the old ones.
  cards.HandClear();
  cards.DrawCardsUntilFullHand();
}

void SkillManager::Rotate(TetrisCardScript* card, bool clockwise) {
  TetrisCardDataStruct d = card->currentCardData();
  d.minoRotation = Turned(d.minoRotation, clockwise);
  // The changed copy is handed back through the setter; editing the copy alone would leave the
  // card as it was.
  card->setCurrentCardData(d);
  FlashAt(card->node().position());
  FloatText(TranslateManager::GetMiscWord(MiscWord::rotate), card->node().position(), kCyan);
}

void SkillManager::PowerUp(TetrisCardScript* card) {
  TetrisCardDataStruct d = card->currentCardData();
  d.minoPower = RaisedPower(d.minoPower, kPowerUpRate);
  card->setCurrentCardData(d);
  FlashAt(card->node().position());
  FloatText(TranslateManager::GetMiscWord(MiscWord::powerUp), card->node().position(), kCyan);
}

void SkillManager::AllPowerUp() {
  for (HandSlotScript* holder : Hub().tetrisCardManager->handSlots) {
    TetrisCardScript* card = holder->tetrisCardBelonged;
    // Empty hand slots are skipped, and with no cards at all the skill still counts as used and is
    // paid.
    if (!card) continue;
    TetrisCardDataStruct d = card->currentCardData();
    d.minoPower = RaisedPower(d.minoPower, kAllPowerUpRate);
    card->setCurrentCardData(d);
    FlashAt(holder->node().position());
    FloatText(TranslateManager::GetMiscWord(MiscWord::powerUp), holder->node().position(), kCyan);
  }
}

bool SkillManager::Assassinate(TokenScript* token) {
  if (token->isBoss()) {
    // Removing a boss would skip its defeat: refused, and nothing is paid.
    TotalManager& hub = Hub();
    hub.upperAlertManager->SetText(bossRefusedHint);
    hub.sfxManager->PlaySfx(kRefusedSfx);
    return false;
  }
  // The position is taken before the token is disabled, since the text is shown where it stood.
  const Vec3 at = token->node().position();
  token->DisableThis();
  FloatText(TranslateManager::GetMiscWord(MiscWord::assassinate), at, kOrange);
  return true;
}

bool SkillManager::TrapBreak() {
  TokenScript* trap = Hub().tokenManager->FindRandomTrapToken();
  // With no trap on the field the use ends here unpaid.
  if (!trap) return false;
  const Vec3 at = trap->node().position();
  FlashAt(at);
  trap->DisableThis();
  FloatText(TranslateManager::GetMiscWord(MiscWord::assassinate), at, kOrange);
  return true;
}

bool SkillManager::Shooting(int shots) {
  TotalManager& hub = Hub();
  StatusManager& status = *hub.statusManager;
  // Each shot picks its monster anew, so one monster may be hit more than once and later shots see
  // the power left by earlier ones.
  for (int i = 0; i < shots; ++i) {
    TokenScript* m = hub.tokenManager->FindRandomMonsterToken();
    if (!m) return false;  // the shots fired stand; nothing is paid
    // The damage of a shot is the player's level.
    const int d = status.lv();
    FloatText(std::to_string(d), m->node().position(), kWhite);
    FlashAt(m->node().position());
    // Experience is limited to the power the monster still has: level 5 against power 3 harvests
    // 3. It must be worked out before ChangePower lowers that power.
    status.HarvestExp(static_cast<float>(std::min(m->currentTokenData().tokenPower, d)));
    m->ChangePower(false, -d);
  }
  return true;
}

void SkillManager::GainArmour(int amount) {
  StatusManager& status = *Hub().statusManager;
  // The flash is optional; the armour is added even when no shield element is set.
  if (status.apShield) FlashAt(status.apShield->position());
  status.setAp(status.ap() + amount);
}

void SkillManager::Push(TokenScript* token, int turns) {
  token->ChangeTurnRemained(false, turns);
  FlashAt(token->node().position());
}

bool SkillManager::Chaos() {
  TokenScript* m = Hub().tokenManager->FindRandomMonsterToken();
  if (!m) return false;
  FlashAt(m->node().position());
  const float v = random().value();
  // One draw is split into three nearly equal bands: below 0.33 fire, below 0.66 ice, otherwise
  // elec. A draw of 0.5 gives ice.
  m->ChangeBadStatus(v < 0.33f ? BadState::fire : v < 0.66f ? BadState::ice : BadState::elec);
  return true;
}

// ---- turns and clearing ----

void SkillManager::ReduceOneTurnSkills() {
  for (SkillSlotScript* skill : currentSkillSlotList) skill->TakeCooltimeOneTurn();
}

void SkillManager::PutSkillsIntoPlay() {
  const auto& codes = Hub().stageManager->currentInventory.InventoryList_Skill;
  // The shorter list sets the limit: eight owned skills and six slots place the first six.
  const size_t count = std::min(codes.size(), skillSlots.size());
  for (size_t i = 0; i < count; ++i) {
    SkillSlotScript* skill = op->MakeFromPool<SkillSlotScript>();
    skill->node().SetParent(skillSlots[i], false);
    // Zeroed after the parenting, so that the element sits at its slot's origin whatever position
    // it had in the pool.
    skill->node().setLocalPosition({});
    skill->InitializeFromRaw(codes[i], true);
    currentSkillSlotList.push_back(skill);
  }
}

void SkillManager::ListenTo(StageManager& stage) {
  // The handlers capture this manager by pointer, so it must live as long as the stage can raise
  // these events.
  stage.onLoadoutIntoPlay.Subscribe([this] { PutSkillsIntoPlay(); });
  stage.onNextTurn.Subscribe([this] { ReduceOneTurnSkills(); });
  stage.onBoardClear.Subscribe([this] { SkillSlotClear(); });
}

void SkillManager::SkillSlotClear() {
  for (SkillSlotScript* skill : currentSkillSlotList) skill->DisableThis();
  currentSkillSlotList.clear();
  // The pressed element has just gone back to its pool and may be handed out again, so the pointer
  // to it must not be kept.
  clickingSkill = nullptr;
  SetHoldingSkill(false);
}

// ---- helpers ----

SkillDataClass::TargetType SkillManager::TargetTypeOf(const SkillSlotScript* skill) const {
  const SkillDictStruct* row = skill ? skillRawDict.FindPtr(skill->currentSkillData().skillCode) : nullptr;
  // No skill, or a code without a catalogue row, counts as self-targeted, so callers need no null
  // check.
  return row ? row->targetType : TargetType::self;
}

void SkillManager::SetHoldingSkill(bool held) {
  isClickingSkillSlot = held;
  // The aim is empty when nothing is held, which also clears the one left from the previous hold.
  Hub().cursorScript->skillAim = held && clickingSkill ? std::optional(TargetTypeOf(clickingSkill)) : std::nullopt;
}

bool SkillManager::IsPointerInside(const Node* element) const {
  const TotalManager& hub = Hub();
  const float scale = hub.interfaceRoot->lossyScale().x;
  // The size is scaled by the interface root, not by the element itself: a width of 100 at scale
  // 0.5 reaches 25 to each side of the centre.
  const Vec2 half = element->sizeDelta() * scale / 2;
  const Vec2 pos = element->position().xy();
  // The mouse position is converted to world space, because the element's position and bounds are
  // in world space too.
  const Vec2 pointer = scene().camera.ScreenToWorld(input().mousePosition());
  return hub.CheckVector2InsidePos(pointer, pos - half, pos + half);
}

void SkillManager::FlashAt(Vec3 position) const {
  Hub().skillEffectOp->MakeObjectFromPool()->node().setPosition(position);
}

void SkillManager::FloatText(std::string_view text, Vec3 position, Color color) const {
  // The text is dropped if the pool gives no alarm; the effect itself is not affected.
  if (auto* alarm = Hub().textAlarmOp->MakeFromPool<TextAlarmScript>())
    alarm->InitializeTextAlarm(text, position.xy(), color);
}

}  // namespace mino
