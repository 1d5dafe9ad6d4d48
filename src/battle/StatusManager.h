#pragma once
#include "core/GameEvent.h"
#include "core/TokenDataClass.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace mino {

struct Image;
class Node;
class FrameFlashScript;
class FillAmountEaser;

// The player's numbers for the whole run: hp and maximum hp, mana, armour, level and experience.
// Each setter stores the value and refreshes the labels of the battle screen (and of the map
// screen where it is wired). Taking damage goes through evasion and armour; reaching a new level
// raises the maximum hp.
class StatusManager : public Behaviour {
 public:
  // A monster's hit reached the player, also when it was evaded (the artifacts react to it).
  Event<> onTakeDamage;

  // Current hp; never above maxHp, may go below 0 (the battle reads 0 or less as lost).
  int hp() const { return hpInner; }
  void setHp(int v);
  // Raising the maximum heals by the difference; lowering it caps hp. The same value again
  // changes nothing, not even the labels.
  int maxHp() const { return maxHpInner; }
  void setMaxHp(int v);
  // Flat bonus to the maximum gained in the run; setting it recomputes the maximum.
  int maxHpAdder() const { return maxHpAdderInner; }
  void setMaxHpAdder(int v);
  // Mana, never below 0; a rise plays the mana flash.
  int mp() const { return mpInner; }
  void setMp(int v);
  // Armour, never below 0; the shield picture shows exactly while it is above 0.
  int ap() const { return apInner; }
  void setAp(int v);
  // Level from 1. A rise heals 15 first with rare_alice; sets expMax to 2v(v + 3) and the
  // maximum hp from the level and the artifacts; unlocks the level achievements.
  int lv() const { return lvInner; }
  void setLv(int v);
  // Experience towards the next level. Reaching expMax rises exactly one level per assignment;
  // the excess stays (the bars may show more than full until the next assignment).
  float exp() const { return expInner; }
  void setExp(float v);

  float expMax = 0;      // experience needed for the next level
  float expStorage = 0;  // gained since the last scoring: the base of the next score

  // Battle screen.
  Node* hpTextViewer = nullptr;     // "12"; fragments that hurt or heal the player fly here
  Node* maxHpTextViewer = nullptr;  // "/20"
  Node* mpTextViewer = nullptr;
  Node* apTextViewer = nullptr;
  Node* lvTextViewer = nullptr;  // "Lv. 3"
  Image* expBar = nullptr;       // filled to exp / expMax
  FillAmountEaser* hpBar = nullptr;  // eases towards hp / maxHp
  // Map screen (wired by the map's builder; null until then).
  Node* hpTextViewerMap = nullptr;
  Node* maxHpTextViewerMap = nullptr;
  Node* lvTextViewerMap = nullptr;
  Image* expBarMap = nullptr;

  Node* hpHeart = nullptr;   // where hp texts and effects show
  Node* mpGem = nullptr;     // start of the leftover-mana fragments
  Node* apShield = nullptr;  // shown while armour is above 0
  FrameFlashScript* damagedFlash = nullptr;
  FrameFlashScript* healedFlash = nullptr;
  FrameFlashScript* manaFlash = nullptr;

  // The boxes the player presses to read about hp, mana, level and the enemies left.
  Node* hpInterfaceBox = nullptr;
  Node* mpInterfaceBox = nullptr;
  Node* lvInterfaceBox = nullptr;
  Node* monsterInterfaceBox = nullptr;

  // A hit on the player: evaded by chance ("회피!"), else absorbed by armour before hp; the
  // damage flash plays unless evaded.
  // `cause` (and the striking token's kind) go with the playerDamaged event.
  void TakeDamage(int amount, GameEvent::DamageCause cause = GameEvent::DamageCause::token,
                  TokenDataClass::TokenType striker = {});
  // Heals up to the maximum and plays the heal flash.
  void TakeHeal(int amount);
  // Gains experience, raised by the stage level over the player's level and the power-ups;
  // also adds to expStorage. A negative amount is ignored.
  void HarvestExp(float amount);
  // Counts the cooling deck cards down and starts the tokens' turn sequence.
  void TakeOneTurn();

  // While the battle is interactive, a press on a status box lifts it and opens its details.
  void Update() override;

 private:
  void RefreshHpLabels();
  void RefreshMaxHpLabels();
  void RefreshHpBar();
  void RefreshExpBars();
  void UnlockLevelAchievements();
  bool IsEvaded();
  void UpdateStatusBoxPress();

  int hpInner = 0;
  int maxHpInner = 0;
  int maxHpAdderInner = 0;
  int mpInner = 0;
  int apInner = 0;
  int lvInner = 0;
  float expInner = 0;
};

}  // namespace mino
