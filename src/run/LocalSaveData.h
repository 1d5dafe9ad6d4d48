#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "core/InventoryStruct.h"
#include "core/MapButtonDataClass.h"
#include "run/RewardSaveData.h"

namespace mino {

// The run in progress, kept under "localSaveData": everything a continued run resumes from.
struct LocalSaveData {
  InventoryStruct _inven;
  int hp = 0;
  int maxHp = 0;
  int maxHpAdder = 0;
  int lv = 1;
  float exp = 0;
  int score = 0;
  VsCharacter _vsChar = VsCharacter::infi;
  GameMode _mode = GameMode::infinite;
  int currentFloor = 0;      // index into mapList
  int currentRealFloor = 0;  // floors climbed
  std::vector<MapButtonDataStruct> mapList;  // index 0 is the top floor
  std::vector<MapButtonDataClass::MapButtonType> infiniteModeMapTypeList;
  int shortDialogueCount = 0;
  RewardSaveData rewardSaveData;
  int trapCounter = 0;
  int initialMana = 0;
  int initialHp = 0;
  int addtionalExp = 0;  // stored files spell it so: never correct it
  int evasion = 0;

  bool operator==(const LocalSaveData&) const = default;
};

}  // namespace mino
