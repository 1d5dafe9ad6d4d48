/*
 * Looks over a battle's state without changing it and describes the first rule it finds broken.
 * Check runs the counter, status, field and hand checks in that order and stops at the first
 * non-empty answer, so one message may hide later breaks. Each check returns an empty string when
 * its manager is absent.
 */
#include "battle/BattleInvariants.h"

#include <algorithm>

#include "battle/FieldSlotScript.h"
#include "battle/HandSlotScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TokenManager.h"
#include "battle/TokenScript.h"
#include "core/TotalManager.h"

namespace mino {

std::string BattleInvariants::Check(const TotalManager& hub) {
  for (auto check : {&CheckCounters, &CheckStatus, &CheckField, &CheckHand})
    if (std::string broken = check(hub); !broken.empty()) return broken;
  return {};
}

std::string BattleInvariants::CheckCounters(const TotalManager& hub) {
  const StageManager* stage = hub.stageManager;
  if (!stage) return {};
  const int all = stage->allFragCounter, card = stage->cardEffectFragCounter, draw = stage->cardDrawFragCounter;
  // Builds the text only when a check fails, which spares a sound frame the string work.
  auto counters = [&] {
    return "allFragCounter " + std::to_string(all) + ", cardEffectFragCounter " + std::to_string(card) +
           ", cardDrawFragCounter " + std::to_string(draw);
  };
  if (all < 0 || card < 0 || draw < 0) return "a fragment counter is negative: " + counters();
  // Positive counters are fine in other states; once the player may act, every fragment must have
  // landed.
  if (stage->interactiveState() == InteractiveState::interactable && (all != 0 || card != 0 || draw != 0))
    return "fragments in flight while interactable: " + counters();
  return {};
}

std::string BattleInvariants::CheckStatus(const TotalManager& hub) {
  const StatusManager* status = hub.statusManager;
  // Equal to the maximum passes, and there is no lower bound here: hp of 0 or below is not
  // reported.
  if (!status || status->hp() <= status->maxHp()) return {};
  return "hp " + std::to_string(status->hp()) + " above the maximum " + std::to_string(status->maxHp());
}

std::string BattleInvariants::CheckField(const TotalManager& hub) {
  const TokenManager* tokens = hub.tokenManager;
  if (!tokens) return {};
  const auto& slots = tokens->fieldSlots;
  for (size_t i = 0; i < slots.size(); ++i) {
    const TokenScript* token = slots[i]->tokenBelonged;
    if (!token) continue;
    const std::string where = "field slot " + std::to_string(i);
    if (!token->isOnField()) return where + " holds a token that is not on the field";
    // The link is kept on both sides, so code that moves a token must update the slot's
    // tokenBelonged and the token's positionSlot together.
    if (token->currentTokenData().positionSlot != slots[i])
      return where + " holds a token that stands on another slot";
    for (size_t j = 0; j < i; ++j)
      if (slots[j]->tokenBelonged == token)
        return "one token on field slots " + std::to_string(j) + " and " + std::to_string(i);
  }
  return {};
}

std::string BattleInvariants::CheckHand(const TotalManager& hub) {
  const TetrisCardManager* cards = hub.tetrisCardManager;
  if (!cards) return {};
  const auto& holders = cards->handSlots;
  size_t held = 0;
  for (size_t i = 0; i < holders.size(); ++i) {
    const TetrisCardScript* card = holders[i]->tetrisCardBelonged;
    if (!card) continue;
    ++held;
    // Looking only at earlier holders compares each pair once: holder 2 is checked against 0 and
    // 1.
    for (size_t j = 0; j < i; ++j)
      if (holders[j]->tetrisCardBelonged == card)
        return "one card in hand holders " + std::to_string(j) + " and " + std::to_string(i);
  }
  // Holders and positions are separate lists, so there may be more holders than positions. With 5
  // positions, 5 held cards pass and 6 are reported.
  if (held > cards->handStaticSlots.size())
    return std::to_string(held) + " cards in a hand of " + std::to_string(cards->handStaticSlots.size()) +
           " positions";
  return {};
}

}  // namespace mino
