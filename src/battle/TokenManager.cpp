/*
 * Fills the battle field's slots, answers searches over them and gives the tokens standing there
 * their turns. A spawn step places potions or traps at once, then sends fragments towards slots
 * still free; a monster appears, and the enemy count drops, when SpawnTokenFromFragment handles
 * the landing. The free slots are kept in _fieldSlots, a scratch list that is right only just
 * after RebuildFreeSlots, so random placements rebuild it first. SetAbleTokenList must have filled
 * ableTokenList before monsters land, or nothing is placed. Choices come from random(), so adding,
 * dropping or reordering a draw changes what later draws give.
 */
#include "battle/TokenManager.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "battle/ArtifactQuery.h"
#include "battle/CircularFlyingScript.h"
#include "battle/FieldSlotScript.h"
#include "battle/RunSide.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TokenScript.h"
#include "core/GameEvent.h"
#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace mino {

using TokenType = TokenDataClass::TokenType;
using TokenClass = TokenDataClass::TokenClass;
using ArtifactCode = ArtifactDataClass::ArtifactCode;

namespace {

// UpdateFieldRedFlashCg takes off one unit of opacity per second, so a flash lasts half a second.
constexpr float kRedFlashOpacity = 0.5f;

// The six monster kinds the floors choose from, in the order the draw removes from.
constexpr std::array<TokenType, 6> kMonsterKinds = {TokenType::skeleton, TokenType::beast, TokenType::golem,
                                                     TokenType::necromancer, TokenType::slime, TokenType::ghost};

// A missing node yields a default position, so a fragment can still be launched without its text
// node.
Vec2 PositionOf(const Node* n) { return n ? n->position().xy() : Vec2{}; }

}  // namespace

VsCharacter TokenManager::currentOpponent() const {
  const TotalManager* hub = TotalManager::instance;
  return hub->runSide->opponentInPlay();
}

void TokenManager::Awake() {
  // Reserved once because the list is cleared and refilled on each rebuild.
  _fieldSlots.reserve(fieldSlots.size());
  ableTokenList.reserve(kMonsterKinds.size());
  // Past its capacity a TokenList drops tokens when asserts are compiled out, and the turn list
  // has the same size, so a larger field would leave tokens unfound and without a turn.
  assert(fieldSlots.size() <= static_cast<size_t>(TokenList::capacity) && "more field slots than a TokenList holds");
}

void TokenManager::Update() {
  UpdateFieldRedFlashCg();
  CalcFieldSize();
}

// ---- placing -----------------------------------------------------------------------------

void TokenManager::RebuildFreeSlots() {
  _fieldSlots.clear();
  for (FieldSlotScript* slot : fieldSlots)
    if (slot->isFree()) _fieldSlots.push_back(slot);
}

// Only the element's place is set here. Until the caller writes its record, it still carries the
// kind and status of its last use.
TokenScript* TokenManager::TakeTokenOnto(FieldSlotScript* slot) {
  TokenScript* token = tokenOp->MakeFromPool<TokenScript>();
  // The slot is the token's parent, so the token sits on the slot's centre and moves with it.
  token->node().SetParent(&slot->node(), false);
  token->node().setLocalPosition({});
  return token;
}

TokenScript* TokenManager::PlaceToken(FieldSlotScript* slot, TokenType kind, int level) {
  TokenScript* token = TakeTokenOnto(slot);
  token->InitializeFromRawDict(kind, level, slot);
  // Raised once the token has its record. The slot travels as its index in fieldSlots, or -1 for a
  // slot that is not in that list.
  scene().gameEvents.Raise(
      GameEvent::SpawnLaunched{kind, level, SlotIndexOf(slot), TotalManager::instance->stageManager->stageLv()});
  return token;
}

int TokenManager::SlotIndexOf(const FieldSlotScript* slot) const {
  const auto found = std::find(fieldSlots.begin(), fieldSlots.end(), slot);
  return found == fieldSlots.end() ? -1 : static_cast<int>(found - fieldSlots.begin());
}

// Gives the aimed slot if it is still free, else a random free one, else null. A null node, or one
// that carries no slot, also takes the random path. Only that path uses a random draw.
FieldSlotScript* TokenManager::LandingSlot(Node* slotObject) {
  FieldSlotScript* slot = slotObject ? slotObject->GetBehaviour<FieldSlotScript>() : nullptr;
  if (slot && slot->isFree()) return slot;
  // Taken while the fragment flew: the newcomer takes another free slot rather than hiding the
  // token standing there (which would then never leave the field).
  RebuildFreeSlots();
  if (_fieldSlots.empty()) return nullptr;
  return _fieldSlots[static_cast<size_t>(random().Range(0, static_cast<int>(_fieldSlots.size())))];
}

void TokenManager::FlashAt(Vec3 position) const {
  const TotalManager* hub = TotalManager::instance;
  hub->harmfulEffectOp->MakeObjectFromPool()->node().setPosition(position);
}

// ---- the per-turn spawn step ---------------------------------------------------------------

void TokenManager::MakeEnemiesByStageLv() {
  StageManager* stage = TotalManager::instance->stageManager;
  if (stage->remainedEnemies() < 1) return;
  // DrawItemKind has already shifted the weights by the time PlaceItems runs, whether or not an
  // item finds room. A false result ends the step here, with no strike and no monsters.
  if (!PlaceItems(DrawItemKind())) return;
  // PlaceItems leaves the list as it was before its last placement; without a rebuild a monster
  // could be aimed at the new item's slot.
  RebuildFreeSlots();
  if (_fieldSlots.empty()) {
    StrikeForFullField();
    return;
  }
  LaunchMonsterSpawns();
}

// Draws potion or trap by weight, then resets the drawn kind's weight and raises the other's, so a
// long run of one kind grows ever less likely. If both weights stood at 1, a potion would leave
// them at 1 and 1.2, making the next trap's chance 1.2 / 2.2, about 55%.
TokenType TokenManager::DrawItemKind() {
  const float r = random().value();
  if (r < potionBuffer / (potionBuffer + trapBuffer)) {
    potionBuffer = kPotionWeight;
    trapBuffer *= 1.2f;
    return TokenType::potion;
  }
  trapBuffer = kTrapWeight;
  potionBuffer *= 1.25f;
  // With the belt each trap multiplies the potion weight by 1.25 * 1.4 = 1.75, and traps in a row
  // compound: two give about 3.06 times the weight.
  if (TotalManager::instance->artifactQuery->ReturnIsSpecificArtiExist(ArtifactCode::potionBelt))
    potionBuffer *= 1.4f;
  return TokenType::trap;
}

int TokenManager::DrawItemLevel() {
  const float lv = TotalManager::instance->stageManager->stageLv();
  // At level 5 the draw runs from 4 to 7 and is cut to a whole number, so 6.8 gives 6. At level 1
  // the lower end is held at 1 rather than 0.
  return static_cast<int>(random().Range(std::max(1.f, lv - 1), lv + 2));
}

bool TokenManager::PlaceItems(TokenType item) {
  // Against carrol two items of the same kind are placed, each with its own slot and level.
  const int n = currentOpponent() == VsCharacter::carrol ? 2 : 1;
  for (int i = 0; i < n; ++i) {
    // Rebuilt for each item, since the one before has just taken a slot. A false result can
    // therefore come after the first of two was placed.
    RebuildFreeSlots();
    if (_fieldSlots.empty()) return false;
    FieldSlotScript* slot = _fieldSlots[static_cast<size_t>(random().Range(0, static_cast<int>(_fieldSlots.size())))];
    PlaceToken(slot, item, DrawItemLevel());
    FlashAt(slot->node().position());
  }
  return true;
}

void TokenManager::StrikeForFullField() {
  const TotalManager* hub = TotalManager::instance;
  const float lv = hub->stageManager->stageLv();
  CircularFlyingScript* frag = CircularFlyingScript::Launch(hub->tokenAttackFragmentOp, node().position().xy(),
                                                            PositionOf(hub->statusManager->hpTextViewer));
  // The stage level is cut to a whole number: 3.5 becomes 3.
  frag->fragEffectAmount = static_cast<int>(lv);
  // This fragment starts from the manager's own node and no token sent it.
  frag->struckByToken = false;
  FlashAt(node().position());
}

void TokenManager::LaunchMonsterSpawns() {
  const TotalManager* hub = TotalManager::instance;
  StageManager* stage = hub->stageManager;
  const float lv = stage->stageLv();
  // The whole-number Range leaves out its upper end: four or more free slots give 1 to 3 monsters,
  // three give 1 or 2, and two give 1.
  int count = random().Range(1, std::min(4, static_cast<int>(_fieldSlots.size())));
  // The count of remaining enemies limits the launch but is not lowered here; that happens on
  // landing, where a fragment that finds no room spends nothing.
  count = std::min(count, stage->remainedEnemies());
  const Vec2 from = PositionOf(stage->stageLvTextViewer);
  for (int i = 0; i < count && !_fieldSlots.empty(); ++i) {
    const auto index = static_cast<size_t>(random().Range(0, static_cast<int>(_fieldSlots.size())));
    FieldSlotScript* slot = _fieldSlots[index];
    CircularFlyingScript* frag = CircularFlyingScript::Launch(hub->spawnTokenFragmentOp, from, slot->node().position().xy());
    frag->fragEffectTarget = &slot->node();
    // At level 5 the power is drawn between 3 and 10, at level 10 between 9 and 17, then cut to a
    // whole number. The floor of 3 holds for levels up to 5.
    frag->fragEffectAmount = static_cast<int>(random().Range(std::max(3.f, 1.2f * lv - 3), 3 + 1.4f * lv));
    // No two spawns of one step aim at the same slot.
    _fieldSlots.erase(_fieldSlots.begin() + static_cast<std::ptrdiff_t>(index));
  }
}

void TokenManager::SpawnTokenFromFragment(Node* slotObject, int level) {
  StageManager* stage = TotalManager::instance->stageManager;
  FieldSlotScript* slot = LandingSlot(slotObject);
  // No room at all: the enemy is not spent, so the battle's kill target stays reachable.
  if (!slot || ableTokenList.empty()) return;
  // In the last boss battle monsters keep landing without using up the count.
  if (stage->currentMapType() != MapButtonDataClass::MapButtonType::lastBoss)
    stage->setRemainedEnemies(stage->remainedEnemies() - 1);
  // The list may name a kind more than once, and each entry adds to that kind's chance.
  const TokenType kind = ableTokenList[static_cast<size_t>(random().Range(0, static_cast<int>(ableTokenList.size())))];
  PlaceToken(slot, kind, level);
}

TokenType TokenManager::DrawBossKind() {
  switch (currentOpponent()) {
    // A named opponent brings its own boss without a random draw; only infi leaves the switch and
    // reaches the draw below.
    case VsCharacter::alice: return TokenType::boss_alice;
    case VsCharacter::betty: return TokenType::boss_betty;
    case VsCharacter::carrol: return TokenType::boss_carrol;
    case VsCharacter::dorothy: return TokenType::boss_dorothy;
    case VsCharacter::ellie: return TokenType::boss_ellie;
    case VsCharacter::infi: break;
  }
  // The endless run: any of the five, uniformly.
  constexpr std::array<TokenType, 5> bosses = {TokenType::boss_alice, TokenType::boss_betty, TokenType::boss_carrol,
                                               TokenType::boss_dorothy, TokenType::boss_ellie};
  return bosses[static_cast<size_t>(random().Range(0, static_cast<int>(bosses.size())))];
}

void TokenManager::SpawnBossTokenFromFragment(Node* slotObject, int level) {
  isBossDefeated = false;
  // The kind is drawn before a slot is sought, the reverse of SpawnTokenFromFragment, so swapping
  // the two lines would change which draw decides what.
  const TokenType kind = DrawBossKind();
  FieldSlotScript* slot = LandingSlot(slotObject);
  if (!slot) return;
  currentBoss = PlaceToken(slot, kind, level);
}

void TokenManager::MakeSimpleTrap() {
  RebuildFreeSlots();
  if (_fieldSlots.empty()) return;
  FieldSlotScript* slot = _fieldSlots[static_cast<size_t>(random().Range(0, static_cast<int>(_fieldSlots.size())))];
  // Bypasses DrawItemKind, so a trap made here leaves the potion and trap weights alone.
  PlaceToken(slot, TokenType::trap, DrawItemLevel());
  FlashAt(slot->node().position());
}

void TokenManager::SetAbleTokenList() {
  ableTokenList.clear();
  const int floor = TotalManager::instance->runSide->floorInPlay();
  if (floor <= 3) {
    ableTokenList.push_back(TokenType::skeleton);
    return;
  }
  // Floors 4 to 7 keep one of the six kinds and add two skeletons, floors 8 to 11 keep two and add
  // one, and later floors keep three and add none, so the list has three entries from floor 4 on.
  // If floor 5 keeps the beast, a landing gives a beast one time in three; if it keeps the
  // skeleton, all three entries are skeletons.
  const size_t keep = floor <= 7 ? 1 : floor <= 11 ? 2 : 3;
  ableTokenList.assign(kMonsterKinds.begin(), kMonsterKinds.end());
  // Kinds are removed at random until enough are gone, so those left differ from each other and
  // stay in the table's order.
  while (ableTokenList.size() > keep)
    ableTokenList.erase(ableTokenList.begin() + random().Range(0, static_cast<int>(ableTokenList.size())));
  const int skeletons = floor <= 7 ? 2 : floor <= 11 ? 1 : 0;
  for (int i = 0; i < skeletons; ++i) ableTokenList.push_back(TokenType::skeleton);
}

void TokenManager::FieldClear() {
  for (FieldSlotScript* slot : fieldSlots)
    if (slot->tokenBelonged) slot->tokenBelonged->DisableThis();
}

// ---- finders -----------------------------------------------------------------------------

TokenList TokenManager::TokensOfClass(TokenClass cls) const {
  // Tokens come out in fieldSlots order, which is what the random finders' index counts along.
  TokenList list;
  for (const FieldSlotScript* slot : fieldSlots)
    if (slot->tokenBelonged && slot->tokenBelonged->currentClass == cls) list.push_back(slot->tokenBelonged);
  return list;
}

TokenScript* TokenManager::FindRandomMonsterToken() {
  const TokenList list = TokensOfClass(TokenClass::monster);
  const int index = random().Range(0, list.size());  // drawn even when the list is empty
  return list.empty() ? nullptr : list[index];
}

TokenScript* TokenManager::FindRandomTrapToken() {
  // Picks from the whole obj class, whereas ReturnAllTrapToken also tests the token type.
  const TokenList list = TokensOfClass(TokenClass::obj);
  const int index = random().Range(0, list.size());
  return list.empty() ? nullptr : list[index];
}

TokenList TokenManager::ReturnAllMonsterToken() const { return TokensOfClass(TokenClass::monster); }

TokenList TokenManager::ReturnAllTrapToken() const {
  TokenList traps;
  for (TokenScript* t : TokensOfClass(TokenClass::obj))
    if (t->currentTokenDataInner.tokenType == TokenType::trap) traps.push_back(t);
  return traps;
}

// ---- the tokens' turns ---------------------------------------------------------------------

void TokenManager::ReduceOneTurnToTokens() { StartSequence(TakeOneTurnSequence()); }

Sequence TokenManager::TakeOneTurnSequence() {
  // The turn's own copy of who stands on the field, with each placement's identity: a token that
  // leaves the field before its turn is skipped, also when its element was reused meanwhile.
  std::array<TurnEntry, TokenList::capacity> turnList{};
  int n = 0;
  // Taken once at the start, so a token that arrives while the others act has no turn until the
  // next call.
  for (FieldSlotScript* slot : fieldSlots)
    if (slot->tokenBelonged && n < TokenList::capacity)
      turnList[static_cast<size_t>(n++)] = {slot->tokenBelonged, slot->tokenBelonged->placementSerial()};
  // Being on the field is not enough: an element recorded with serial 7 that was pooled and placed
  // again as 8 is a different token and must not act on the old entry.
  auto stillHere = [](const TurnEntry& e) { return e.token->isOnField() && e.token->placementSerial() == e.placement; };

  bool bossActed = false;
  for (int i = 0; i < n; ++i) {
    const TurnEntry& e = turnList[static_cast<size_t>(i)];
    // Bosses act first, so tokens they remove are skipped by the second loop, which tests
    // stillHere afresh.
    if (!stillHere(e) || !e.token->isBoss()) continue;
    e.token->TakeOneTurn();
    bossActed = true;
  }
  auto flash = [this] {
    if (fieldRedFlashCg && TotalManager::instance->flashesOn()) fieldRedFlashCg->alpha = kRedFlashOpacity;
  };
  // Without a boss's action there is no pause, and the other tokens act at once.
  if (bossActed) {
    flash();
    // The field can change during this wait. The turn list is a local of the coroutine, so it
    // outlasts the pause, but its entries must be checked again afterwards.
    co_await Seconds(wait1);
  }
  flash();
  for (int i = 0; i < n; ++i) {
    const TurnEntry& e = turnList[static_cast<size_t>(i)];
    if (!stillHere(e) || e.token->isBoss()) continue;
    e.token->TakeOneTurn();
  }
}

// ---- per frame ---------------------------------------------------------------------------

void TokenManager::UpdateFieldRedFlashCg() {
  if (fieldRedFlashCg && fieldRedFlashCg->alpha > 0)
    fieldRedFlashCg->alpha = std::max(0.f, fieldRedFlashCg->alpha - time().deltaTime);
}

void TokenManager::CalcFieldSize() {
  if (!mormot1 || !mormot2) return;
  const Vec2 p = mormot2->position().xy();
  // The two marks stand one cell apart, so their horizontal distance is the side of a cell. With
  // mormot2 at (0, 0) and a side of 100, the bounds run from -50 to 350 across and from -350 to 50
  // in height: four cells each way, with mormot2 at the centre of a corner cell.
  const float s = mormot1->position().x - p.x;
  fieldSize = s;
  FullfieldMax = p + Vec2(3.5f * s, 0.5f * s);
  FullfieldMin = p + Vec2(-0.5f * s, -3.5f * s);
  if (fieldRedFlash && fullField) {
    // The size is set in units before interface scaling, so it is divided by that scale: a side of
    // 100 at scale 2 gives 4 * 100 / 2 = 200.
    const float k = TotalManager::instance->interfaceRoot->lossyScale().x;
    fieldRedFlash->setPosition(fullField->position());
    fieldRedFlash->setSizeDelta({4 * s / k, 4 * s / k});
  }
}

void TokenManager::OnDebugSpawnButtonClick() {
  if (fieldSlots.empty()) return;
  FieldSlotScript* slot = nullptr;
  // Tries are limited so that a full field ends the search instead of looping for ever.
  for (int tries = 0; tries < 1001 && !slot; ++tries) {
    FieldSlotScript* s = fieldSlots[static_cast<size_t>(random().Range(0, static_cast<int>(fieldSlots.size())))];
    if (s->isFree()) slot = s;
  }
  if (!slot) return;
  // Goes around PlaceToken, so no SpawnLaunched event is raised for this token.
  TokenScript* token = TakeTokenOnto(slot);
  // The kind and status the pooled element last had, a random power and four turns.
  TokenDataStruct data = token->currentTokenData();
  // The upper end is left out, so the power is 1 to 9.
  data.tokenPower = random().Range(1, 10);
  data.remainedTurn = 4;
  data.positionSlot = slot;
  token->setCurrentTokenData(data);
}

}  // namespace mino
