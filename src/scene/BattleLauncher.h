#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/GameEnums.h"
#include "core/MapButtonDataClass.h"

namespace mino {

class MapButtonScript;
class TotalManager;

// Starts a run straight into the battle of one floor, as if the player had climbed to it:
// the opponent's starting kit, a fresh level-1 player, and the run's map with the floor's node
// current (kind, kills to win and stage level by the opponent's map), so winning climbs on. The program's --battle, the tests and the bot
// come in through here.
class BattleLauncher {
 public:
  // The opponent spelled as on the command line (alice, betty, carrol, dorothy, ellie, infi).
  static std::optional<VsCharacter> OpponentFromName(std::string_view name);
  // "alice, betty, carrol, dorothy, ellie, infi", for messages.
  static std::string OpponentNameList();

  // The highest floor of a run against `vs`; 0 for the endless run, which has no top.
  static int TopFloor(VsCharacter vs);
  // Whether `floor` exists in a run against `vs` (from 1 up to its top floor).
  static bool IsFloorOf(VsCharacter vs, int floor);

  // The map node of `floor`: a battle (the last boss on the top floor of an opponent's map)
  // with the node's kills to win and its stage level. A reward floor of an opponent's map is
  // fought as a battle with the reward node's count of 10. The floor must exist.
  static MapButtonDataStruct FloorNode(VsCharacter vs, int floor);

  // Sets the run up and starts StageManager::StartDelay on the floor's node, which it returns.
  // The floor must exist (IsFloorOf).
  static MapButtonScript* StartBattle(TotalManager& hub, int floor, VsCharacter vs);

 private:
  static void StartRun(TotalManager& hub, int floor, VsCharacter vs);
  // The run's map as it stands when `floor` is current; returns the current node.
  static MapButtonScript* MakeMap(TotalManager& hub, VsCharacter vs, int floor);
};

}  // namespace mino
