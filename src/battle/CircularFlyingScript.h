#pragma once
#include <cstdint>

#include "core/ArtifactDataClass.h"
#include "core/EnumNames.h"
#include "core/TetrisCardData.h"
#include "core/TokenDataClass.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Vec.h"

namespace mino {

class Node;
class ObjectPooledScript;
class ObjectPooler;
class TokenScript;

// A fragment: a pooled element that flies on a curved path to its target, applies its kind's
// effect once when it arrives, shows its hit look for a while and returns to its pool. While it
// flies it counts in StageManager.allFragCounter; the battle cycle waits on that counter, so
// every fragment lowers it exactly once, also when its target left the field while it flew.
class CircularFlyingScript : public Behaviour {
 public:
  // What a fragment does on arrival; each pool's template carries one kind.
  enum class FragType : int32_t {
    mana = 0,         // +1 mana
    cardAttack = 1,   // the card hit on the target token
    tokenAttack = 2,  // damages the player
    drawCard = 3,     // draws a card into the target holder
    tokenSpawn = 4,   // a monster appears on the target slot
    heal = 5,         // heals the player
    none = 6,         // nothing (reward fragments)
    emptyMana = 7,    // leftover mana turned into experience
    artiAttack = 8,   // an artifact's hit on the target token
    bossSpawn = 9,    // the boss appears on the target slot
  };

  ObjectPooledScript* op = nullptr;  // its pool membership, found at creation
  Vec2 startPos, endPos;
  Vec2 curvePos;     // the control point: one of four fixed points of the scene
  float speed = 0;   // growth rate of the progress
  float count = 0;   // progress: 0 at launch, 1 on arrival, then grows by the frame time
  Node* trail = nullptr;      // the streak behind it, from the second frame of the flight on
  Node* efftects = nullptr;   // its look in flight
  Node* hitEffect = nullptr;  // its look after arrival
  FragType fragType = FragType::none;  // set by its pool's template
  Node* fragEffectTarget = nullptr;    // a token, a hand holder or a field slot
  int fragEffectAmount = 0;            // damage, heal, level or mana
  TetrisCardDataStruct cardData;       // the card of a card attack
  ArtifactDataStruct artiData;         // the artifact of an artifact attack (not read on arrival)
  // A token attack's source: a token of this kind, or (false) the full field.
  bool struckByToken = false;
  TokenDataClass::TokenType striker{};

  // Starts a flight. The launcher then sets the target, the amount and the card in the same
  // frame, before the fragment first moves.
  void SetFlying(Vec2 start, Vec2 end);
  // Takes a fragment from `pool` and starts its flight: the common first two steps of every
  // launcher.
  static CircularFlyingScript* Launch(ObjectPooler* pool, Vec2 start, Vec2 end);

  // Landed: the effect was applied and the counter lowered; the hit look is showing.
  bool hasLanded() const { return !inFlight; }
  // The token aimed at, if it is still the placement seen when the flight began; null when it
  // left the field or its element was reused for another token meanwhile.
  TokenScript* liveTargetToken() const;
  // The token element aimed at, as it is now (it may have left the field).
  TokenScript* targetToken() const;
  // The target's power now, or the last power seen while the fragment flew when its element
  // was reused for another token: what a hit's experience is measured against.
  int targetLastPower() const;

  void Awake() override;
  void Update() override;

 private:
  void OnTakenFromPool();
  void OnReturnedToPool();
  void UpdateFlight(float dt);
  void UpdateLanding(float dt);
  void Land();
  void ApplyArrivalEffect();
  void LowerSpecialCounter();
  void FloatText(const char* prefix, int number, Color color) const;
  void NoteTarget();

  bool inFlight = false;         // counted in allFragCounter, not yet landed
  bool targetNoted = false;      // the target's placement was read on the first flight step
  uint32_t targetPlacement = 0;  // its TokenScript::placementSerial() then
  int targetPowerSeen = 0;       // its power on the last flight step at which it was still there
  Vec2 lastPos;                  // where it was last frame, to lay the trail along the path
};

MINO_ENUM_NAMES(CircularFlyingScript::FragType, "FragType",
                {{CircularFlyingScript::FragType::mana, "mana"},
                 {CircularFlyingScript::FragType::cardAttack, "cardAttack"},
                 {CircularFlyingScript::FragType::tokenAttack, "tokenAttack"},
                 {CircularFlyingScript::FragType::drawCard, "drawCard"},
                 {CircularFlyingScript::FragType::tokenSpawn, "tokenSpawn"},
                 {CircularFlyingScript::FragType::heal, "heal"},
                 {CircularFlyingScript::FragType::none, "none"},
                 {CircularFlyingScript::FragType::emptyMana, "emptyMana"},
                 {CircularFlyingScript::FragType::artiAttack, "artiAttack"},
                 {CircularFlyingScript::FragType::bossSpawn, "bossSpawn"}});

}  // namespace mino
