#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "artifacts/ArtifactManager.h"
#include "artifacts/ArtifactSlotScript.h"
#include "battle/CircularFlyingScript.h"
#include "battle/FieldSlotScript.h"
#include "battle/ScoringViewerScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TokenManager.h"
#include "battle/TokenScript.h"
#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "scene/BattleLauncher.h"
#include "support/Harness.h"
#include "text/ShortDialogueScript.h"

namespace mino::fieldtest {

using TokenType = TokenDataClass::TokenType;
using TokenClass = TokenDataClass::TokenClass;
using BadState = TokenDataClass::BadState;
using FragType = CircularFlyingScript::FragType;
using ArtifactCode = ArtifactDataClass::ArtifactCode;

// A battle brought to the point where the player may act, through the real set-up (with `kit`
// in place of the opponent's where given), with its first spawns landed and then the field
// emptied, so a test lays out its own board.
class FieldBattle {
 public:
  explicit FieldBattle(VsCharacter vs = VsCharacter::alice, int floor = 1, uint64_t seed = 11,
                       const BattleLauncher::Kit& kit = {})
      : h(seed) {
    BattleLauncher::StartBattle(h.hub(), floor, vs, kit);
    // A last-boss battle waits for its boss line to be read: a tap closes it.
    for (int frame = 0; frame < 60 * 40 && stage().interactiveState() != InteractiveState::interactable; ++frame) {
      const ShortDialogueScript* line = hub().shortDialogue;
      if (line && line->isShortDialogueOn && line->isPassable) h.Tap({0, 0});
      else h.Step();
    }
    EXPECT_EQ(stage().interactiveState(), InteractiveState::interactable) << "the battle set-up did not end";
    Settle();
    Clear();
  }

  TotalManager& hub() { return h.hub(); }
  TokenManager& tm() { return *hub().tokenManager; }
  StageManager& stage() { return *hub().stageManager; }
  StatusManager& status() { return *hub().statusManager; }

  FieldSlotScript* slot(int index) { return tm().fieldSlots[static_cast<size_t>(index)]; }

  // A token of `kind` and `level` on slot `index`, placed as the field places its tokens.
  TokenScript* Place(int index, TokenType kind, int level = 1) { return tm().PlaceToken(slot(index), kind, level); }
  // The power a token of `kind` gets at `level` from the catalogue's multiplier (the catalogue's
  // numbers are tuned, so tests read them rather than copy them).
  int PowerAt(TokenType kind, int level) {
    const float product = tm().FindTokenRawDataFromDict(kind).powerMultiplier * static_cast<float>(level);
    return std::max(1, static_cast<int>(product));
  }
  // The same with a chosen power and count.
  TokenScript* Place(int index, TokenType kind, int power, int turns) {
    TokenScript* t = Place(index, kind);
    TokenDataStruct d = t->currentTokenData();
    d.tokenPower = power;
    d.remainedTurn = turns;
    t->setCurrentTokenData(d);
    return t;
  }

  // Takes every token off the field; the removals do not count as kills here.
  void Clear() {
    const int kills = stage().enemyKillCount;
    tm().FieldClear();
    stage().enemyKillCount = kills;
  }

  // Runs until every fragment in flight has landed.
  void Settle(int maxFrames = 600) {
    h.RunUntil([this] { return stage().allFragCounter == 0; }, maxFrames, "every fragment to land");
  }

  // Puts an artifact into play for this battle, as the battle set-up does for owned ones.
  void Own(ArtifactCode code) { hub().artiManager->PutIntoPlay(code, 0); }

  // Fragments of `pool` still flying (handed out and not landed), in order of handing out.
  std::vector<CircularFlyingScript*> Flying(ObjectPooler* pool) {
    std::vector<CircularFlyingScript*> out;
    for (ObjectPooledScript* m : pool->enabledList)
      if (auto* f = m->Get<CircularFlyingScript>(); f && !f->hasLanded()) out.push_back(f);
    return out;
  }

  int TokensOfKind(TokenType kind) {
    int n = 0;
    for (FieldSlotScript* s : tm().fieldSlots)
      n += s->tokenBelonged && s->tokenBelonged->currentTokenData().tokenType == kind;
    return n;
  }
  int TokensOnField() {
    int n = 0;
    for (FieldSlotScript* s : tm().fieldSlots) n += s->tokenBelonged != nullptr;
    return n;
  }

  // The next uniform value the scene's random source will give, without drawing it.
  float PeekValue() {
    Random copy = h.scene().random;
    return copy.value();
  }

  // A player who cannot be hurt by what a test sets off.
  void Armour(int ap = 999) { status().setAp(ap); }

  Harness h;
};

}  // namespace mino::fieldtest
