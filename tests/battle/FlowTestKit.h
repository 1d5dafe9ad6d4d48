#pragma once
#include <gtest/gtest.h>

#include <string>

#include "battle/FieldSlotScript.h"
#include "battle/HandSlotScript.h"
#include "battle/HandStaticSlotScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TokenManager.h"
#include "battle/TokenScript.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "scene/BattleLauncher.h"
#include "support/Harness.h"

namespace mino::flowtest {

using State = InteractiveState;
using TokenType = TokenDataClass::TokenType;

inline StageManager& Stage(Harness& h) { return *h.hub().stageManager; }
inline StatusManager& Status(Harness& h) { return *h.hub().statusManager; }
inline TokenManager& Tokens(Harness& h) { return *h.hub().tokenManager; }

inline std::string LabelOf(const Node* node) {
  return node && node->labelIf() ? node->labelIf()->text() : std::string("<none>");
}

// Starts the battle of `floor` against `vs` and runs until it is playable.
inline void StartBattleAndWait(Harness& h, int floor, VsCharacter vs = VsCharacter::alice) {
  BattleLauncher::StartBattle(h.hub(), floor, vs);
  h.RunUntil([&] { return Stage(h).interactiveState() == State::interactable; }, 1200, "the battle set-up");
}

// Runs until no fragment is in flight (the spawns of the battle start, for example).
inline void WaitForFragments(Harness& h) {
  h.RunUntil([&] { return Stage(h).allFragCounter == 0; }, 600, "every fragment landing");
}

// Puts a token of `kind` on slot `index` with `power`, as the field's own placing does.
inline TokenScript* PlaceToken(Harness& h, int index, TokenType kind, int power) {
  TokenManager& tokens = Tokens(h);
  TokenScript* token = tokens.PlaceToken(tokens.fieldSlots[static_cast<size_t>(index)], kind, 1);
  token->ChangePower(true, power);
  return token;
}

// Empties the field and lets the removals settle, so a test starts from a known board.
inline void ClearField(Harness& h) {
  Tokens(h).FieldClear();
  WaitForFragments(h);
}

// The card in hand position `index`, or null.
inline TetrisCardScript* HandCard(Harness& h, int index) {
  return h.hub().tetrisCardManager->CardInHand(static_cast<size_t>(index));
}

inline Vec2 SlotWorld(Harness& h, int index) {
  return Harness::WorldOf(&Tokens(h).fieldSlots[static_cast<size_t>(index)]->node());
}

}  // namespace mino::flowtest
