/*
 * Runs the menu pages, starts or continues a run, and moves that run up its floor map. A start
 * clears what the last run left, builds the map nodes from the top floor down, numbers them, fills
 * the inventory and then makes the first floor current. setCurrentFloor is where these paths meet:
 * it flags and places the nodes, prepares the floor's rewards and saves the run, so whatever the
 * save should hold must be set before it is called. Update does the motion, easing the shown page
 * and the node column towards targets that the other methods only set.
 */
#include "run/MenuManager.h"

#include <optional>
#include <string>

#include "battle/CursorScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TokenManager.h"
#include "core/GameEvent.h"
#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "core/SFXManager.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/SaveStore.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Smooth.h"
#include "fx/CharPortraitAnimController.h"
#include "fx/FadeInOutScript.h"
#include "run/BasePowerUpManager.h"
#include "run/EndGameRewardViewer.h"
#include "run/EndGameScoreIndicatorScript.h"
#include "run/InventoryViewScript.h"
#include "run/MapButtonScript.h"
#include "run/RewardManager.h"
#include "run/RunStore.h"
#include "run/VsCharacterPortraitScript.h"
#include "services/AudioManager.h"
#include "services/PlayServiceIds.h"
#include "services/PlayServiceManager.h"
#include "text/ShortDialogueScript.h"
#include "text/TutorialManager.h"

namespace mino {

namespace {
using K = MapButtonDataClass::MapButtonType;
using Sk = SkillDataClass::SkillCode;
using Sp = TetrisCardData::SpecialType;
constexpr MenuManager::MapNodePlan B(int defeatCount) { return {K::battle, defeatCount}; }
constexpr MenuManager::MapNodePlan Boss(int defeatCount) { return {K::lastBoss, defeatCount}; }
constexpr MenuManager::MapNodePlan kItem{K::itemReward, 10};
constexpr MenuManager::MapNodePlan kCard{K::cardReward, 10};
constexpr MenuManager::MapNodePlan kSkill{K::skillReward, 10};

constexpr float kPageSlideTime = 0.25f;
constexpr float kPageStartOffset = 5;        // world units beside the screen a page slides in from
constexpr float kVsMenuDrop = 100000;        // moves the opponent list's layout anchor out of sight
constexpr float kNodeSpacing = 250;          // interface units between map floors
constexpr float kMapScrollTime = 0.3f;
constexpr int kMenuMusic = 0;
constexpr int kClickSfx = 0;
constexpr int kStartSfx = 2;
constexpr int kFirstTutorial = 1;

void SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}
}  // namespace

// The plans are function statics, built on the first call and alive until the program ends, so
// callers may hold the reference. A new opponent needs both a plan and a case in the switch, or it
// gets the endless plan with its empty floor list.
const MenuManager::RunPlan& MenuManager::RunPlanOf(VsCharacter vs) {
  static const RunPlan infi{1.0f, {}, {Sk::rotate}, {}};
  static const RunPlan alice{1.0f,
                             {B(10), kItem, kCard, B(15), kItem, kSkill, B(20), kItem, kCard, B(25), kItem, kSkill,
                              Boss(30)},
                             {Sk::rotate, Sk::powerUp},
                             {Sp::knockBack}};
  static const RunPlan betty{1.2f,
                             {kSkill, B(14), kItem, kItem, B(18), kCard, kSkill, B(22), kItem, kItem, B(26), kSkill,
                              kCard, B(30), kItem, Boss(35)},
                             {Sk::shooting1, Sk::shooting3},
                             {Sp::iceStrike}};
  static const RunPlan carrol{1.4f,
                              {kCard, B(10), kItem, kItem, B(15), kSkill, kCard, B(20), kItem, kItem, B(25), kSkill,
                               kCard, B(30), kItem, kItem, B(35), kSkill, Boss(40)},
                              {Sk::chaos},
                              {Sp::dexternity, Sp::divine}};
  static const RunPlan dorothy{1.6f,
                               {kItem, B(16), kSkill, kItem, B(20), kCard, kItem, B(24), kSkill, kItem, B(28), kCard,
                                kItem, B(32), kSkill, kItem, B(36), kCard, kItem, B(40), kSkill, Boss(50)},
                               {Sk::smallArmour, Sk::shooting2},
                               {Sp::doubleMana}};
  static const RunPlan ellie{1.8f,
                             {kItem, kSkill, B(20), kCard, B(23), kItem, kItem, kSkill, B(26), kCard, B(29), kItem,
                              kItem, kSkill, B(32), kCard, B(35), kItem, kItem, kSkill, B(38), kCard, B(41), kItem,
                              Boss(50)},
                             {Sk::rotate, Sk::antiRotate},
                             {Sp::smash, Sp::fireStrike}};
  switch (vs) {
    case VsCharacter::alice:
      return alice;
    case VsCharacter::betty:
      return betty;
    case VsCharacter::carrol:
      return carrol;
    case VsCharacter::dorothy:
      return dorothy;
    case VsCharacter::ellie:
      return ellie;
    case VsCharacter::infi:
      break;
  }
  return infi;
}

InventoryStruct MenuManager::StartingInventory(VsCharacter vs) {
  const RunPlan& plan = RunPlanOf(vs);
  InventoryStruct inventory;
  inventory.InventoryList_Skill = plan.skills;
  for (Sp special : plan.cards) inventory.InventoryList_Card.push_back({special, 0, 1});
  // The endless plan lists no cards, so this draw supplies the one it starts with. Each call draws
  // anew: call it once per run and keep the result.
  if (vs == VsCharacter::infi) {
    const Sp special = TotalManager::instance->tetrisCardManager->GetRandomSpecialFromDict(1);
    inventory.InventoryList_Card.push_back({special, 0, 1});
  }
  return inventory;
}

// Read from the portrait manager, not from currentVsCharInner. The two agree as long as the
// opponent is changed through setCurrentVsChar, which writes both.
VsCharacter MenuManager::opponentInPlay() const { return Hub().vsCharManager->currentChar(); }

RunSide::PowerUps MenuManager::powerUpsInPlay() const {
  const BasePowerUpManager& p = *Hub().basePowerManager;
  return {p.initialMana, p.initialHp, p.additionalExp, p.evasion};
}

void MenuManager::setCurrentVsChar(VsCharacter value) {
  currentVsCharInner = value;
  TotalManager::instance->vsCharManager->setCurrentChar(value);
}

TotalManager& MenuManager::Hub() const { return *TotalManager::instance; }

void MenuManager::PlaySfx(int index) const {
  Hub().sfxManager->PlaySfx(index);
}

// Tells only that the slot has an entry, not that it can be decoded; ShowSavedRunSummary makes the
// stricter test.
bool MenuManager::hasSavedRun() const {
  SaveStore* store = scene().services.save;
  return store && store->HasKey(RunStore::localSaveDataKey);
}

// ---- pages ----

void MenuManager::Start() {
  // Taken ahead of the early return below, because ResetForNewRun needs the home position however
  // the first run began.
  if (mapScroller) mapScrollerHome = mapScroller->localPosition();
  // A run started before the first frame (the command line's battle) keeps the screen.
  if (Hub().stageManager->interactiveState() != InteractiveState::menu) return;
  SetShown(menuObj, true);
  SetShown(currentPage, true);
  Hub().stageManager->setInteractiveState(InteractiveState::menu);
  SeeFirstPageFromLeft();
}

void MenuManager::SeeFirstPageFromLeft() {
  TotalManager& hub = Hub();
  // 1.
  hub.audioManager->targetMusic = kMenuMusic;
  hub.charAnimController->SetDyingEffect(false);
  // 2.
  SetShown(currentPage, false);
  // Shown after the old page is hidden, because both can be the same node; the other order would
  // leave the first page hidden.
  SetShown(firstPage, true);
  SetShown(newGameConfirmer, false);
  RewardManager* rewards = hub.rewardManager;
  SetShown(rewards->rewardSelectorObj, false);
  SetShown(rewards->rewardDeletorObj, false);
  rewards->setCurrentSeletedReward(nullptr);
  // 3.
  posX = -kPageStartOffset;
  // Update eases posX from here to 0. Speed left over from an earlier slide would distort this
  // one, so it is dropped.
  vel = 0;
  currentPage = firstPage;
  // 4.
  ShowSavedRunSummary();
  // 5.
  runStore->LoadHighScoreForInfinite();
}

void MenuManager::ShowSavedRunSummary() {
  // The slot is decoded as a whole here already: one that fails its check is kept aside and not
  // offered, rather than offered and then refused on the press.
  std::optional<LocalSaveData> run;
  if (hasSavedRun() && runStore) run = runStore->LoadRunRecord();
  const bool saved = run.has_value();
  if (loadGameButton) {
    // This flag does more than enable the button: OnGameStartButtonClickForConfirm reads it to
    // decide whether a new run must ask first. A slot that cannot be decoded therefore brings up
    // no question.
    loadGameButton->button().interactable = saved;
    loadGameButton->fadeGroup().alpha = saved ? 1.0f : 0.4f;  // greyed while there is nothing to continue
  }
  if (!loadButtonScoreViewer) return;
  std::string summary;
  // A run with score 1200 on floor 7 reads "진행기록 : 1200(7층)"; without a usable run the label is
  // emptied.
  if (saved) summary = "진행기록 : " + std::to_string(run->score) + "(" + std::to_string(run->currentRealFloor) + "층)";
  loadButtonScoreViewer->label().setText(summary);
}

void MenuManager::SeeSpecificMenuPageFromRight(Node* page) {
  SeeSpecificMenuPageFromLeft(page);
  // Replaces the left-hand start that the call above has just set, so the page comes in from the
  // other side.
  posX = kPageStartOffset;
  if (vsCharMenu) {
    Vec3 p = vsCharMenu->localPosition();
    p.y -= kVsMenuDrop;
    vsCharMenu->setLocalPosition(p);
  }
}

void MenuManager::SeeSpecificMenuPageFromLeft(Node* page) {
  SetShown(currentPage, false);
  SetShown(page, true);
  posX = -kPageStartOffset;
  vel = 0;
  currentPage = page;
}

void MenuManager::Update() {
  if (currentPage) {
    posX = SmoothDamp(posX, 0, vel, kPageSlideTime, time().deltaTime);
    Vec3 p = currentPage->position();
    p.x = posX;
    currentPage->setPosition(p);
  }
  if (mapScroller && !mapButtonList.empty()) {
    // Counts the nodes beneath the current one. With 13 nodes and index 10 current, that is 2, so
    // the column eases to -400 - 2 * 250 = -900; the node sits at 500 inside it and comes to rest
    // at -400. In the endless map the current node is the last, so the target stays at -400.
    const int below = static_cast<int>(mapButtonList.size()) - 1 - currentFloorInner;
    Vec3 p = mapScroller->localPosition();
    p.y = SmoothDamp(p.y, currentNodeY - static_cast<float>(below) * kNodeSpacing, mapScrollVel, kMapScrollTime,
                     time().deltaTime);
    mapScroller->setLocalPosition(p);
  }
}

void MenuManager::OnQuitButtonClick() {
  if (scene().services.app) scene().services.app->Quit();
}

// ---- run starts ----

void MenuManager::OnGameStartButtonClickForConfirm() { OnGameStartButtonClickForConfirm(VsCharacter::infi); }

void MenuManager::OnGameStartButtonClickForConfirm(VsCharacter vs) {
  PlaySfx(kClickSfx);
  Hub().tutoManager->ArrowDisolver();
  // Stored before the question, since OnNewGameConfirmed takes no argument and learns from here
  // which run to start, whether it is called by the dialog or directly below.
  pendingStart = vs;
  if (loadGameButton && loadGameButton->button().interactable) {
    SetShown(newGameConfirmer, true);
    return;
  }
  OnNewGameConfirmed();
}

void MenuManager::OnNewGameConfirmed() {
  if (pendingStart == VsCharacter::infi) OnGameStartButtonClickForInfiMode();
  else OnGameStartButtonClick(pendingStart);
}

void MenuManager::CloseNewGameConfirmer() {
  PlaySfx(kClickSfx);
  SetShown(newGameConfirmer, false);
}

void MenuManager::ResetForNewRun() {
  TotalManager& hub = Hub();
  ObjectPooler::RenewEveryPool(scene().root());
  // Before the status: the last run's artifacts must not raise the new run's maximum hp.
  ClearInventory();
  hub.stageManager->ResetForRun();
  if (mapScroller) mapScroller->setLocalPosition(mapScrollerHome);
  // Without this the column would leave its home position at the speed of the last run's
  // scrolling.
  mapScrollVel = 0;
  // Points are spent only on an endless start's panel, which sets them.
  hub.basePowerManager->setPowerUpPoint(0);
  StatusManager& status = *hub.statusManager;
  status.setMp(0);
  status.setAp(0);
  status.setLv(1);
  status.setExp(0);
  status.setMaxHpAdder(0);
  // Follows the inventory, level and adder resets, so that hp is filled to the new run's maximum
  // and not to the last run's.
  status.setHp(status.maxHp());
  hub.stageManager->setScore(0);
  hub.tetrisCardManager->deckCooltimed.clear();
  hub.tetrisCardManager->SeatHoldersInOrder();
}

void MenuManager::EnterMap() {
  TotalManager& hub = Hub();
  SetShown(menuObj, false);
  SetShown(newGameConfirmer, false);
  SetShown(hub.stageManager->mapObj, true);
  SetShown(hub.stageManager->mapObjWithInventory, true);
  hub.fadeInOuter->MakeFadeIn(true);
  hub.stageManager->setInteractiveState(InteractiveState::mapping);
}

void MenuManager::OnGameStartButtonClickForInfiMode() {
  TotalManager& hub = Hub();
  PlaySfx(kStartSfx);
  SaveStore* store = scene().services.save;

  hub.audioManager->targetMusic = kMenuMusic;
  onNewRunStart.Raise();
  // This class next saves in setCurrentFloor, which GameStartSequence reaches only after the
  // power-up panel has closed. Until then there is no run to continue.
  if (store) store->Delete(RunStore::localSaveDataKey);
  SetShown(newGameConfirmer, false);
  hub.cursorScript->tutoSwitch = 0;

  currentGameMode = GameMode::infinite;
  setCurrentVsChar(VsCharacter::infi);
  ResetForNewRun();
  EnterMap();
  // UnlockFloorAchievements tests for a count still at 0 from floor 18 on, so each endless run has
  // to start from 0.
  hub.tokenManager->trapCounter = 0;
  ClearMapButton();
  // Has to come after ResetForNewRun, which sets the points to 0.
  hub.basePowerManager->setPowerUpPoint(runStore->LoadSavedSp());
  hub.basePowerManager->CheckToOpenBasePowerUpPanel();
  StartSequence(GameStartSequence());
}

Sequence MenuManager::GameStartSequence() {
  TotalManager& hub = Hub();
  BasePowerUpManager* powerUps = hub.basePowerManager;
  while (powerUps->basePowerUpPanel && powerUps->basePowerUpPanel->activeSelf()) co_await Frame();
  const bool toMenu = powerUps->leftForMenu();
  // The map's panel waits for a start that stays on the map.
  if (!toMenu) hub.tutoManager->CheckTutorial(kFirstTutorial);
  // The fog node goes in first because index 0 is the top. CalcFloorLvAuto then numbers the fog 2
  // and the battle 1, which makes index 1 the current node here and after every climb.
  MakeMapButton(K::fog, 2);
  MakeMapButton(K::battle, 10);
  CalcFloorLvAuto(1.0f);
  // Filled after ClearMapButton, which empties it. These four kinds are drawn in random order for
  // floors 2 to 5; floor 6 finds the bag empty and refills it.
  infiniteModeMapTypeList = {K::battle, K::itemReward, K::cardReward, K::skillReward};
  hub.stageManager->currentInventory = StartingInventory(VsCharacter::infi);
  currentRealFloor = 1;
  setCurrentFloor(1);  // saved from here on: 이어하기 continues it
  // Left until the run has been saved, so that the player can continue it from the menu.
  if (toMenu) hub.stageManager->OnReturnToMenuButtonClick();
}

void MenuManager::OnGameStartButtonClick(VsCharacter vs) {
  TotalManager& hub = Hub();
  onNewRunStart.Raise();
  if (SaveStore* store = scene().services.save) store->Delete(RunStore::localSaveDataKey);
  SetShown(newGameConfirmer, false);
  setCurrentVsChar(vs);
  currentGameMode = GameMode::normal;
  ResetForNewRun();
  hub.shortDialogue->dialogueCount = 0;
  EnterMap();
  ClearMapButton();

  const RunPlan& plan = RunPlanOf(vs);
  // The plan lists floor 1 first while mapButtonList holds the top floor first, so it is walked
  // backwards. Alice's 13 floors put the boss at index 0 and the opening battle at index 12, which
  // is the floorCount - 1 made current below.
  for (auto floor = plan.floors.rbegin(); floor != plan.floors.rend(); ++floor)
    MakeMapButton(floor->kind, floor->defeatCount);
  hub.stageManager->currentInventory = StartingInventory(vs);
  floorCount = static_cast<int>(mapButtonList.size());
  CalcFloorLvAuto(plan.multiplier);
  currentRealFloor = 1;
  setCurrentFloor(floorCount - 1);
}

void MenuManager::OnGameLoadButtonClick() {
  PlaySfx(kClickSfx);
  if (!hasSavedRun()) return;
  EnterMap();
  Hub().stageManager->ResetForRun();
  Hub().tetrisCardManager->deckCooltimed.clear();
  LoadSavedRun();
}

// ---- the run's map ----

void MenuManager::ClearInventory() {
  InventoryStruct& inventory = Hub().stageManager->currentInventory;
  inventory.InventoryList_Card.clear();
  inventory.InventoryList_Skill.clear();
  inventory.InventoryList_Artifact.clear();
}

// Hands the nodes back to the pool before forgetting them. The kind bag goes too, so an endless
// start has to fill it afterwards.
void MenuManager::ClearMapButton() {
  for (MapButtonScript* node : mapButtonList) node->DisableThis();
  mapButtonList.clear();
  infiniteModeMapTypeList.clear();
}

// Appends below the nodes already made, so call it from the top floor down. The record starts from
// whatever the pooled node held, and its floor and stage level are not set until CalcFloorLvAuto
// runs.
void MenuManager::MakeMapButton(MapButtonType kind, int defeatCount) {
  auto* node = Hub().mapButtonOp->MakeFromPool<MapButtonScript>();
  MapButtonDataStruct data = node->currentMapButtonData();
  data.mapButtonType = kind;
  data.defeatCount = defeatCount;
  data.isCleared = false;
  data.isCurrent = false;
  node->setCurrentMapButtonData(data);
  mapButtonList.push_back(node);
}

// Needs the complete list, since the numbers are counted from its end: with 13 nodes, index 0
// becomes floor 13 and index 12 floor 1. Call it before setCurrentFloor, because storing a record
// redraws the node and would restart a current node's unlock.
void MenuManager::CalcFloorLvAuto(float lvMultiplier) {
  const int n = static_cast<int>(mapButtonList.size());
  for (int i = 0; i < n; ++i) {
    MapButtonDataStruct data = mapButtonList[i]->currentMapButtonData();
    data.floor = n - i;
    data.stageLv = StageManager::ReturnStageLv(data.floor, lvMultiplier);
    mapButtonList[i]->setCurrentMapButtonData(data);
  }
}

void MenuManager::setCurrentFloor(int value) {
  TotalManager& hub = Hub();
  // 1. The map tab in front, whatever tab was open when the floor changed.
  hub.inventoryView->OnMapButtonClick();
  hub.audioManager->targetMusic = kMenuMusic;
  currentFloorInner = value;
  for (int i = 0; i < static_cast<int>(mapButtonList.size()); ++i) {
    MapButtonDataStruct data = mapButtonList[i]->currentMapButtonData();
    // Larger indexes are lower floors. After the first climb in a 13-node map the value is 11:
    // index 12 is cleared, 11 is current, and 0 to 10 stay locked.
    data.isCleared = i > value;
    data.isCurrent = i == value;
    mapButtonList[i]->setCurrentMapButtonData(data);
  }
  ScrollToCurrentFloor();
  StartSequence(FloorHighlightSequence());
  PrepareRewardsAndSaveRun();
}

// Only stacks the nodes, with floor 1 at height 0 and floor 3 at 500; the scrolling itself happens
// in Update.
void MenuManager::ScrollToCurrentFloor() {
  const int n = static_cast<int>(mapButtonList.size());
  for (int i = 0; i < n; ++i) {
    Vec3 p = mapButtonList[i]->node().localPosition();
    p.x = 0;
    p.y = static_cast<float>(n - 1 - i) * kNodeSpacing;
    mapButtonList[i]->node().setLocalPosition(p);
  }
}

Sequence MenuManager::FloorHighlightSequence() {
  if (mapCg) {
    mapCg->blocksRaycasts = false;
    mapCg->blocksRaycasts = true;
  }
  co_await Frame();
}

void MenuManager::PrepareRewardsAndSaveRun() {
  TotalManager& hub = Hub();
  // Made before the save, because the saved record has a place for the floor's rewards.
  hub.rewardManager->MakeRewardForThatStage();
  runStore->SaveDataToLocal();
}

void MenuManager::LoadSavedRun() {
  // A slot that fails its check was set aside by the loader: back to the first page.
  if (!runStore->LoadDataFromLocal()) SeeFirstPageFromLeft();
}


// ---- climbing ----

void MenuManager::ShowMenu() {
  if (Node* page = Hub().inventoryView->inventoryObj) page->SetActive(false);
  if (menuObj) menuObj->SetActive(true);
  SeeFirstPageFromLeft();
  if (Node* panel = Hub().endGameScoreViewer->scoreViewingPanel) panel->SetActive(false);
}

bool MenuManager::SaveHighScoreForInfinite(bool isForGameClear) {
  return runStore->SaveHighScoreForInfinite(isForGameClear);
}

void MenuManager::LoadEndGameScore() {
  Hub().endGameScoreViewer->LoadEndGameScore();
}

void MenuManager::MakeRewardPage() {
  Hub().endGameRewardViewer->MakeRewardPage();
}

void MenuManager::CloseRewardPage() {
  Hub().endGameRewardViewer->CloseRewardPage();
}

void MenuManager::GoUpOneFloorForMapButtonInit() {
  if (currentGameMode == GameMode::normal) {
    // Raised before setCurrentFloor, which saves the run, so that the save holds the floor just
    // reached. The index goes the other way, since the top floor is index 0.
    ++currentRealFloor;
    setCurrentFloor(currentFloor() - 1);
    scene().gameEvents.Raise(GameEvent::FloorReached{currentRealFloor});
    return;
  }
  Hub().audioManager->targetMusic = 0;
  // Must run before the count goes up: it works out the new numbers from the floor being left.
  RenewInfiniteMapButtons();
  ++currentRealFloor;
  setCurrentFloor(1);
  scene().gameEvents.Raise(GameEvent::FloorReached{currentRealFloor});
  UnlockFloorAchievements(currentRealFloor);
}

// The endless map is two nodes, the current one below a fog node: both are renumbered one floor
// up and the current one gets a freshly drawn kind.
void MenuManager::RenewInfiniteMapButtons() {
  if (mapButtonList.size() < 2) return;
  // The floor being left. Leaving floor 5 makes the fog node 7 and the playable node 6, with 15
  // kills to win; floor 1 asks for 10 and floor 2 for 11.
  const int floor = currentRealFloor;
  MapButtonScript* top = mapButtonList[0];
  MapButtonDataStruct topData = top->currentMapButtonData();
  topData.floor = floor + 2;
  topData.isCleared = topData.isCurrent = false;
  top->setCurrentMapButtonData(topData);

  MapButtonDataStruct bottomData = mapButtonList[1]->currentMapButtonData();
  bottomData.floor = floor + 1;
  bottomData.mapButtonType = DrawInfiniteMapType();
  bottomData.defeatCount = floor + 10;
  bottomData.stageLv = StageManager::ReturnStageLv(floor + 1, 1);
  bottomData.isCleared = bottomData.isCurrent = false;
  mapButtonList[1]->setCurrentMapButtonData(bottomData);
}

// Draws without putting back, so a kind cannot repeat beyond its entries in the bag. An empty bag
// gets one item reward, a skill or a card reward, and half the time a battle, while this floor
// itself is a battle. A refill thus covers 3 or 4 floors.
MapButtonDataClass::MapButtonType MenuManager::DrawInfiniteMapType() {
  auto& bag = infiniteModeMapTypeList;
  if (bag.empty()) {
    if (random().value() < 0.5f) bag.push_back(MapButtonType::battle);
    bag.push_back(random().value() < 0.5f ? MapButtonType::skillReward : MapButtonType::cardReward);
    bag.push_back(MapButtonType::itemReward);
    return MapButtonType::battle;  // the floor at which the bag runs out is always a battle
  }
  const int index = random().Range(0, static_cast<int>(bag.size()));
  const MapButtonType kind = bag[static_cast<size_t>(index)];
  bag.erase(bag.begin() + index);
  // With 16 or more artifacts an item floor turns into a battle. The entry has already been taken
  // out, so the item reward is not offered again before the next refill.
  if (kind == MapButtonType::itemReward && Hub().stageManager->currentInventory.InventoryList_Artifact.size() > 15)
    return MapButtonType::battle;
  return kind;
}

// Called after each endless climb, with the floor just reached. The tests are thresholds, not
// exact floors, so once one holds, its unlock is requested again on later floors.
void MenuManager::UnlockFloorAchievements(int floor) {
  PlayServiceManager& play = *PlayServiceManager::instance;
  namespace ids = PlayServiceIds;
  const InventoryStruct& inventory = Hub().stageManager->currentInventory;
  if (floor > 4) play.UnlockAchievement(ids::achievement);
  if (floor > 14) play.UnlockAchievement(ids::achievement_2);
  if (floor > 24) play.UnlockAchievement(ids::achievement_3);
  if (floor >= 50) play.UnlockAchievement(ids::achievement_4);
  // Counts card entries, not copies. An endless run starts with one entry, so this holds at floor
  // 20 for a player whose list is still, or again, at one.
  if (floor >= 20 && inventory.InventoryList_Card.size() == 1) play.UnlockAchievement(ids::achievement_7);
  if (floor >= 18 && Hub().tokenManager->trapCounter == 0) play.UnlockAchievement(ids::achievement_13);
  if (floor >= 77) play.UnlockAchievement(ids::achievement_18);
}

}  // namespace mino
