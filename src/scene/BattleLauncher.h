#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ArtifactDataClass.h"
#include "core/GameEnums.h"
#include "core/MapButtonDataClass.h"
#include "core/SkillDataClass.h"
#include "core/TetrisCardData.h"

namespace mino {

class MapButtonScript;
class TotalManager;

// Starts a run straight into the battle of one floor, as if the player had climbed to it:
// the opponent's starting kit, a fresh level-1 player, and the run's map with the floor's node
// current (kind, kills to win and stage level by the opponent's map), so winning climbs on. The program's --battle, the tests and the bot
// come in through here.
class BattleLauncher {
 public:
  // What the player brings into the battle instead of the opponent's starting kit; a part left
  // unset keeps the opponent's.
  struct Kit {
    std::optional<std::vector<SkillDataClass::SkillCode>> skills;  // at most maxSkills, in slot order
    std::optional<std::vector<ArtifactDataClass::ArtifactCode>> artifacts;  // in inventory order, counters at 0
    std::optional<std::vector<TetrisCardData::SpecialType>> cards;  // one deck card each, at most maxCards
  };
  // A run carries at most this many skills: one per skill slot.
  static constexpr size_t maxSkills = 6;
  // A battle deck holds this many cards; listed cards beyond it would never be dealt.
  static constexpr size_t maxCards = 7;

  // A skill a player can own, spelled as in the catalogue (superPowerUp is never offered, so it
  // is not one of them).
  static std::optional<SkillDataClass::SkillCode> OwnableSkillFromName(std::string_view name);
  // The ownable skill codes in catalogue order, comma-separated, for messages.
  static std::string OwnableSkillNameList();
  // An artifact a player can own, spelled as in the catalogue (those without an effect are never
  // offered), and the ownable ones in catalogue order for messages.
  static std::optional<ArtifactDataClass::ArtifactCode> OwnableArtifactFromName(std::string_view name);
  static std::string OwnableArtifactNameList();
  // Card specials as in their catalogue, and their list for messages.
  static std::optional<TetrisCardData::SpecialType> CardSpecialFromName(std::string_view name);
  static std::string CardSpecialNameList();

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
  static MapButtonScript* StartBattle(TotalManager& hub, int floor, VsCharacter vs, const Kit& kit = {});

 private:
  static void StartRun(TotalManager& hub, int floor, VsCharacter vs, const Kit& kit);
  // The run's map as it stands when `floor` is current; returns the current node.
  static MapButtonScript* MakeMap(TotalManager& hub, VsCharacter vs, int floor);
};

}  // namespace mino
