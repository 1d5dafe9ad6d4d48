#pragma once
#include <functional>

#include "core/GameEnums.h"
#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Vec.h"

namespace mino {

struct Content;
class ObjectPooler;

// The managers the hub reaches. Declared here only: the scene sets each field as it builds, so the
// hub includes none of the folders above it.
class TetrisCardManager;
class CursorScript;
class TokenManager;
class StatusManager;
class ConcentrateHighlighter;
class StageManager;
class SkillManager;
class MenuManager;
class InventoryViewScript;
class FadeInOutScript;
class CharPortraitAnimController;
class RewardManager;
class ArtifactManager;
class ScoringViewerScript;
class SaveLoadManager;
class VsCharacterPortraitScript;
class ShortDialogueScript;
class EndGameScoreIndicatorScript;
class EndGameRewardViewer;
class BasePowerUpManager;
class TutorialManager;
class UpperAlertMesseage;
class AudioManager;
class SFXManager;
class TokenInfoPanelScript;
class SettingsManager;
class PlayServiceManager;
class DailyChallenge;
class ArtifactQuery;
class RunSide;
class InfoPanel;

// The one hub of the game scene: every element reaches every manager and every pool
// through `TotalManager::instance`. It also owns the display language, the camera shake and the
// pointer hit-tests. Created first and wired by the scene as it builds; its Awake registers it and
// stops the start, naming the field, if the scene left a manager, a pool or a gate unset. So every
// field is set whenever an element runs, and no element may use the hub before its own Awake
// (they use it from Update or on input).
class TotalManager : public Behaviour {
 public:
  using Lang = mino::Lang;  // TotalManager.Lang

  static TotalManager* instance;  // set in Awake, cleared when the hub is destroyed

  ~TotalManager() override;

  Lang lang = Lang::kor;
  Node* interfaceRoot = nullptr;  // its horizontal scale turns interface units into world units
  const Content* content = nullptr;  // the catalogues read at start-up; owned by the GameScene

  TetrisCardManager* tetrisCardManager = nullptr;
  CursorScript* cursorScript = nullptr;
  TokenManager* tokenManager = nullptr;
  StatusManager* statusManager = nullptr;
  ConcentrateHighlighter* concentrateHighlighter = nullptr;
  StageManager* stageManager = nullptr;
  SkillManager* skillManager = nullptr;
  MenuManager* menuManager = nullptr;
  RunSide* runSide = nullptr;  // the menu manager, as the battle sees the run
  InventoryViewScript* inventoryView = nullptr;  // the tabs beside the map and the inventory page
  FadeInOutScript* fadeInOuter = nullptr;
  CharPortraitAnimController* charAnimController = nullptr;
  RewardManager* rewardManager = nullptr;
  ArtifactManager* artiManager = nullptr;
  ArtifactQuery* artifactQuery = nullptr;  // the artifact manager, as the battle and the skills ask it
  ScoringViewerScript* scoringManager = nullptr;
  SaveLoadManager* saveLoadManager = nullptr;
  VsCharacterPortraitScript* vsCharManager = nullptr;
  ShortDialogueScript* shortDialogue = nullptr;
  EndGameScoreIndicatorScript* endGameScoreViewer = nullptr;
  EndGameRewardViewer* endGameRewardViewer = nullptr;
  BasePowerUpManager* basePowerManager = nullptr;
  TutorialManager* tutoManager = nullptr;
  UpperAlertMesseage* upperAlertManager = nullptr;
  AudioManager* audioManager = nullptr;
  SFXManager* sfxManager = nullptr;
  TokenInfoPanelScript* tokenInfoPanel = nullptr;
  InfoPanel* infoPanel = nullptr;  // the detail panel, as the battle, skills and artifacts open it
  SettingsManager* settingsManager = nullptr;
  PlayServiceManager* playService = nullptr;  // also PlayServiceManager::instance, for the elements
  DailyChallenge* dailyChallenge = nullptr;

  // The twenty pools, wired with the scene, in the hub's field order.
  ObjectPooler* manaFragmentOp = nullptr;
  ObjectPooler* tokenAttackFragmentOp = nullptr;
  ObjectPooler* cardAttackFragmentOp = nullptr;
  ObjectPooler* cardDisappearEffectOp = nullptr;
  ObjectPooler* textAlarmOp = nullptr;
  ObjectPooler* drawCardFragmentOp = nullptr;
  ObjectPooler* spawnTokenFragmentOp = nullptr;
  ObjectPooler* skillEffectOp = nullptr;
  ObjectPooler* healFragOp = nullptr;
  ObjectPooler* mapButtonOp = nullptr;
  ObjectPooler* harmfulEffectOp = nullptr;
  ObjectPooler* fireEffectOp = nullptr;
  ObjectPooler* iceEffectOp = nullptr;
  ObjectPooler* elecEffectOp = nullptr;
  ObjectPooler* tokenDisappearEffectOp = nullptr;
  ObjectPooler* lockBreakEffectOp = nullptr;
  ObjectPooler* rewardFragmentOp = nullptr;
  ObjectPooler* emptyManaFragmentOp = nullptr;
  ObjectPooler* artiAttackFragmentOp = nullptr;
  ObjectPooler* bossSpawnFragmentOp = nullptr;

  Node* cams = nullptr;      // the engine camera's rig, kept at camPos
  float camShakeOffset = 0;  // remaining shake strength in world units; 0 = still
  Vec3 camPos;               // where the camera stands
  Node* screenBlocker = nullptr;  // full-screen input swallower of the map's lock-pick animation

  // What holds the pointer and the picture back, answered by the managers above the hub; the
  // scene sets each as it builds them.
  Node* tutorialBlocker = nullptr;        // the tutorial's screen blocker: while shown nothing is hit
  std::function<bool()> isPaused;         // a panel or question holds the game: nothing is hit
  std::function<bool()> isHighlighting;   // the focus highlight lifts an element: no press is reported
  std::function<bool()> isShakeOn;        // the player's comfort switches
  std::function<bool()> isFlashOn;

  // Starts a screen shake of `amount` world units that shrinks to 0 over `amount` real seconds.
  void SetShakeCam(float amount) { camShakeOffset = amount; }

  // The player's comfort switches: with the shake off the picture never shakes; with flashes off
  // nothing flashes or blinks.
  bool screenShakeOn() const { return isShakeOn(); }
  bool flashesOn() const { return isFlashOn(); }

  // True on the frame the primary button goes down inside the target's rectangle, unless an
  // element is lifted by the focus highlight or the tutorial blocker is shown.
  bool CheckIsClicked(const Node* target) const;
  // True on every frame the primary button is held inside the target's rectangle, unless the
  // tutorial blocker is shown (the focus highlight does not gate it).
  bool CheckIsOverlapped(const Node* target) const;
  // The shared inside test: strictly inside on both axes (an edge is outside), and never while
  // the tutorial's screen blocker is shown.
  bool CheckVector2InsidePos(Vec2 point, Vec2 min, Vec2 max) const;

  // The one behaviour of type T in the scene tree (shown or hidden), depth-first, or null: for
  // tests, never for play.
  template <class T>
  T* Find() const {
    return scene().root().GetBehaviourInChildren<T>();
  }

  void Awake() override;
  void Update() override;

 private:
  bool PointerInside(const Node* target) const;
  void RequireWired() const;
};

}  // namespace mino
