#pragma once
#include <vector>

#include "battle/TokenList.h"
#include "core/GameEnums.h"
#include "core/TokenDataClass.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/Vec.h"
#include "engine/Widgets.h"

namespace mino {

class FieldSlotScript;
class Node;
class ObjectPooler;
class TokenScript;

// The battle field: its slots, the token catalogue and pool, what is placed on the field each
// turn (an item or two, monster spawns flying in, a strike when the field is full), the tokens'
// turn sequence, the field's geometry for aiming and the red flash of the tokens' turn.
class TokenManager : public Behaviour {
 public:
  using TokenType = TokenDataClass::TokenType;

  // A monster was killed on the field (the artifacts react to it).
  Event<> onEnemyKill;

  // The 16 slots, row by row from the top left. Every search walks them in this order.
  std::vector<FieldSlotScript*> fieldSlots;
  int trapCounter = 0;      // traps stepped on since the last reset (saved with the run)
  // The item draw's weights: each side starts at its own and grows while the other is drawn, over
  // every run of the session.
  static constexpr float kPotionWeight = 10, kTrapWeight = 20;
  float potionBuffer = kPotionWeight;  // weight of the potion side of the item draw
  float trapBuffer = kTrapWeight;      // weight of the trap side
  // Monster kinds spawns may produce in this battle; duplicates weight the draw.
  std::vector<TokenType> ableTokenList;
  TokenScript* currentBoss = nullptr;  // the boss of a last-boss battle
  bool isBossDefeated = false;         // set when currentBoss leaves the field
  static constexpr float wait1 = 0.35f;  // between the bosses' turns and the others'

  // Geometry, recomputed every frame from the two markers: mormot2 is the centre of the
  // top-left slot, mormot1 the centre of the slot to its right.
  float fieldSize = 0;  // world distance between neighbouring slot centres
  Node* mormot1 = nullptr;
  Node* mormot2 = nullptr;
  Vec2 FullfieldMin, FullfieldMax;  // corners of the whole 4 x 4 field, world units

  Node* fieldRedFlash = nullptr;       // a red square over the whole field
  FadeGroup* fieldRedFlashCg = nullptr;  // its opacity
  Node* fullField = nullptr;           // the field's root; its position is the field's centre

  // Ring colour by remaining turns: entry k - 1 for k turns.
  std::vector<Color> tokenTurnRemainedColorList;
  // Frame look by TokenClass: entry 0 monster, 1 item, 2 obj.
  std::vector<Image> maskList;
  TokenCatalogue tokenRawDict;        // one row per TokenType
  ObjectPooler* tokenOp = nullptr;    // the token pool, on this manager's node

  // The per-turn spawn step: an item (two against carrol), then 1 to 3 monsters flying in from
  // the stage-level label, or a strike on the player when the items filled the field.
  void MakeEnemiesByStageLv();
  // A tokenSpawn fragment landed on `slotObject`: a monster of `level` appears there.
  void SpawnTokenFromFragment(Node* slotObject, int level);
  // A bossSpawn fragment landed: the run's boss of `level` appears and becomes currentBoss.
  void SpawnBossTokenFromFragment(Node* slotObject, int level);
  // One trap on a random free slot (boss_alice's ability).
  void MakeSimpleTrap();
  // Chooses the monster kinds of this battle from the floor.
  void SetAbleTokenList();
  // Takes every token off the field (each counts as removed, see TokenScript::DisableThis).
  void FieldClear();
  // The placing step: a token from the pool onto `slot`, set up as `kind` of `level`.
  TokenScript* PlaceToken(FieldSlotScript* slot, TokenType kind, int level);
  // The slot's place in `fieldSlots` (0-15, row by row from the top left), or -1.
  int SlotIndexOf(const FieldSlotScript* slot) const;

  // Finders. Bosses are monsters. Each result is the caller's own.
  TokenScript* FindRandomMonsterToken();
  TokenScript* FindRandomTrapToken();
  TokenList ReturnAllMonsterToken() const;
  TokenList ReturnAllTrapToken() const;  // tokens of class obj and kind trap, in slot order

  TokenDictStruct FindTokenRawDataFromDict(TokenType type) const { return tokenRawDict.Find(type); }
  // For per-frame readers: the row itself, or null.
  const TokenDictStruct* FindTokenRawPtr(TokenType type) const { return tokenRawDict.FindPtr(type); }

  // Starts TakeOneTurnSequence on this manager and returns at once.
  void ReduceOneTurnToTokens();
  // The tokens' turns: bosses first, 0.35 s later the others in slot order. Only the tokens on
  // the field when it starts act, and one that left the field before its turn does not.
  Sequence TakeOneTurnSequence();

  void UpdateFieldRedFlashCg();
  void CalcFieldSize();
  // Debug aid (built only with --debug): a token of random power on a random free slot.
  void OnDebugSpawnButtonClick();

  // The run's opponent (infi while there is none).
  VsCharacter currentOpponent() const;

  void Awake() override;
  void Update() override;

 private:
  struct TurnEntry {
    TokenScript* token;
    unsigned placement;  // TokenScript::placementSerial() when the turn began
  };
  void RebuildFreeSlots();
  TokenScript* TakeTokenOnto(FieldSlotScript* slot);
  FieldSlotScript* LandingSlot(Node* slotObject);
  bool PlaceItems(TokenType item);
  TokenType DrawItemKind();
  int DrawItemLevel();
  void StrikeForFullField();
  void LaunchMonsterSpawns();
  TokenType DrawBossKind();
  void FlashAt(Vec3 position) const;
  TokenList TokensOfClass(TokenDataClass::TokenClass cls) const;

  std::vector<FieldSlotScript*> _fieldSlots;  // scratch: the free slots, rebuilt before each use
};

}  // namespace mino
