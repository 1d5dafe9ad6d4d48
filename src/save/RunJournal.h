#pragma once
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/GameEnums.h"
#include "core/GameEvent.h"
#include "engine/Behaviour.h"
#include "save/RunHistoryEntry.h"

namespace mino {

// The history entry of the run in progress, written as the run goes: its play time, the turns
// of its battles, the hp, level and score as each floor was left and what dealt the last
// damage; a battle's turns are counted as it ends. It is saved beside the run at every floor (so a run continued after a restart, or left
// behind by a new start, keeps its history) and becomes a history row when the run ends.
class RunJournal : public Behaviour {
 public:
  static constexpr const char* journalKey = "runJournal";

  // A new run begins: the random source's state as it starts, and the day for the day's challenge.
  void BeginRun(uint64_t seed, std::string dailyDate = {});
  // The run as it stands, for saving beside the run at a floor: the floors left so far marked.
  nlohmann::json SnapshotAtFloor();
  // The entry of the run that ends now, with what ended it.
  RunHistoryEntry Finish(RunHistoryEntry::Result result);
  // A continued run takes up its saved journal; one saved without a journal starts a fresh one
  // from the run as it was restored.
  void Resume(const std::optional<nlohmann::json>& saved);
  // The entry of a run that is no more (it was kept but never ended), or nothing.
  static std::optional<RunHistoryEntry> Abandoned(const nlohmann::json& saved);

  bool isKeeping() const { return keeping; }
  const RunHistoryEntry& entry() const { return current; }

  void Awake() override;
  void Update() override;

 private:
  void TakeLiveState();
  void MarkFloorsUpTo(int floor);

  RunHistoryEntry current;
  bool keeping = false;     // a run is under way (or waits on the menu to be continued)
  // What dealt the latest damage, heard from the playerDamaged events.
  GameEvent::DamageCause lastCause = GameEvent::DamageCause::token;
  TokenDataClass::TokenType lastStriker{};
};

}  // namespace mino
