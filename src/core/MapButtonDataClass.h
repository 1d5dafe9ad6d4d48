#pragma once
#include <cstdint>

#include "core/EnumNames.h"

namespace mino {

// Holder of the floor-map node kinds. Carries no data and no behaviour.
// The numbers are stored in saves as they stand: never renumber.
struct MapButtonDataClass {
  enum class MapButtonType : int32_t {
    battle = 0,       // a battle against spawned monsters
    cardReward = 1,   // a card reward page
    skillReward = 2,  // a skill reward page
    itemReward = 3,   // an artifact reward page
    midBoss = 4,      // a battle labelled as dangerous
    lastBoss = 5,     // the battle against the opponent's boss; winning it ends the run
    fog = 6,          // an unrevealed node; clicking it does nothing
  };
};

MINO_ENUM_NAMES(MapButtonDataClass::MapButtonType, "MapButtonType",
                {{MapButtonDataClass::MapButtonType::battle, "battle"},
                 {MapButtonDataClass::MapButtonType::cardReward, "cardReward"},
                 {MapButtonDataClass::MapButtonType::skillReward, "skillReward"},
                 {MapButtonDataClass::MapButtonType::itemReward, "itemReward"},
                 {MapButtonDataClass::MapButtonType::midBoss, "midBoss"},
                 {MapButtonDataClass::MapButtonType::lastBoss, "lastBoss"},
                 {MapButtonDataClass::MapButtonType::fog, "fog"}});

// One floor-map node.
struct MapButtonDataStruct {
  int floor = 0;  // floor number shown on the node
  MapButtonDataClass::MapButtonType mapButtonType{};
  int defeatCount = 0;  // enemies that must be killed to win its battle
  float stageLv = 0;    // starting stage level of its battle
  bool isCleared = false;  // already passed: shown without a lock
  bool isCurrent = false;  // the node the player may enter now

  bool operator==(const MapButtonDataStruct&) const = default;
};

}  // namespace mino
