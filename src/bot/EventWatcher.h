#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "core/TetrisCardData.h"

namespace mino {

class ArtifactSlotScript;
class EventLog;
class GameScene;
class SkillSlotScript;
class TetrisCardScript;
class TokenScript;

// Writes the game's events to an event log by looking at the game once a frame and telling what
// changed: a card dealt (kind, power) or used, a token spawned (kind, power) or killed, damage
// and heals, level-ups, the start and end of a battle, a floor reached, rewards offered and
// taken, artifacts fired and skills used. It reads the game only, so a replay of the same inputs
// writes the same log as the session that recorded them.
class EventWatcher {
 public:
  EventWatcher(GameScene& game, EventLog& log);

  // Compares the game with the last frame seen and writes what happened in between.
  void Observe();

 private:
  struct HandEntry {
    const TetrisCardScript* card = nullptr;
    TetrisCardDataStruct data{};
  };
  struct FieldEntry {
    const TokenScript* token = nullptr;
    int kind = -1;
    bool monster = false;
  };
  struct SkillEntry {
    const SkillSlotScript* skill = nullptr;
    int ammo = 0;
  };
  struct ArtifactEntry {
    const ArtifactSlotScript* slot = nullptr;
    int fired = 0;
  };

  void WatchBattle(long long frame);
  void WatchHand(long long frame);
  void WatchField(long long frame);
  void WatchStatus(long long frame);
  void WatchSkillsAndArtifacts(long long frame);
  void WatchRun(long long frame);

  GameScene& game;
  EventLog& log;
  std::vector<HandEntry> hand;
  std::vector<FieldEntry> field;
  std::vector<SkillEntry> skills;
  std::vector<ArtifactEntry> artifacts;
  InteractiveState state = InteractiveState::menu;
  InteractiveState stateBefore = InteractiveState::menu;  // the state a frame before `state`
  int hp = 0, lv = 0, kills = 0, floor = 0;
  size_t cardCount = 0, skillCount = 0, artifactCount = 0;
  bool rewardPageShown = false;
  bool started = false;
};

}  // namespace mino
