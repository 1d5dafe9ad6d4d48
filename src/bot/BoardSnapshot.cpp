/*
 * Copies the running battle into the plain values the bot plans with, keeping pointers back to the
 * scene elements for acting on them. The numbers stay as they were when Of was called, so a new
 * snapshot is needed after each move.
 */
#include "bot/BoardSnapshot.h"

#include "battle/FieldSlotScript.h"
#include "battle/HandSlotScript.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "battle/TokenManager.h"
#include "battle/TokenScript.h"
#include "core/TotalManager.h"
#include "skills/SkillManager.h"
#include "skills/SkillSlotScript.h"

namespace mino {

BoardSnapshot BoardSnapshot::Of(const TotalManager& hub) {
  BoardSnapshot board;
  const auto& fieldSlots = hub.tokenManager->fieldSlots;
  for (size_t i = 0; i < fieldSlots.size() && i < board.field.size(); ++i) {
    TokenScript* token = fieldSlots[i]->tokenBelonged;
    // A slot may still point to a token that has left the field; such a slot stays free, with a
    // null element.
    if (!token || !token->isOnField()) continue;
    const TokenDataStruct data = token->currentTokenData();
    board.field[i] = {token->currentClass, data.tokenType, data.tokenBadStatus, data.tokenPower, data.remainedTurn,
                      token->isHavingShield(), token->isBoss(), token};
  }
  board.handCapacity = hub.tetrisCardManager->handSlots.size();
  // Empty hand positions are skipped, so an index into the hand is not a hand slot number.
  for (HandSlotScript* holder : hub.tetrisCardManager->handSlots)
    if (TetrisCardScript* card = holder->tetrisCardBelonged) board.hand.push_back({card->currentCardData(), card});
  const SkillManager* skills = hub.skillManager;
  for (SkillSlotScript* skill : skills->currentSkillSlotList) {
    const SkillDataStruct data = skill->currentSkillData();
    board.skills.push_back({data, skills->FindSkillRawDataFromDict(data.skillCode).targetType, skill});
  }
  const StatusManager& status = *hub.statusManager;
  board.hp = status.hp();
  board.maxHp = status.maxHp();
  board.mp = status.mp();
  board.ap = status.ap();
  board.lv = status.lv();
  return board;
}

}  // namespace mino
