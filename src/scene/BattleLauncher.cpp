/*
 * Starts a run directly on a chosen floor and turns names into opponents, skills, artifacts and
 * card specials. StartBattle is the whole path: StartRun resets the player, the score and the
 * inventory, MakeMap rebuilds the map around the floor, and the node of that floor is then
 * entered. Both steps draw on the same RunPlan, where an empty floor list means the endless run.
 * The skill and artifact name lists are filtered by their own lookups, so a listed name is also an
 * accepted one.
 */
#include "scene/BattleLauncher.h"

#include <cassert>

#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "core/EnumNames.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "fx/FadeInOutScript.h"
#include "run/MapButtonScript.h"
#include "run/MenuManager.h"
#include "services/AudioManager.h"
#include "core/SFXManager.h"
#include "text/TutorialManager.h"

namespace mino {

namespace {
constexpr int kClickSfx = 0;
constexpr int kRewardNodeDefeatCount = 10;
constexpr int kFogDefeatCount = 2;  // as the endless run's first map makes its fog node
}  // namespace

std::optional<VsCharacter> BattleLauncher::OpponentFromName(std::string_view name) {
  return FromName<VsCharacter>(name);
}

std::string BattleLauncher::OpponentNameList() {
  // Alphabetical, as players read them; the endless run last.
  std::string list;
  // Written out by hand to fix the order, so a new opponent appears in the list only once it is
  // added here.
  for (VsCharacter vs : {VsCharacter::alice, VsCharacter::betty, VsCharacter::carrol, VsCharacter::dorothy,
                         VsCharacter::ellie, VsCharacter::infi}) {
    if (!list.empty()) list += ", ";
    list += NameOf(vs);
  }
  return list;
}

namespace {
// The enumerators of E that `listed` takes, in catalogue order, comma-separated.
template <class E, class Listed>
std::string NamesOf(Listed listed) {
  std::string list;
  for (const auto& e : Enumerators<E>()) {
    if (!listed(e.name)) continue;
    if (!list.empty()) list += ", ";
    list += e.name;
  }
  return list;
}
}  // namespace

std::optional<SkillDataClass::SkillCode> BattleLauncher::OwnableSkillFromName(std::string_view name) {
  const auto code = FromName<SkillDataClass::SkillCode>(name);
  // A real enumerator, but answered like an unknown name. An unknown name leaves code empty, which
  // compares unequal here and is returned empty below.
  if (code == SkillDataClass::SkillCode::superPowerUp) return std::nullopt;
  return code;
}

std::string BattleLauncher::OwnableSkillNameList() {
  return NamesOf<SkillDataClass::SkillCode>([](std::string_view name) { return OwnableSkillFromName(name).has_value(); });
}

std::optional<ArtifactDataClass::ArtifactCode> BattleLauncher::OwnableArtifactFromName(std::string_view name) {
  const auto code = FromName<ArtifactDataClass::ArtifactCode>(name);
  // The first operand keeps an unknown name from being dereferenced.
  if (code && HasNoEffect(*code)) return std::nullopt;
  return code;
}

std::string BattleLauncher::OwnableArtifactNameList() {
  return NamesOf<ArtifactDataClass::ArtifactCode>(
      [](std::string_view name) { return OwnableArtifactFromName(name).has_value(); });
}

std::optional<TetrisCardData::SpecialType> BattleLauncher::CardSpecialFromName(std::string_view name) {
  return FromName<TetrisCardData::SpecialType>(name);
}

std::string BattleLauncher::CardSpecialNameList() {
  return NamesOf<TetrisCardData::SpecialType>([](std::string_view) { return true; });
}

int BattleLauncher::TopFloor(VsCharacter vs) {
  return static_cast<int>(MenuManager::RunPlanOf(vs).floors.size());
}

bool BattleLauncher::IsFloorOf(VsCharacter vs, int floor) {
  const int top = TopFloor(vs);
  // A top of 0 is the endless run and sets no upper limit. With 7 planned floors, 1 to 7 pass and
  // 8 fails.
  return floor >= 1 && (top == 0 || floor <= top);
}

MapButtonDataStruct BattleLauncher::FloorNode(VsCharacter vs, int floor) {
  // Guards the index floor - 1 below. The assertion vanishes when NDEBUG is defined, so callers
  // must check the floor themselves.
  assert(IsFloorOf(vs, floor));
  const MenuManager::RunPlan& plan = MenuManager::RunPlanOf(vs);
  MapButtonDataStruct node;
  node.floor = floor;
  node.isCurrent = true;
  node.stageLv = StageManager::ReturnStageLv(floor, plan.multiplier);
  if (plan.floors.empty()) {
    // The endless run: floor f is the bottom node made when climbing from floor f - 1.
    node.mapButtonType = MapButtonDataClass::MapButtonType::battle;
    // Floor 1 asks for 10 defeats, floor 4 for 13.
    node.defeatCount = (floor - 1) + 10;
    return node;
  }
  const MenuManager::MapNodePlan& planned = plan.floors[floor - 1];
  const bool isBattle = planned.kind == MapButtonDataClass::MapButtonType::battle ||
                        planned.kind == MapButtonDataClass::MapButtonType::lastBoss;
  // The chosen floor must lead to a fight, so a planned reward node becomes a plain battle with
  // kRewardNodeDefeatCount in place of its own count.
  node.mapButtonType = isBattle ? planned.kind : MapButtonDataClass::MapButtonType::battle;
  node.defeatCount = isBattle ? planned.defeatCount : kRewardNodeDefeatCount;
  return node;
}

void BattleLauncher::StartRun(TotalManager& hub, int floor, VsCharacter vs, const Kit& kit) {
  MenuManager& menu = *hub.menuManager;
  menu.currentGameMode = vs == VsCharacter::infi ? GameMode::infinite : GameMode::normal;
  menu.setCurrentVsChar(vs);
  menu.currentRealFloor = floor;
  menu.floorCount = TopFloor(vs);

  StatusManager& status = *hub.statusManager;
  status.setLv(1);
  status.setExp(0);
  status.setMaxHpAdder(0);
  status.setHp(status.maxHp());

  StageManager& stage = *hub.stageManager;
  stage.setScore(0);
  // Kit parts that are unset keep the opponent's starting inventory. Given skills or cards replace
  // it, so an empty list leaves none, whereas given artifacts are added to those already there.
  stage.currentInventory = MenuManager::StartingInventory(vs);
  if (kit.skills) stage.currentInventory.InventoryList_Skill = *kit.skills;
  if (kit.cards) {
    stage.currentInventory.InventoryList_Card.clear();
    for (TetrisCardData::SpecialType special : *kit.cards) stage.currentInventory.InventoryList_Card.push_back({special, 0, 1});
  }
  if (kit.artifacts) {
    for (ArtifactDataClass::ArtifactCode code : *kit.artifacts) stage.currentInventory.InventoryList_Artifact.push_back({code, 0});
    // The maximum counts the owned artifacts: set the level again now that they are owned.
    status.setLv(status.lv());
    // Filled a second time, as the first filling used the maximum from before these artifacts were
    // owned.
    status.setHp(status.maxHp());
  }
  // Set after hp is filled: BattleInvariants accepts mapping only with hp of at least 1.
  stage.setInteractiveState(InteractiveState::mapping);
}

MapButtonScript* BattleLauncher::MakeMap(TotalManager& hub, VsCharacter vs, int floor) {
  MenuManager& menu = *hub.menuManager;
  // The old nodes go back to their pool before the list that names them is cleared.
  for (MapButtonScript* old : menu.mapButtonList)
    if (auto* pooled = old->node().GetBehaviour<ObjectPooledScript>()) pooled->DisableThisToPool();
  menu.mapButtonList.clear();
  menu.infiniteModeMapTypeList.clear();
  auto add = [&](const MapButtonDataStruct& data) {
    auto* node = hub.mapButtonOp->MakeFromPool<MapButtonScript>();
    node->setCurrentMapButtonData(data);
    menu.mapButtonList.push_back(node);
    return node;
  };

  const MenuManager::RunPlan& plan = MenuManager::RunPlanOf(vs);
  MapButtonScript* current = nullptr;
  if (plan.floors.empty()) {
    // The endless map: a fog node above the current one, and the first bag of node kinds.
    MapButtonDataStruct fog;
    fog.floor = floor + 1;
    fog.mapButtonType = MapButtonDataClass::MapButtonType::fog;
    fog.defeatCount = kFogDefeatCount;
    fog.stageLv = StageManager::ReturnStageLv(floor + 1, plan.multiplier);
    // Added before the current node, keeping the list ordered from the top down as in the planned
    // maps.
    add(fog);
    current = add(FloorNode(vs, floor));
    menu.infiniteModeMapTypeList = {MapButtonDataClass::MapButtonType::battle,
                                    MapButtonDataClass::MapButtonType::itemReward,
                                    MapButtonDataClass::MapButtonType::cardReward,
                                    MapButtonDataClass::MapButtonType::skillReward};
  } else {
    // The opponent's whole map, top floor first; the floors below are cleared.
    const int top = static_cast<int>(plan.floors.size());
    for (int f = top; f >= 1; --f) {
      // Only the current floor goes through FloorNode and may turn into a battle; the others keep
      // their planned kind.
      if (f == floor) {
        current = add(FloorNode(vs, f));
        continue;
      }
      MapButtonDataStruct data;
      data.floor = f;
      data.mapButtonType = plan.floors[f - 1].kind;
      data.defeatCount = plan.floors[f - 1].defeatCount;
      data.stageLv = StageManager::ReturnStageLv(f, plan.multiplier);
      data.isCleared = f < floor;
      add(data);
    }
  }
  // setCurrentFloor is given a place in the list, not a floor number: floor 3 of 7 sits at index
  // 4, and the endless run's node at index 1. The floor number itself is in currentRealFloor.
  for (size_t i = 0; i < menu.mapButtonList.size(); ++i)
    if (menu.mapButtonList[i] == current) menu.setCurrentFloor(static_cast<int>(i));
  return current;
}

// The floor must satisfy IsFloorOf: on a planned map a floor outside the plan matches no node, and
// MakeMap then returns null.
MapButtonScript* BattleLauncher::StartBattle(TotalManager& hub, int floor, VsCharacter vs, const Kit& kit) {
  StartRun(hub, floor, vs, kit);
  MapButtonScript* node = MakeMap(hub, vs, floor);

  // What pressing the node on the map does.
  hub.sfxManager->PlaySfx(kClickSfx);
  if (hub.menuManager->menuObj) hub.menuManager->menuObj->SetActive(false);
  node->EnterBattle();
  return node;
}

}  // namespace mino
