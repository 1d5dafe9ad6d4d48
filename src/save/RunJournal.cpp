/*
 * Keeps the history entry of the run in progress up to date. BeginRun or Resume starts the
 * keeping; from then on Update adds play time and the event handler adds battle turns, until
 * Finish stops both. Floor, score, level and kit are not tracked but copied from the live managers
 * whenever a snapshot or the end needs them.
 */
#include "save/RunJournal.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "core/ContentLoader.h"
#include "core/EnumNames.h"
#include "core/GameEvent.h"
#include "core/TotalManager.h"
#include "engine/LocalTime.h"
#include "engine/Scene.h"
#include "run/MenuManager.h"
#include "save/RunHistoryRecord.h"

namespace mino {

namespace {
constexpr const char* kMinuteStamp = "%Y-%m-%d %H:%M";


}  // namespace

void RunJournal::BeginRun(uint64_t seed, std::string dailyDate) {
  current = RunHistoryEntry{};
  current.startedAt = LocalTime::Now(kMinuteStamp);
  current.seed = seed;
  current.dailyDate = std::move(dailyDate);
  current.contentVersion = TotalManager::instance->content->version;
  keeping = true;
}

// Leaves turns, play time and floor marks alone, since those add up over the run.
void RunJournal::TakeLiveState() {
  const TotalManager& hub = *TotalManager::instance;
  const MenuManager& menu = *hub.menuManager;
  current.mode = menu.currentGameMode;
  current.opponent = menu.currentVsChar();
  current.floor = menu.currentRealFloor;
  current.score = hub.stageManager->score();
  current.level = hub.statusManager->lv();
  current.kit = hub.stageManager->currentInventory;
  // The stored form has no amounts, so zeroing them keeps this entry equal to its decoded copy.
  for (InventoryArtifact& a : current.kit.InventoryList_Artifact) a.artiAmount = 0;
  current.finishedAt = LocalTime::Now(kMinuteStamp);
}

// Every floor below `floor` not yet marked was left with the player as it is now.
void RunJournal::MarkFloorsUpTo(int floor) {
  // With floors marked to 3, a call with 5 adds 4 and 5, both with the present hp; a repeated call
  // adds nothing.
  const TotalManager& hub = *TotalManager::instance;
  const int last = current.floors.empty() ? 0 : current.floors.back().floor;
  for (int f = last + 1; f <= floor; ++f)
    current.floors.push_back({f, std::max(0, hub.statusManager->hp()), hub.statusManager->lv(), hub.stageManager->score()});
}

nlohmann::json RunJournal::SnapshotAtFloor() {
  TakeLiveState();
  // The current floor has not been left yet: on floor 4, marks go up to 3. TakeLiveState must come
  // first, as it sets `floor`.
  MarkFloorsUpTo(current.floor - 1);
  return RunHistoryRecord::Encode(current);
}

RunHistoryEntry RunJournal::Finish(RunHistoryEntry::Result result) {
  TakeLiveState();
  MarkFloorsUpTo(current.floor);
  current.result = result;
  current.endedBy = result == RunHistoryEntry::Result::won ? "lastBoss" : std::string(GameEvent::CauseName(lastCause, lastStriker));
  keeping = false;
  return current;
}

// The run must already be restored into the managers, because the last step reads them.
void RunJournal::Resume(const std::optional<nlohmann::json>& saved) {
  std::string fault;
  std::optional<RunHistoryEntry> entry = saved ? RunHistoryRecord::Decode(*saved, fault) : std::nullopt;
  if (entry) {
    current = *entry;
    keeping = true;
  } else {
    BeginRun(scene().random.state());
    current.startedAt.clear();  // not known: the run began before its journal was kept
  }
  TakeLiveState();
}

std::optional<RunHistoryEntry> RunJournal::Abandoned(const nlohmann::json& saved) {
  std::string fault;
  std::optional<RunHistoryEntry> entry = RunHistoryRecord::Decode(saved, fault);
  // All else stands as of the last snapshot, finishedAt included.
  if (entry) entry->result = RunHistoryEntry::Result::abandoned;
  return entry;
}

void RunJournal::Awake() {
  scene().gameEvents.Subscribe([this](const GameEvent& event) {
    if (const auto* end = std::get_if<GameEvent::BattleEnd>(&event.payload); end && keeping) current.turns += end->turns;
    if (const auto* hit = std::get_if<GameEvent::PlayerDamaged>(&event.payload)) {
      lastCause = hit->cause;
      lastStriker = hit->striker;
    }
  });
}

void RunJournal::Update() {
  // Unscaled time keeps slowed or paused game time from changing the count.
  if (!keeping || !TotalManager::instance) return;
  const StageManager& stage = *TotalManager::instance->stageManager;
  if (stage.interactiveState() != InteractiveState::menu || stage.isBattleTransition())
    current.playSeconds += scene().time.unscaledDeltaTime;
}

}  // namespace mino
