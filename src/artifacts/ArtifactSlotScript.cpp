/*
 * Holds one artifact's record, keeps its picture and counter in step with it, and carries out its
 * effect when fired. ActivateThisArtifact announces the firing, then picks the effect by code; the
 * helpers below it change the player's status, the cards in hand or a monster directly, or send a
 * flying fragment that carries the amount of a strike. The managers and pools are reached through
 * the TotalManager instance, so that has to be set up before a slot is used. Awake records the
 * built size that later fits to a scaled layout start from.
 */
#include "artifacts/ArtifactSlotScript.h"

#include <array>
#include <cmath>
#include <string>

#include "artifacts/ArtifactManager.h"
#include "battle/CircularFlyingScript.h"
#include "battle/ConcentrateHighlighter.h"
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
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "text/TextAlarmScript.h"
#include "battle/InfoPanel.h"
#include "text/TranslateManager.h"

namespace mino {

namespace {
using A = ArtifactDataClass::ArtifactCode;
using BadState = TokenDataClass::BadState;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kOrange{1, 0.5f, 0, 1};

constexpr int kDrunkenDamage = 50;
constexpr float kDrunkenChance = 0.01f;
constexpr int kPowerPlus = 2;  // howlingTotem, berserk, brilliant
constexpr int kArmoryPlus = 4;
constexpr int kRoundshieldPeriod = 5;
constexpr int kRecycleHeal = 3;
constexpr int kMaxHandSlots = 16;

// The ceiling of a rate times a value, the product taken in float as everywhere in the game.
int CeilOf(float rate, int value) { return static_cast<int>(std::ceil(rate * static_cast<float>(value))); }

// Exactly half counts: 10 of 20 passes and 11 does not; of 15, 7 passes and 8 does not.
bool AtMostHalf(int hp, int maxHp) { return static_cast<float>(hp) <= 0.5f * static_cast<float>(maxHp); }
}  // namespace

TotalManager& ArtifactSlotScript::Hub() { return *TotalManager::instance; }

void ArtifactSlotScript::Awake() {
  op = node().GetBehaviour<ObjectPooledScript>();
  // Taken before any fit overwrites sizeDelta. FitPressRectToScale multiplies this size and not
  // the current one, so repeated layouts do not compound.
  builtSize = node().sizeDelta();
}

void ArtifactSlotScript::FitPressRectToScale() {
  const Node* root = Hub().interfaceRoot;
  const float rootScale = root->lossyScale().x;
  // Dividing by the root's scale leaves only the scaling applied below it: a slot built 100 wide
  // and drawn at 0.5 relative to the root gets a rectangle 50 wide. Only x is read, so the scale
  // is taken to be the same on both axes.
  node().setSizeDelta(builtSize * (node().lossyScale().x / rootScale));
}

void ArtifactSlotScript::Update() { UpdatePointerDown(); }

void ArtifactSlotScript::UpdatePointerDown() {
  TotalManager& hub = Hub();
  const bool pressable = artifactState == ArtifactState::onInventory ||
                         (hub.stageManager->interactiveState() == InteractiveState::interactable);
  if (!pressable || !hub.CheckIsClicked(&node())) return;
  hub.concentrateHighlighter->MakeHighLight(&node());
  hub.infoPanel->Show();
  hub.infoPanel->GetArtifactInfo(this);
}

void ArtifactSlotScript::setCurrentArtiData(const ArtifactDataStruct& value) {
  currentArtiDataInner = value;
  InitializeThis();
}

// A code without a catalogue row gives an empty sprite and a hidden counter. Run after each change
// of the record, and it reads artifactState, so a change of state alone does not show until the
// next call.
void ArtifactSlotScript::InitializeThis() {
  const ArtifactDictStruct* row = TotalManager::instance->artiManager->artifactDict.FindPtr(currentArtiDataInner.artiCode);
  if (spriteViewer) spriteViewer->image().sprite = row ? row->artiSprite : std::string();
  if (amountTextViewer) {
    const bool shown = artifactState == ArtifactState::onGame && row && row->isUsingAmount;
    amountTextViewer->SetActive(shown);
    if (shown) amountTextViewer->label().setText(std::to_string(currentArtiDataInner.artiAmount));
  }
}

// Changes the slot's own copy of the record; the run's inventory entry is not written here. The
// result is not clamped.
int ArtifactSlotScript::ChangeArtiAmount(bool isAbs, int amount) {
  currentArtiDataInner.artiAmount = isAbs ? amount : currentArtiDataInner.artiAmount + amount;
  InitializeThis();
  return currentArtiDataInner.artiAmount;
}

void ArtifactSlotScript::DisableThis() {
  // Leaves the bar before going back to the pool, so the bar no longer lays this slot out.
  node().SetParent(&TotalManager::instance->artiManager->node(), false);
  if (op) op->DisableThisToPool();
}

// ---- firing ----

void ArtifactSlotScript::ActivateThisArtifact() {
  // Raised before the effect is chosen, so listeners hear of a firing even when it only advances a
  // counter or finds no monster.
  scene().gameEvents.Raise(GameEvent::ArtifactFired{currentArtiData().artiCode});
  StatusManager& status = *Hub().statusManager;
  const int level = status.lv();
  switch (currentArtiDataInner.artiCode) {
    case A::hoof:
      // The step is counted, and on the third firing reset, before a target is looked for; with no
      // monster on the field that strike is lost, not postponed.
      if (CounterStep(3)) StrikeRandomMonster(2 * level);
      break;
    case A::luckyShield:
      GainArmour(level);
      break;
    case A::heart: {
      FlashAtSlot();
      // A share of the current hp, not of the maximum: at 30 hp, 3.6 rounds up to 4.
      const int h = CeilOf(0.12f, status.hp());
      status.TakeHeal(h);
      FloatText("+" + std::to_string(h), status.hpHeart ? status.hpHeart->position() : Vec3{}, kGreen);
      break;
    }
    case A::basicAttackHorn:
      StrikeRandomMonster(CeilOf(0.66f, level));
      break;
    case A::howlingTotem:
    case A::berserk:
      FlashAtSlot();
      RaiseEveryCard(kPowerPlus, false);
      break;
    case A::frostElemental:
      // Sets the mana directly, without the flashes GainMana adds.
      status.setMp(status.mp() + 2);
      break;
    case A::counterShield:
      StrikeRandomMonster(CeilOf(1.5f, level));
      break;
    case A::thread:
      StatusAtRandomMonster();
      break;
    case A::burningSkull:
      if (CounterStep(2)) StatusStrike(BadState::fire);
      break;
    case A::frozenScale:
      if (CounterStep(2)) StatusStrike(BadState::ice);
      break;
    case A::thunderForge:
      if (CounterStep(2)) StatusStrike(BadState::elec);
      break;
    // The counter is tested first, so it advances and resets even when there is no mana to strike
    // with.
    case A::moonArrow:
      // The mana is the strike's size, not its price.
      if (CounterStep(3) && status.mp() >= 1) StrikeRandomMonster(status.mp());
      break;
    case A::chain:
      if (random().value() < 0.5f) GainMana(1);
      break;
    case A::crystalEmblem:
      GainMana(4);
      break;
    case A::libra:
      GainMana(2);
      break;
    case A::wing:
      GainMana(4);
      break;
    case A::goldenCrown:
      // Every third firing, 5 % of the maximum hp rounded up: a maximum of 50 gives ceil(2.5) = 3
      // armour.
      if (CounterStep(3)) GainArmour(CeilOf(0.05f, status.maxHp()));
      break;
    case A::goldShield:
      if (CounterStep(2)) {
        FlashAtSlot();
        // The card gains as much power as the player has armour; the armour itself is not spent.
        RaiseRandomCard(status.ap());
      }
      break;
    case A::drunken:
      Drunken();
      break;
    case A::present:
      if (CounterStep(2)) StrikeRandomMonster(level);
      break;
    case A::web:
      FlashAtSlot();
      // Multiplies in place, so two firings with no reset between them make it 25 times as large.
      Hub().tokenManager->potionBuffer *= 5;
      break;
    case A::bloodShield:
      if (AtMostHalf(status.hp(), status.maxHp())) {
        FlashAtSlot();
        // With byFifth true the 0 is ignored; each card's gain comes from its own power.
        RaiseEveryCard(0, true);
      }
      break;
    case A::bloodAmulet:
      if (AtMostHalf(status.hp(), status.maxHp())) GainMana(1);
      break;
    case A::roundshield:
      if (CounterStep(kRoundshieldPeriod)) RemoveRandomOrdinaryMonster();
      break;
    case A::recycleCircle:
      Heal(kRecycleHeal);
      break;
    case A::brilliant:
      // A threshold only: the 15 mana stay with the player.
      if (status.mp() >= 15) {
        FlashAtSlot();
        RaiseEveryCard(kPowerPlus, false);
      }
      break;
    case A::monkeyFoot:
      GainArmour(1);
      break;
    case A::armory:
      FlashAtSlot();
      RaiseRandomCard(kArmoryPlus);
      break;
    case A::elementaler:
      FlashAtSlot();
      status.HarvestExp(static_cast<float>(level));
      break;
    default:
      // The rest act inside the rule that asks about them, or not at all.
      break;
  }
}

// With period 3 and a counter at 0, the calls leave 1, 2 and 0 and answer false, false, true. The
// count starts from the amount the slot was given, so a record that arrives at 2 answers true on
// the first call. Each call counts, so ask once per firing.
bool ArtifactSlotScript::CounterStep(int period) {
  if (ChangeArtiAmount(false, 1) < period) return false;
  ChangeArtiAmount(true, 0);
  return true;
}

// `target` must not be null. The fragment keeps a pointer to the target's node and a copy of this
// slot's record as it is at launch, so later counter changes do not reach a fragment in flight.
void ArtifactSlotScript::LaunchStrike(TokenScript* target, int amount) {
  TotalManager& hub = Hub();
  CircularFlyingScript* frag = CircularFlyingScript::Launch(hub.artiAttackFragmentOp, node().position().xy(),
                                                            target->node().position().xy());
  frag->fragEffectTarget = &target->node();
  frag->fragEffectAmount = amount;
  frag->artiData = currentArtiDataInner;
}

void ArtifactSlotScript::StrikeRandomMonster(int amount) {
  TokenScript* target = Hub().tokenManager->FindRandomMonsterToken();
  if (!target) return;
  FlashAtSlot();
  LaunchStrike(target, amount);
}

void ArtifactSlotScript::StatusStrike(BadState state) {
  TokenScript* target = Hub().tokenManager->FindRandomMonsterToken();
  if (!target) return;
  FlashAtSlot();
  FlashAt(&target->node());
  // The status takes hold now, while the strike's amount travels with the fragment.
  target->ChangeBadStatus(state);
  LaunchStrike(target, Hub().statusManager->lv());
}

void ArtifactSlotScript::StatusAtRandomMonster() {
  TokenScript* target = Hub().tokenManager->FindRandomMonsterToken();
  if (!target) return;
  FlashAtSlot();
  FlashAt(&target->node());
  const float r = random().value();
  // One draw cut into three nearly equal parts: 0.2 gives fire, 0.5 gives ice, 0.9 gives elec.
  target->ChangeBadStatus(r < 0.33f ? BadState::fire : r < 0.66f ? BadState::ice : BadState::elec);
}

void ArtifactSlotScript::RemoveRandomOrdinaryMonster() {
  // Never a boss: a boss taken off the field this way would not count as defeated, and a last
  // boss battle could then never be won.
  TokenList ordinary;
  for (TokenScript* token : Hub().tokenManager->ReturnAllMonsterToken())
    if (!token->isBoss()) ordinary.push_back(token);
  if (ordinary.empty()) return;
  TokenScript* target = ordinary[random().Range(0, ordinary.size())];
  // Copied before DisableThis takes the token away, because the text is placed after that.
  const Vec3 at = target->node().position();
  FlashAtSlot();
  FlashAt(at);
  target->DisableThis();
  FloatText(TranslateManager::GetMiscWord(TranslateManager::MiscWord::assassinate), at, kOrange);
}

void ArtifactSlotScript::RaiseEveryCard(int add, bool byFifth) {
  for (HandSlotScript* holder : Hub().tetrisCardManager->handSlots) {
    TetrisCardScript* card = holder->tetrisCardBelonged;
    if (!card) continue;
    // The fifth is rounded up per card: power 11 gains ceil(2.2) = 3, and any positive power gains
    // at least 1.
    RaiseCard(card, byFifth ? CeilOf(0.2f, card->currentCardData().minoPower) : add);
  }
}

// Packs the held cards to the front of an array first, so empty holders take no share of the draw
// and each packed card is equally likely. At most kMaxHandSlots cards are considered.
void ArtifactSlotScript::RaiseRandomCard(int add) {
  std::array<TetrisCardScript*, kMaxHandSlots> held{};
  int count = 0;
  for (HandSlotScript* holder : Hub().tetrisCardManager->handSlots)
    if (holder->tetrisCardBelonged && count < kMaxHandSlots) held[static_cast<size_t>(count++)] = holder->tetrisCardBelonged;
  if (count == 0) return;
  RaiseCard(held[static_cast<size_t>(random().Range(0, count))], add);
}

// Works on a copy of the card's data, so the power changes only once the copy is handed back
// through the setter.
void ArtifactSlotScript::RaiseCard(TetrisCardScript* card, int add) {
  TetrisCardDataStruct d = card->currentCardData();
  d.minoPower += add;
  card->setCurrentCardData(d);
  FlashAt(&card->node());
}

void ArtifactSlotScript::GainArmour(int amount) {
  StatusManager& status = *Hub().statusManager;
  FlashAtSlot();
  FlashAt(status.apShield);
  status.setAp(status.ap() + amount);
}

void ArtifactSlotScript::GainMana(int amount) {
  StatusManager& status = *Hub().statusManager;
  FlashAtSlot();
  FlashAt(status.mpGem);
  status.setMp(status.mp() + amount);
}

void ArtifactSlotScript::Heal(int amount) {
  StatusManager& status = *Hub().statusManager;
  FlashAtSlot();
  FlashAt(status.mpGem);
  status.TakeHeal(amount);
}

// The comparison is strict: a draw of 0.005 costs 50 hp, while 0.01 and above heal 1.
void ArtifactSlotScript::Drunken() {
  StatusManager& status = *Hub().statusManager;
  FlashAtSlot();
  const Vec3 heart = status.hpHeart ? status.hpHeart->position() : Vec3{};
  // Not a hit from the field: the damage-taken artifacts stay quiet.
  if (random().value() < kDrunkenChance) {
    status.TakeDamage(kDrunkenDamage, GameEvent::DamageCause::artifact);
    FloatText("-" + std::to_string(kDrunkenDamage), heart, kRed);
  } else {
    status.TakeHeal(1);
    FloatText("+1", heart, kGreen);
  }
}

void ArtifactSlotScript::FlashAt(Vec3 position) const {
  Hub().skillEffectOp->MakeObjectFromPool()->node().setPosition(position);
}

// Takes optional display nodes such as apShield and mpGem: a null one means no flash, and the
// effect itself still goes ahead.
void ArtifactSlotScript::FlashAt(const Node* element) const {
  if (element) FlashAt(element->position());
}

void ArtifactSlotScript::FloatText(std::string_view text, Vec3 position, Color color) const {
  // When the pool yields no alarm the text is dropped; the effect does not depend on it.
  if (auto* alarm = Hub().textAlarmOp->MakeFromPool<TextAlarmScript>())
    alarm->InitializeTextAlarm(text, position.xy(), color);
}

}  // namespace mino
