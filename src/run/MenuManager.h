#pragma once
#include <vector>

#include "battle/RunSide.h"
#include "core/GameEnums.h"
#include "core/InventoryStruct.h"
#include "core/MapButtonDataClass.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Sequence.h"
#include "engine/Vec.h"

namespace mino {

class RunStore;

class MapButtonScript;
class Node;
class TotalManager;
struct FadeGroup;

// The main menu and the run it starts: which mode and which opponent are in play, the run's
// floor-map nodes and how far the run has climbed. The battle, the map, the rewards and the
// save data read the mode and the opponent from here.
class MenuManager : public Behaviour, public RunSide {
 public:
  using GameMode = mino::GameMode;
  using VsCharacter = mino::VsCharacter;
  using MapButtonType = MapButtonDataClass::MapButtonType;

  // Where the map's current node rests, from the map's centre (interface units): low enough that
  // the four floors above it clear the map's header.
  static constexpr float currentNodeY = -400;

  // One node of an opponent's fixed map: its kind and the kills that win it (reward nodes 10).
  struct MapNodePlan {
    MapButtonType kind;
    int defeatCount;
  };
  // What a run against an opponent starts with: the difficulty multiplier of its stage levels,
  // its map listed from floor 1 to the top, and its starting skills and card specials. The
  // endless run has no fixed map; its one starting card is drawn at the start.
  struct RunPlan {
    float multiplier;
    std::vector<MapNodePlan> floors;
    std::vector<SkillDataClass::SkillCode> skills;
    std::vector<TetrisCardData::SpecialType> cards;
  };
  static const RunPlan& RunPlanOf(VsCharacter vs);

  // The starting inventory of a run against `vs`: its skills, then its cards (powerUp 0, one
  // copy each). The endless run's card has a special drawn among the rank-1 specials.
  static InventoryStruct StartingInventory(VsCharacter vs);

  Node* menuObj = nullptr;    // the whole menu; shown on the menu, hidden during a run
  Node* firstPage = nullptr;  // the menu's first page
  Node* loadGameButton = nullptr;         // continues the saved run; usable only while one exists
  Node* loadButtonScoreViewer = nullptr;  // summary of the saved run under the continue button
  Node* currentPage = nullptr;            // the page now shown; slides in horizontally
  Node* infiniteModeHighScoreTextViewer = nullptr;
  GameMode currentGameMode = GameMode::infinite;
  std::vector<MapButtonDataClass::MapButtonType> infiniteModeMapTypeList;  // endless kind bag
  std::vector<MapButtonScript*> mapButtonList;  // index 0 is the top floor, the last is floor 1
  int currentRealFloor = 0;  // floors climbed in this run, from 1
  int floorCount = 0;        // nodes of a normal-mode map
  Node* newGameConfirmer = nullptr;  // asks, while a saved run exists, whether to start anew
  Node* vsCharMenu = nullptr;        // the list of opponent buttons
  FadeGroup* mapCg = nullptr;        // the map's group; FloorHighlightSequence switches its hits
  Node* mapScroller = nullptr;       // the column of map nodes, moved to bring the current one in view
  RunStore* runStore = nullptr;  // the save manager, as the menu uses it
  float posX = 0;  // horizontal position of the sliding page
  float vel = 0;   // velocity of the page slide

  // The opponent; writing it also sets the opponent portrait.
  VsCharacter currentVsChar() const { return currentVsCharInner; }
  void setCurrentVsChar(VsCharacter value);

  // Index into mapButtonList of the current node.
  int currentFloor() const { return currentFloorInner; }
  // Flags the nodes (below cleared, this one current), shows the map, prepares the floor's
  // rewards and saves the run.
  void setCurrentFloor(int value);

  // Back to the menu's first page: the menu music, the continue button by the saved run.
  void SeeFirstPageFromLeft();
  void SeeSpecificMenuPageFromRight(Node* page);
  void SeeSpecificMenuPageFromLeft(Node* page);
  void OnQuitButtonClick();

  // The endless start: asks first while a saved run exists.
  void OnGameStartButtonClickForConfirm();
  void CloseNewGameConfirmer();
  // The confirmation dialog's accepting button: starts the run it was asked for.
  void OnNewGameConfirmed();
  void OnGameStartButtonClickForInfiMode();
  void OnGameStartAlice() { OnGameStartButtonClickForConfirm(VsCharacter::alice); }
  void OnGameStartBetty() { OnGameStartButtonClickForConfirm(VsCharacter::betty); }
  void OnGameStartCarrol() { OnGameStartButtonClickForConfirm(VsCharacter::carrol); }
  void OnGameStartDorothy() { OnGameStartButtonClickForConfirm(VsCharacter::dorothy); }
  void OnGameStartEllie() { OnGameStartButtonClickForConfirm(VsCharacter::ellie); }
  void OnGameStartButtonClick(VsCharacter vs);
  // Raised as a new run starts, before the saved one (if any) is dropped: the run history keeps
  // the one left behind.
  Event<> onNewRunStart;
  void OnGameLoadButtonClick();

  void ClearInventory();
  void ClearMapButton();
  void MakeMapButton(MapButtonType kind, int defeatCount);
  void CalcFloorLvAuto(float lvMultiplier);

  Sequence GameStartSequence();
  Sequence FloorHighlightSequence();

  bool hasSavedRun() const;

  void Start() override;
  void Update() override;

  // The run in play as the battle reads it: currentRealFloor, the opponent portrait's
  // character and the base power-ups (none where the scene has no power-up manager).
  int floorInPlay() const override { return currentRealFloor; }
  VsCharacter opponentInPlay() const override;
  PowerUps powerUpsInPlay() const override;

  // Climbs one floor: in a normal run the map's next node becomes current; in the endless run the
  // two nodes are renewed one floor up (the current one of a freshly drawn kind) and the floor
  // achievements are checked.
  void GoUpOneFloorForMapButtonInit() override;
  // Shows the menu and slides its first page in from the left; the end-of-run score goes.
  void ShowMenu() override;
  // The end of a run, handed to the save and to the end-of-run views (each may be missing).
  bool SaveHighScoreForInfinite(bool isForGameClear) override;
  void LoadEndGameScore() override;
  void MakeRewardPage() override;
  void CloseRewardPage() override;

 private:
  void RenewInfiniteMapButtons();
  MapButtonDataClass::MapButtonType DrawInfiniteMapType();
  void UnlockFloorAchievements(int floor);
  TotalManager& Hub() const;
  // A start of either kind asks first while a saved run exists; `vs` is the run asked for.
  void OnGameStartButtonClickForConfirm(VsCharacter vs);
  void PlaySfx(int index) const;
  // Hides the menu, shows the map with a fade from black, state `mapping`.
  void EnterMap();
  // A new run starts as in a new game, whatever earlier runs of this program left behind, so it
  // plays the same from its seed and the save and can be watched again in a game of its own: the
  // pools renewed, the inventory empty, the battle counters and the map's scroll as at launch, a
  // level-1 player at full hp with no mana or armour, score 0, no cooling cards.
  void ResetForNewRun();
  // Moves the node column so the current node sits a little below the screen's middle.
  void ScrollToCurrentFloor();
  // The saved run's score and floor under the continue button.
  void ShowSavedRunSummary();
  // Prepares the rewards of the floor just made current and saves the run; filled by the
  // reward and save managers as they land.
  void PrepareRewardsAndSaveRun();
  // Rebuilds the saved run (map, inventory, status) and sets its floor current.
  void LoadSavedRun();

  VsCharacter currentVsCharInner = VsCharacter::infi;
  int currentFloorInner = 0;
  float mapScrollVel = 0;
  Vec3 mapScrollerHome;  // where the node column stands before any run
  VsCharacter pendingStart = VsCharacter::infi;  // the run the confirmation dialog asks about
};

}  // namespace mino
