#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/TokenDataClass.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Vec.h"

namespace mino {

class FieldSlotScript;
class ImageGradualer;
class Label;
class Node;
class ObjectPooledScript;
class ObjectPooler;
class TokenOuterTurnColorScript;
struct Image;
struct TokenDetailFacts;

// One token on a field slot: a monster, a boss, a potion or a trap. Holds its record, shows it
// (icon, power, turns left, status, shield, boss marker), changes it on request, takes its turn
// (status tick, then the countdown; when the count runs out it strikes or uses its ability),
// previews the aimed card's hit and reacts when the card is released over it.
class TokenScript : public Behaviour {
 public:
  using TokenType = TokenDataClass::TokenType;
  using TokenClass = TokenDataClass::TokenClass;
  using BadState = TokenDataClass::BadState;
  // Far floors of the endless climb stop here: what a full field of such tokens adds up to
  // stays clear of overflow.
  static constexpr int maxPower = 100'000'000;

  // Scene parts, wired by the token's template.
  Node* centerPoint = nullptr;  // centre of the hit box
  Vec2 posMin, posMax;          // the hit box while a piece is aimed
  ObjectPooledScript* op = nullptr;
  Label* tokenPowerTextViewer = nullptr;        // power, or the aimed preview
  Label* tokenTurnRemainedTextViewer = nullptr;  // turns left, as a number
  TokenOuterTurnColorScript* tokenTurnRemainedColorViewer = nullptr;
  Image* tokenSpriteImageViewer = nullptr;   // the kind's icon
  std::vector<Node*> badStatusIconList;      // 0 fire, 1 ice, 2 elec
  TokenClass currentClass{};
  std::vector<Image*> classMasks;            // set to the class's frame look
  Node* bossEffect = nullptr;                // shown exactly for the five bosses
  Node* isOverlappedAlarm = nullptr;         // shown while covered by the piece or a dragged skill
  ImageGradualer* skullAlarm = nullptr;      // fades in while the aimed card would kill
  Node* manaAlarm = nullptr;                 // no behaviour of its own
  Node* VibrateObj = nullptr;                // the part that shakes on the last turn
  Node* shieldSprite = nullptr;              // shown exactly while the token has a shield

  bool isSkillTargetOverlappedInner = false;
  bool isCursorOverlappedInner = false;
  bool isHavingShieldInner = false;
  TokenDataStruct currentTokenDataInner;

  // Properties.
  TokenDataStruct currentTokenData() const { return currentTokenDataInner; }
  void setCurrentTokenData(const TokenDataStruct& data);  // stores, then InitializeThisToken
  bool isHavingShield() const { return isHavingShieldInner; }
  void setIsHavingShield(bool value);
  // What its detail text is built from: the record, its class and its shield.
  TokenDetailFacts detailFacts() const;
  bool isCursorOverlapped() const { return isCursorOverlappedInner; }
  void setIsCursorOverlapped(bool value);  // preview: only when the value changes
  bool isSkillTargetOverlapped() const { return isSkillTargetOverlappedInner; }
  void setIsSkillTargetOverlapped(bool value);

  // Sets the token up from the catalogue on `slot` (power max(1, multiplier x level), the base
  // turn, one less against ellie, the golem's shield, the boss marker).
  void InitializeFromRawDict(TokenType kind, int level, FieldSlotScript* slot);
  // Refreshes the display from the record and records the token on its slot.
  void InitializeThisToken();
  void CurrentCardDataSelfSet() { InitializeThisToken(); }

  // Relative or absolute change of power. A shield takes a whole relative hit and breaks. At 0
  // or below the token dies (a monster gives its kill rewards). Returns the new power, or -1
  // when the token is not on the field (nothing changes then).
  int ChangePower(bool isAbsloute, int value);
  // Relative or absolute change of the countdown; when it runs out the count restarts and the
  // token acts (a potion or trap vanishes). Returns the remaining turns after that.
  int ChangeTurnRemained(bool isAbsloute, int value);
  // A new status replaces the old one; a living ghost shrugs it off.
  void ChangeBadStatus(BadState state);
  // Once per turn: the status tick, the slime's armour strip, then the countdown.
  void TakeOneTurn();
  // Takes the token off the field and back to the pool. A monster counts as removed.
  void DisableThis();
  // The card was released: a covered monster is attacked by a card-attack fragment, a potion
  // heals and is used up, a trap strikes (unless the card is dexternity).
  void OnCursorOverlapClickUp();

  // Whether this token is a boss (its marker is shown); bosses take their turns first.
  bool isBoss() const;
  // Whether the token stands on the field (shown and not back in its pool).
  bool isOnField() const;
  // Changes every time the element is placed anew, so holders of a pointer can tell whether it
  // is still the token they saw or a reused element.
  uint32_t placementSerial() const { return placementSerialInner; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Per-frame steps, in this order.
  void UpdateSkillTargetMouseOff();
  void UpdateCheckIsOverlapped();
  void UpdateOverlapAlarmFlash();
  void UpdatePointerDown();
  void OnPointerOverlappecd();
  void UpdateVibrate();
  void UpdateShieldFlicker();

  bool IsCoveredByAimedPiece();
  void RefreshOverlapAlarm();
  void ShowPreview();
  void ShowTrapCost();  // the hp a covering card would cost, on the trap's label
  void Die();
  void ActWhenCountRunsOut(int power);
  void Strike(int amount);
  void BossBettyAct();
  void BossCarrolAct();
  void BossDorothyAct();
  void BossEllieAct();
  void NecromancerDrain();
  bool TickStatus();
  void SlimeStrip();
  int StartTurn() const;
  void Flash(ObjectPooler* pool, Vec3 at) const;
  void HarmfulFlash() const;
  void FloatText(std::string_view text, Vec3 at, Color color) const;
  void SetPowerLabel(int value, Color color);

  uint32_t placementSerialInner = 0;
  uint32_t cursorSubscription = 0;  // the OnCursorClickUp handler while shown
};

}  // namespace mino
