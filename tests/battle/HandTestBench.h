#pragma once
#include <gtest/gtest.h>

#include <string>

#include "battle/CursorScript.h"
#include "battle/FieldSlotScript.h"
#include "battle/HandSlotScript.h"
#include "battle/HandStaticSlotScript.h"
#include "battle/StageManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "battle/TokenManager.h"
#include "battle/TokenScript.h"
#include "artifacts/ArtifactManager.h"
#include "artifacts/ArtifactSlotScript.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "scene/BattleLauncher.h"
#include "support/Harness.h"

namespace mino::test {

// A battle of floor 1 against alice, set up through the real flow and brought to the point where
// the player may act; with helpers to lay out the field and the hand for one card use.
class HandTestBench {
 public:
  using MinoType = TetrisCardData::MinoType;
  using MinoRotation = TetrisCardData::MinoRotation;
  using SpecialType = TetrisCardData::SpecialType;
  using TokenType = TokenDataClass::TokenType;

  static constexpr int kSetupFrames = 60 * 30;

  explicit HandTestBench(uint64_t seed = 7) : h(seed) {}

  TotalManager& hub() { return h.hub(); }
  StageManager& stage() { return *hub().stageManager; }
  TetrisCardManager& cards() { return *hub().tetrisCardManager; }
  CursorScript& cursor() { return *hub().cursorScript; }
  TokenManager& field() { return *hub().tokenManager; }

  // Starts the battle and waits until it is playable.
  void StartBattle() {
    BattleLauncher::StartBattle(hub(), 1, VsCharacter::alice);
    h.RunUntil([this] { return stage().interactiveState() == InteractiveState::interactable; }, kSetupFrames,
               "the battle to become playable");
  }

  // Takes every token off the field without the removals counting as kills.
  void ClearField() {
    const int kills = stage().enemyKillCount;
    field().FieldClear();
    stage().enemyKillCount = kills;
  }

  // A token of `type` with `power` on slot `index` (0-15, row by row from the top left).
  TokenScript* Place(int index, TokenType type, int power) {
    TokenScript* token = field().PlaceToken(field().fieldSlots[static_cast<size_t>(index)], type, 1);
    TokenDataStruct data = token->currentTokenData();
    data.tokenPower = power;
    data.remainedTurn = 5;
    token->setCurrentTokenData(data);
    return token;
  }

  Vec2 SlotPos(int index) { return field().fieldSlots[static_cast<size_t>(index)]->node().position().xy(); }

  // The card in hand position `position`.
  TetrisCardScript* HandCard(int position) {
    return cards().CardInHand(static_cast<size_t>(position));
  }

  // Gives the card at hand position 0 this record (its holder kept) and returns it.
  TetrisCardScript* SetFirstCard(MinoType type, MinoRotation rotation, int power, SpecialType special) {
    TetrisCardScript* card = HandCard(0);
    TetrisCardDataStruct d = card->currentCardData();
    d.minoType = type;
    d.minoRotation = rotation;
    d.minoPower = power;
    d.special = special;
    card->setCurrentCardData(d);
    return card;
  }

  // Presses `card`, drags its piece to `target` and releases it there `releaseFrame` frames
  // after the press (the drag takes frames 1 to 6).
  void Aim(TetrisCardScript* card, Vec2 target, int releaseFrame = 40) {
    h.Press(card->node().position().xy());
    constexpr int dragFrames = 6;
    h.DragTo(target, dragFrames);
    if (releaseFrame > dragFrames + 1) h.Step(releaseFrame - dragFrames - 1);
    h.Release(target);
  }

  // Runs until the used card's attack fragments have all landed.
  void WaitForCardHits() {
    h.RunUntil([this] { return stage().cardEffectFragCounter == 0; }, 600, "the card's hits to land");
  }

  // Runs until the end of the action has been played out and the player may act again.
  void WaitForNextTurn() {
    h.RunUntil([this] { return stage().interactiveState() == InteractiveState::interactable; }, 60 * 20,
               "the next turn");
  }

  // Puts an artifact into play for this battle, as the battle set-up does for owned ones.
  void GiveArtifact(ArtifactDataClass::ArtifactCode code) { hub().artiManager->PutIntoPlay(code, 0); }

  int Achieved(const std::string& id) const {
    int n = 0;
    for (const std::string& a : h.gameService.achievements) n += a == id;
    return n;
  }

  Harness h;
};

}  // namespace mino::test
