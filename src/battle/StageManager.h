#pragma once
#include <cstdint>
#include <vector>

#include "core/GameEnums.h"
#include "core/InventoryStruct.h"
#include "core/MapButtonDataClass.h"
#include "core/TetrisCardData.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace mino {

class BattleMapNode;
class Node;
class SpriteSlider;
struct FadeGroup;

// Drives one battle: its counters and labels, the input state every interactive element checks,
// the set-up and end-of-action sequences, the per-frame win/lose check, the system alarm, the
// opponent's every-turn rule, the three end sequences and the ways back to the menu.
//
// Its sequences must run on this behaviour (stage->StartSequence(stage->StartDelay(map))):
// a sequence started on the map node would stop as soon as the map screen is hidden.
class StageManager : public Behaviour {
 public:
  using InteractiveState = mino::InteractiveState;

  // The battle's moments, raised where the flow reaches them (the artifacts react to them).
  Event<> onBattleStart;
  Event<> onBattleEnd;  // the battle won or lost, before the board is cleared
  Event<> onTurnEnd;    // after a card's effect has settled, before onCardUse
  Event<TetrisCardData::SpecialType> onCardUse;
  Event<> onSkillUse;   // a skill paid for
  // The battle's set-up and clean-up, for the loadout above it (skills, artifacts): the run's
  // owned ones go into play from currentInventory, leave with the board, and tick each turn.
  Event<> onLoadoutIntoPlay;
  Event<> onBoardClear;
  Event<> onNextTurn;  // the turn cycle's last step before the player acts again

  // The short alarms that block input for a second. The text comes from the misc words.
  enum class SystemAlarmCode : int32_t {
    notEnoughMana = 0,
    notEnoughCooltime = 1,
    notEnoughSkillAmmo = 2,
  };

  // Properties: each setter stores the value and rewrites its labels (only when they change).
  float stageLv() const { return stageLvInner; }
  void setStageLv(float value);  // "Lv. " + the value without decimals
  int remainedEnemies() const { return remainedEnemiesInner; }
  void setRemainedEnemies(int value);  // the number; hidden in a last-boss battle
  int turn() const { return turnInner; }
  void setTurn(int value);  // "Turn " + the number
  int score() const { return scoreInner; }
  void setScore(int value);  // both score labels: "SCORE " + the number
  InteractiveState interactiveState() const { return interactiveStateInner; }
  // Stores the state, sets the toggles' usability and, outside `interactable`, makes every
  // hand-card highlight fully transparent.
  void setInteractiveState(InteractiveState value);

  int enemyKillCount = 0;         // monsters removed from the field in this battle
  int cardEffectFragCounter = 0;  // card-attack fragments of the current card still in flight
  int cardDrawFragCounter = 0;    // draw fragments still in flight
  int allFragCounter = 0;         // fragments of any kind still in flight
  float systemAlarmTimer = 0;     // seconds left on the system alarm
  TetrisCardData::SpecialType usedCardType = TetrisCardData::SpecialType::normal;
  BattleMapNode* currentMap = nullptr;  // the node whose battle is being fought
  InventoryStruct currentInventory;       // the run inventory
  float wait1 = 0.35f, wait2 = 1.f, wait3 = 0.1f;
  int wonBattleCount = 0;  // ordinary battles won in this run since it was started or continued

  // Labels (nodes carrying a Label). The second score label sits on the map screen; either
  // score label may be missing.
  Node* stageLvTextViewer = nullptr;
  Node* remainedEnemiesTextViewer = nullptr;
  Node* turnTextViewer = nullptr;
  Node* scoreTextViewer = nullptr;
  Node* mapScoreTextViewer = nullptr;
  // The system alarm box (a FadeGroup) and its text.
  Node* systemAlarmObj = nullptr;
  Node* systemAlarmTextViewer = nullptr;
  // The highlight groups over the hand cards, pulsing while `interactable`.
  std::vector<FadeGroup*> cardCg;
  // Battle interface panels: slid in when a battle starts and out when it ends.
  std::vector<SpriteSlider*> spriteSliderList;
  SpriteSlider* bossPortSlider = nullptr;
  SpriteSlider* bossAlertSlider1 = nullptr;
  SpriteSlider* bossAlertSlider2 = nullptr;
  Node* mapToggleButton = nullptr;
  Node* menuToggleButton = nullptr;
  // Shown while the map is looked at from a battle: closes the map again.
  Node* mapPeekBackButton = nullptr;
  // The opponent's portrait on the battle screen (the boss flies in from it) and the picture
  // of the boss portrait panel.
  Node* vsCharPortrait = nullptr;
  Node* bossPortraitViewer = nullptr;
  // End screens and their words.
  Node* gameOverScreen = nullptr;
  Node* gameVictoryScreen = nullptr;
  Node* gameOverText = nullptr;
  Node* gameVictoryText = nullptr;
  Node* gameVictoryButton = nullptr;
  Node* bossAliceDefeat = nullptr;
  Node* bossBettyDefeat = nullptr;
  Node* bossCarrolDefeat = nullptr;
  Node* bossDorothyDefeat = nullptr;
  Node* bossEllieDefeat = nullptr;
  // The map screen and its frame with the tabs (the tabs and their pages are the run's
  // InventoryViewScript).
  Node* mapObj = nullptr;
  Node* mapObjWithInventory = nullptr;

  // Sets up and starts the battle of `map`; started by the map node's press.
  Sequence StartDelay(BattleMapNode* map);
  // The end-of-action turn cycle; started only by this manager's per-frame work.
  Sequence ChangeStateToDrawWaiting();
  // The per-frame win/lose check; true means the battle goes on.
  bool UpdateCheckTurnStart();
  void MakeSystemAlarm(SystemAlarmCode code);
  // The opponent's every-turn rule.
  void StageEffector();
  // A run starts or is continued: the counters of the battles before it read as at launch.
  void ResetForRun();
  // Stage level of a map floor.
  static float ReturnStageLv(int floor, float magnitute);
  void ClearGameBoard();

  Sequence GameOverSequence();
  Sequence GameClearSequence();
  Sequence GameClearWithBossSequence();
  // An end screen's button: back to the menu, hiding `page`.
  void QuitRewardPageAndGoHome(Node* page);
  // The return-to-menu button of the battle and map screens (the menu toggle). The saved run
  // is kept, so the run can be continued from the menu.
  void OnReturnToMenuButtonClick();
  // The map toggle: shows the map in front of a battle (input state `mapping`) and hides it
  // again, back to `interactable`.
  void OnMapToggleClick();
  // Whether the map or the way home may be taken now: in a settled turn, never in a lost one.
  bool ToggleUsable() const;
  bool isMapPeeking() const { return mapPeekInner; }
  // Advances the run one floor after a won battle or a finished reward page (the run climbs).
  void GoUpOneFloorForMapButtonInit();

  // True from the first step of StartDelay or an end sequence to its last: the map and menu
  // toggles stay unusable meanwhile, so a battle never goes on behind the menu.
  bool isBattleTransition() const { return battleTransitionInner; }
  // The node kind of the battle being fought (`battle` when there is none).
  MapButtonDataClass::MapButtonType currentMapType() const;
  // The kills that win the current battle (0 when there is none).
  int currentDefeatCount() const;

  void Awake() override;
  void Update() override;

 private:
  void UpdateSystemAlarm();
  void UpdateCardHighlightPulse();
  void UpdateToggleAndCardEffectEnd();
  void RefreshToggles();
  void RefreshRemainedEnemiesLabel();
  void SlideAllPanelsIn();
  void ShowMapPeek(bool show);
  void SlideAllPanelsOut();
  void LaunchBossSpawn();
  void DiscardLeftmostHandCard();
  void UnlockTurnEndAchievements();
  void ShowOpponentDefeatPicture(bool show);
  void ShowMenuScreen();
  Sequence Settle();
  Sequence Drain();
  Sequence BossIntro();
  Sequence ConvertLeftoverMana();

  float stageLvInner = 0;
  int remainedEnemiesInner = 0;
  int turnInner = 0;
  int scoreInner = 0;
  // `menu` until the menu says otherwise: a fresh scene has hp 0, and an `interactable`
  // default would end a battle that never began.
  InteractiveState interactiveStateInner = InteractiveState::menu;
  bool battleTransitionInner = false;
  bool mapPeekInner = false;
};

}  // namespace mino
