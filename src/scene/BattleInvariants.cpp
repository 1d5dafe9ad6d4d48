/*
 * Reads the managers' live state and returns a one-line text for the first contradiction it meets;
 * an empty string means that none was found. Check runs the stateless passes in a fixed order.
 * CheckFrame puts a broken event stored by Hear in front of them and the turn-cycle watch behind
 * them. That watch carries a frame counter and a flag from one call to the next, so a watched game
 * needs one lasting object, fed through Hear as events arise and asked once a frame. The game
 * itself is only read, never changed.
 */
#include "scene/BattleInvariants.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/FieldSlotScript.h"
#include "battle/HandSlotScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TokenManager.h"
#include "battle/TokenScript.h"
#include "battle/ConcentrateHighlighter.h"
#include "battle/TetrisCardScript.h"
#include "artifacts/ArtifactManager.h"
#include "core/EnumNames.h"
#include "core/GameEvent.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "run/RewardManager.h"
#include "skills/SkillManager.h"
#include "text/ShortDialogueScript.h"

namespace mino {

std::string BattleInvariants::Check(const TotalManager& hub) {
  // The first text that is not empty ends the loop, so one call reports one fault: with a negative
  // counter and a hidden pooled element at the same time, only the counter is named.
  for (auto check : {&CheckCounters, &CheckPools, &CheckStatus, &CheckPowers, &CheckField, &CheckHand})
    if (std::string broken = check(hub); !broken.empty()) return broken;
  return {};
}

std::string BattleInvariants::CheckFrame(const TotalManager& hub) {
  // The exchange returns the stored text and empties it in one step, so Hear can store again. This
  // return, like the next one, comes before CheckTurnCycle, so on such a call neither the frame
  // counter nor the draw flag moves.
  if (!heardBroken.empty()) return std::exchange(heardBroken, {});
  if (std::string broken = Check(hub); !broken.empty()) return broken;
  return CheckTurnCycle(hub);
}

void BattleInvariants::Hear(const GameEvent& event) {
  // Keeps the earliest broken event until CheckFrame collects it; events after it are not even
  // examined.
  if (!heardBroken.empty()) return;
  if (const auto* hit = std::get_if<GameEvent::PlayerDamaged>(&event.payload)) {
    // The inner maximum keeps surplus armour from raising hp: a hit of 10 at hp 30 must leave 24
    // against armour 4, and 30 against armour 15. Nothing is clamped at 0, so the same hit at hp 6
    // without armour must leave -4.
    const int expected = hit->evaded ? hit->hpBefore : hit->hpBefore - std::max(0, hit->amount - hit->armourBefore);
    if (hit->hpAfter != expected)
      heardBroken = "a hit of " + std::to_string(hit->amount) + " against armour " + std::to_string(hit->armourBefore) +
                    " took hp from " + std::to_string(hit->hpBefore) + " to " + std::to_string(hit->hpAfter);
  } else if (const auto* heal = std::get_if<GameEvent::PlayerHealed>(&event.payload)) {
    // A range rather than one value, so a heal that is cut short passes: 5 points at hp 28 may end
    // anywhere from 28 to 33. A negative amount turns the range downwards, -3 at hp 28 allowing 25
    // to 28.
    if (heal->hpAfter < std::min(heal->hpBefore, heal->hpBefore + heal->amount) ||
        heal->hpAfter > heal->hpBefore + std::max(0, heal->amount))
      heardBroken = "a heal of " + std::to_string(heal->amount) + " took hp from " + std::to_string(heal->hpBefore) +
                    " to " + std::to_string(heal->hpAfter);
  }
}

std::string BattleInvariants::CheckPools(const TotalManager& hub) {
  // The name goes into the message, as the pool itself carries none that is read here. A pool is
  // checked only if it has an entry in this table, so a new one must be added by hand.
  const std::pair<const char*, const ObjectPooler*> pools[] = {
      {"manaFragmentOp", hub.manaFragmentOp},
      {"tokenAttackFragmentOp", hub.tokenAttackFragmentOp},
      {"cardAttackFragmentOp", hub.cardAttackFragmentOp},
      {"cardDisappearEffectOp", hub.cardDisappearEffectOp},
      {"textAlarmOp", hub.textAlarmOp},
      {"drawCardFragmentOp", hub.drawCardFragmentOp},
      {"spawnTokenFragmentOp", hub.spawnTokenFragmentOp},
      {"skillEffectOp", hub.skillEffectOp},
      {"healFragOp", hub.healFragOp},
      {"mapButtonOp", hub.mapButtonOp},
      {"harmfulEffectOp", hub.harmfulEffectOp},
      {"fireEffectOp", hub.fireEffectOp},
      {"iceEffectOp", hub.iceEffectOp},
      {"elecEffectOp", hub.elecEffectOp},
      {"tokenDisappearEffectOp", hub.tokenDisappearEffectOp},
      {"lockBreakEffectOp", hub.lockBreakEffectOp},
      {"rewardFragmentOp", hub.rewardFragmentOp},
      {"emptyManaFragmentOp", hub.emptyManaFragmentOp},
      {"artiAttackFragmentOp", hub.artiAttackFragmentOp},
      {"bossSpawnFragmentOp", hub.bossSpawnFragmentOp},
      {"card pool", hub.tetrisCardManager->op},
      {"token pool", hub.tokenManager->tokenOp},
      {"skill pool", hub.skillManager->op},
      {"artifact pool", hub.artiManager->artifactSlotOp},
      {"reward slot pool", hub.rewardManager->op},
      {"highlight pool", hub.concentrateHighlighter->op},
  };
  for (const auto& [name, pool] : pools)
    if (std::string broken = CheckPool(name, pool); !broken.empty()) return broken;
  return {};
}

// Shown in use and hidden at rest: a member in both lists breaks one of the two. A member twice
// in the same list is looked for among the members in use only, which are few.
std::string BattleInvariants::CheckPool(const char* name, const ObjectPooler* pool) {
  // A null entry in the table passes as sound.
  if (!pool) return {};
  const auto& used = pool->enabledList;
  for (size_t i = 0; i < used.size(); ++i) {
    if (used[i]->poolMaster != pool) return std::string(name) + ": an element in use belongs to another pool";
    if (!used[i]->node().activeSelf()) return std::string(name) + ": an element in use is hidden";
    // Looks back at earlier elements only, so each pair is compared once.
    for (size_t j = 0; j < i; ++j)
      if (used[j] == used[i]) return std::string(name) + ": an element is in use twice";
  }
  // Members of renewedList count as resting too: they must be hidden and point back to this pool
  // just like those of disabledList.
  for (const auto* resting : {&pool->disabledList, &pool->renewedList})
    for (const ObjectPooledScript* member : *resting) {
      if (member->poolMaster != pool) return std::string(name) + ": an element at rest belongs to another pool";
      if (member->node().activeSelf()) return std::string(name) + ": an element at rest is shown";
    }
  return {};
}

std::string BattleInvariants::CheckCounters(const TotalManager& hub) {
  const StageManager* stage = hub.stageManager;
  const int all = stage->allFragCounter, card = stage->cardEffectFragCounter, draw = stage->cardDrawFragCounter;
  // A lambda, so the text is put together only when a check has failed; both messages then show
  // all three counters.
  auto counters = [&] {
    return "allFragCounter " + std::to_string(all) + ", cardEffectFragCounter " + std::to_string(card) +
           ", cardDrawFragCounter " + std::to_string(draw);
  };
  if (all < 0 || card < 0 || draw < 0) return "a fragment counter is negative: " + counters();
  // A skill used between cards sends its fragments while the battle stays interactable (a shot
  // in the air, the draws of a refreshed hand), so only a card's own attacks must be over by then.
  if (stage->interactiveState() == InteractiveState::interactable && card != 0)
    return "card attacks in flight while interactable: " + counters();
  return {};
}

std::string BattleInvariants::CheckStatus(const TotalManager& hub) {
  const StatusManager* status = hub.statusManager;
  if (status->hp() > status->maxHp())
    return "hp " + std::to_string(status->hp()) + " above the maximum " + std::to_string(status->maxHp());
  // Hp may go below 0 in a lost battle, but a run goes on only while the player lives.
  if (status->hp() < 1 && hub.stageManager->interactiveState() == InteractiveState::mapping)
    return "the map goes on with hp " + std::to_string(status->hp());
  if (status->mp() < 0) return "mana " + std::to_string(status->mp()) + " below 0";
  if (status->ap() < 0) return "armour " + std::to_string(status->ap()) + " below 0";
  return {};
}

std::string BattleInvariants::CheckPowers(const TotalManager& hub) {
  const TetrisCardManager* cards = hub.tetrisCardManager;
  for (size_t i = 0; i < cards->handSlots.size(); ++i) {
    const TetrisCardScript* card = cards->handSlots[i]->tetrisCardBelonged;
    // An empty holder has no power to check. Both limits below are inclusive.
    if (!card) continue;
    const int power = card->currentCardData().minoPower;
    if (power < TetrisCardScript::minPower || power > TetrisCardScript::maxPower)
      return "the card in hand holder " + std::to_string(i) + " has power " + std::to_string(power);
  }
  return {};
}

std::string BattleInvariants::CheckTurnCycle(const TotalManager& hub) {
  const StageManager* stage = hub.stageManager;
  const InteractiveState state = stage->interactiveState();
  const bool inCycle = state == InteractiveState::cardEffectWaiting || state == InteractiveState::drawWaiting;
  const bool waitsForPress = hub.shortDialogue->isShortDialogueOn;
  // True only on the call where the state has gone straight from drawWaiting to interactable. It
  // must be worked out before the next line overwrites the flag with the present state.
  const bool handedBack = wasDrawWaiting && state == InteractiveState::interactable;
  wasDrawWaiting = state == InteractiveState::drawWaiting;
  if (handedBack && stage->cardDrawFragCounter != 0)
    return "the turn came back to interactable with " + std::to_string(stage->cardDrawFragCounter) +
           " draws in flight";
  // Leaving both waiting states clears the count, while a line waiting for a press merely freezes
  // it. Passing from cardEffectWaiting to drawWaiting does not restart it: 2000 frames in one and
  // 1601 in the other make 3601.
  if (!inCycle) framesInTurnCycle = 0;
  else if (!waitsForPress) ++framesInTurnCycle;
  // The limit is 3600, so a count of 3600 still passes and 3601 is reported. The count is not
  // cleared by the report, so later calls repeat it until the state leaves the cycle.
  if (framesInTurnCycle <= turnCycleFrames) return {};
  return "the turn cycle has not come back to interactable for " + std::to_string(framesInTurnCycle) +
         " frames (state " + std::string(NameOf(state)) + ")";
}

std::string BattleInvariants::CheckField(const TotalManager& hub) {
  const TokenManager* tokens = hub.tokenManager;
  const auto& slots = tokens->fieldSlots;
  for (size_t i = 0; i < slots.size(); ++i) {
    const TokenScript* token = slots[i]->tokenBelonged;
    if (!token) continue;
    // Checked every frame: the slot's name is only spelt out when something broke.
    auto where = [i] { return "field slot " + std::to_string(i); };
    if (!token->isOnField()) return where() + " holds a token that is not on the field";
    // The link must hold in both directions: the slot names the token, and the token's own data
    // must name this very slot. Moving a token therefore means updating both sides before the next
    // check.
    if (token->currentTokenData().positionSlot != slots[i])
      return where() + " holds a token that stands on another slot";
    for (size_t j = 0; j < i; ++j)
      if (slots[j]->tokenBelonged == token)
        return "one token on field slots " + std::to_string(j) + " and " + std::to_string(i);
  }
  return {};
}

std::string BattleInvariants::CheckHand(const TotalManager& hub) {
  const TetrisCardManager* cards = hub.tetrisCardManager;
  const auto& holders = cards->handSlots;
  // Counts occupied holders, because the limit is the number of handStaticSlots and not the length
  // of handSlots.
  size_t held = 0;
  for (size_t i = 0; i < holders.size(); ++i) {
    const TetrisCardScript* card = holders[i]->tetrisCardBelonged;
    if (!card) continue;
    ++held;
    // An empty earlier holder cannot match, since card is not null here.
    for (size_t j = 0; j < i; ++j)
      if (holders[j]->tetrisCardBelonged == card)
        return "one card in hand holders " + std::to_string(j) + " and " + std::to_string(i);
  }
  // Comes after the loop, so a card held twice is reported as a duplicate and not as one card too
  // many.
  if (held > cards->handStaticSlots.size())
    return std::to_string(held) + " cards in a hand of " + std::to_string(cards->handStaticSlots.size()) +
           " positions";
  return {};
}

}  // namespace mino
