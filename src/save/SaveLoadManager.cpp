/*
 * Moves a run between the live managers and the save store, and keeps the records that outlast it.
 * A save gathers the managers' values into one LocalSaveData and commits it with the journal and
 * the compendium. A load decodes that slot, puts the values back in a fixed order while
 * `rebuilding` holds off other saves, then commits the rebuilt run. The end of a run deletes the
 * slot in the same commit that writes the best record and the points. Stored values that do not
 * decode are set aside before anything can be written over them.
 */
#include "save/SaveLoadManager.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TokenManager.h"
#include "core/EnumNames.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/HistoryRow.h"
#include "engine/Node.h"
#include "engine/SaveChange.h"
#include "engine/SaveStore.h"
#include "fx/Rotator.h"
#include "fx/SpriteSlider.h"
#include "run/BasePowerUpManager.h"
#include "run/DailyChallenge.h"
#include "run/EndGameScoreIndicatorScript.h"
#include "run/MapButtonScript.h"
#include "run/MenuManager.h"
#include "run/RewardManager.h"
#include "save/CompendiumBook.h"
#include "save/RunHistoryRecord.h"
#include "save/RunJournal.h"
#include "save/RunRecord.h"
#include "save/RunTapeRecorder.h"
#include "services/PlayServiceManager.h"
#include "text/ShortDialogueScript.h"
#include "text/TutorialManager.h"

namespace mino {

namespace {
// Both speeds have the same sign, so the icon keeps its direction and drops to a quarter of the
// speed once the result shows.
constexpr float kSavingSpin = -400;
constexpr float kDoneSpin = -100;

void SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}
}  // namespace

std::string SaveLoadManager::HighScoreKey(VsCharacter vs) {
  return std::string(highScoreKeyPrefix) + std::string(NameOf(vs));
}

std::string SaveLoadManager::TutoFlagKey(int step) { return TutorialManager::FlagKey(step); }

SaveStore* SaveLoadManager::store() const { return scene().services.save; }

void SaveLoadManager::Start() {
  SetShown(savingMark, false);
  TotalManager::instance->menuManager->onNewRunStart.Subscribe([this] {
    // The order matters: filing the run left behind may take its tape through recorder->Finish,
    // and Begin clears those inputs. The new journal and tape start only after that.
    KeepAbandonedRun();
    journal->BeginRun(scene().random.state(), TotalManager::instance->dailyChallenge->startingDate);
    recorder->Begin();
  });
}

// Callers must call MarkKept on the compendium once the commit succeeds, and only then: after a
// refused commit the book must still count as changed, so that the next save carries it again.
void SaveLoadManager::AddKeptBeside(std::vector<SaveChange>& changes) {
  if (journal->isKeeping()) changes.push_back({RunJournal::journalKey, journal->SnapshotAtFloor()});
  if (compendium && compendium->isChanged()) changes.push_back({CompendiumBook::bookKey, compendium->Encode()});
}

void SaveLoadManager::KeepAbandonedRun() {
  SaveStore* s = store();
  const std::optional<nlohmann::json> saved = s ? s->Load(RunJournal::journalKey) : std::nullopt;
  if (!saved) return;
  const std::optional<RunHistoryEntry> entry = RunJournal::Abandoned(*saved);
  if (!entry) {
    s->SetAside(RunJournal::journalKey, "not a run's journal");
    return;
  }
  // Removing the journal and adding the history row are one commit, so the same run is not filed
  // again at the next start.
  s->CommitWithHistory({{RunJournal::journalKey, std::nullopt}}, RowOf(*entry), RunHistoryRecord::kept);
}

HistoryRow SaveLoadManager::RowOf(RunHistoryEntry entry) {
  // Finish also stops the recording, so a row may be built only for a run that is over. A run
  // without a recorded tape gets an empty string here and hasTape false.
  std::string tape = recorder->Finish();
  entry.hasTape = !tape.empty();
  return {0, RunHistoryRecord::version, RunHistoryRecord::Encode(entry), std::move(tape)};
}

// ---- the run ----

LocalSaveData SaveLoadManager::CollectRun() const {
  // Each value gathered here has its counterpart in LoadDataFromLocal or one of the Restore steps.
  // A new field has to be added on both sides, or it is lost when the run is continued.
  const TotalManager& hub = *TotalManager::instance;
  LocalSaveData run;
  run._inven = hub.stageManager->currentInventory;
  const StatusManager& status = *hub.statusManager;
  run.hp = status.hp();
  run.maxHp = status.maxHp();
  run.lv = status.lv();
  run.exp = status.exp();
  run.maxHpAdder = status.maxHpAdder();
  const BasePowerUpManager* p = hub.basePowerManager;
  run.initialMana = p->initialMana;
  run.initialHp = p->initialHp;
  run.addtionalExp = p->additionalExp;
  run.evasion = p->evasion;
  run.score = hub.stageManager->score();
  const MenuManager& menu = *hub.menuManager;
  run._vsChar = menu.currentVsChar();
  run._mode = menu.currentGameMode;
  run.currentFloor = menu.currentFloor();
  run.currentRealFloor = menu.currentRealFloor;
  // The nodes' data is stored in list order, and RestoreMap makes the buttons again in that same
  // order.
  for (const MapButtonScript* node : menu.mapButtonList) run.mapList.push_back(node->currentMapButtonData());
  run.infiniteModeMapTypeList = menu.infiniteModeMapTypeList;
  run.shortDialogueCount = hub.shortDialogue->dialogueCount;
  run.trapCounter = hub.tokenManager->trapCounter;
  run.rewardSaveData = hub.rewardManager->saveData;
  return run;
}

bool SaveLoadManager::SaveDataToLocal() {
  // Loading sets the floor, which saves: the slot is written once, with the whole run, at the end.
  if (rebuilding) return true;
  SaveStore* s = store();
  std::vector<SaveChange> changes{{localSaveDataKey, RunRecord::Encode(CollectRun())}};
  AddKeptBeside(changes);
  // No store counts as a failed save: the mark then ends on the failed icon and the caller gets
  // false.
  const bool saved = s && s->Commit(changes);
  if (saved && compendium) compendium->MarkKept();
  ShowSavingMark(saved);
  return saved;
}

std::optional<LocalSaveData> SaveLoadManager::LoadRunRecord() {
  SaveStore* s = store();
  if (!s) return std::nullopt;
  const std::optional<nlohmann::json> stored = s->Load(localSaveDataKey);
  if (!stored) return std::nullopt;
  std::string fault;
  std::optional<LocalSaveData> run = RunRecord::Decode(*stored, fault);
  if (!run) s->SetAside(localSaveDataKey, fault);
  return run;
}

bool SaveLoadManager::LoadDataFromLocal() {
  // The slot stays where it is until the rebuilt run replaces it: a crash in between keeps it.
  const std::optional<LocalSaveData> run = LoadRunRecord();
  // Nothing in the game has been touched up to here, so a missing or damaged slot leaves the
  // current state as it was.
  if (!run) return false;
  TotalManager& hub = *TotalManager::instance;
  // Nothing may return between here and the reset below. With the flag left on, SaveDataToLocal
  // would answer true without writing anything.
  rebuilding = true;
  hub.tetrisCardManager->deckCooltimed.clear();
  // Must come before RestoreInventory: it empties the artifact list, and in the other order the
  // artifacts just put back would be lost.
  RestoreStatus(*run);
  RestoreInventory(*run);
  BasePowerUpManager* p = hub.basePowerManager;
  p->initialMana = run->initialMana;
  p->initialHp = run->initialHp;
  p->additionalExp = run->addtionalExp;
  p->evasion = run->evasion;
  hub.stageManager->setScore(run->score);
  RestoreMap(*run);
  hub.shortDialogue->dialogueCount = run->shortDialogueCount;
  MenuManager& menu = *hub.menuManager;
  menu.currentRealFloor = run->currentRealFloor;
  // Comes after RestoreMap, because setting the floor unlocks the current node and the map's
  // buttons must exist by then.
  menu.setCurrentFloor(run->currentFloor);
  hub.tokenManager->trapCounter = run->trapCounter;
  RestoreRewards(*run);
  rebuilding = false;

  SaveStore* s = store();
  // The journal is taken up again before AddKeptBeside, which adds it to the commit only while it
  // is keeping a run.
  if (s) journal->Resume(s->Load(RunJournal::journalKey));
  std::vector<SaveChange> changes{{localSaveDataKey, RunRecord::Encode(CollectRun())}};
  AddKeptBeside(changes);
  const bool saved = s && s->Commit(changes);
  if (saved && compendium) compendium->MarkKept();
  ShowSavingMark(saved);
  // True even when the commit above was refused: the run is rebuilt in the game by now, and the
  // failed icon tells the player about the save.
  return true;
}

void SaveLoadManager::RestoreInventory(const LocalSaveData& run) {
  TotalManager& hub = *TotalManager::instance;
  hub.menuManager->ClearInventory();
  InventoryStruct& inventory = hub.stageManager->currentInventory;
  inventory.InventoryList_Card = run._inven.InventoryList_Card;
  inventory.InventoryList_Skill = run._inven.InventoryList_Skill;
  inventory.InventoryList_Artifact = run._inven.InventoryList_Artifact;
}

// The status setters level up on experience and recompute the maximum from the level and the
// artifacts; a continued run must resume with exactly the saved numbers. So the status is set
// before the artifacts are back (no level-rise artifact is asked, and so none fires), the
// experience is set under an unreachable threshold, and the maximum and hp are set last.
void SaveLoadManager::RestoreStatus(const LocalSaveData& run) {
  TotalManager& hub = *TotalManager::instance;
  hub.stageManager->currentInventory.InventoryList_Artifact.clear();
  StatusManager& status = *hub.statusManager;
  status.setMaxHpAdder(run.maxHpAdder);
  status.setLv(run.lv);
  if (run.exp < status.expMax) {
    status.setExp(run.exp);
  } else {
    // Excess kept from the last gain: stored as it was, the next gain raises the level.
    const float expMax = status.expMax;
    // For example, with expMax 100 and 130 saved, setExp(130) is checked against the largest float
    // and raises no level. Then 100 is put back, and the run resumes holding 130 of 100.
    status.expMax = std::numeric_limits<float>::max();
    status.setExp(run.exp);
    status.expMax = expMax;
  }
  status.setMaxHp(run.maxHp);
  status.setHp(run.hp);
}

void SaveLoadManager::RestoreMap(const LocalSaveData& run) {
  TotalManager& hub = *TotalManager::instance;
  MenuManager& menu = *hub.menuManager;
  menu.ClearMapButton();
  menu.currentGameMode = run._mode;
  menu.setCurrentVsChar(run._vsChar);
  for (MapButtonDataStruct record : run.mapList) {
    // Setting the floor below unlocks the current node; placing it already current would
    // play the unlock twice.
    record.isCurrent = false;
    auto* node = hub.mapButtonOp->MakeFromPool<MapButtonScript>();
    node->setCurrentMapButtonData(record);
    menu.mapButtonList.push_back(node);
  }
  menu.infiniteModeMapTypeList = run.infiniteModeMapTypeList;
}

void SaveLoadManager::RestoreRewards(const LocalSaveData& run) {
  TotalManager::instance->rewardManager->saveData = run.rewardSaveData;
}

// ---- the saving mark ----

void SaveLoadManager::ShowSavingMark(bool saved) {
  // Ends the mark sequence of an earlier save, whose later steps would otherwise swap the icons or
  // slide the mark out in the middle of this one. It stops every sequence of this behaviour, so
  // one started here for another purpose would end as well.
  StopAllSequences();
  StartSequence(SavingMarkSequence(saved));
}

// The commit is already over when this starts, and `saved` is its result; the turning icon is only
// display. With the default waits the result appears after 1.25 seconds and the mark starts to
// leave 2 seconds later.
Sequence SaveLoadManager::SavingMarkSequence(bool saved) {
  // 1. A mark still in view stays and starts over; one sliding out or gone slides in again.
  if (savingMark) {
    auto* slider = savingMark->GetBehaviour<SpriteSlider>();
    if (savingMark->activeSelf() && slider && slider->isBackward) savingMark->SetActive(false);
    savingMark->SetActive(true);
  }
  SetShown(savingIcon, true);
  SetShown(saveDoneIcon, false);
  SetShown(saveFailedIcon, false);
  if (iconRotator) iconRotator->speed = kSavingSpin;
  // 2.
  co_await Seconds(wait1);
  // 3.
  SetShown(savingIcon, false);
  SetShown(saved ? saveDoneIcon : saveFailedIcon, true);
  if (iconRotator) iconRotator->speed = kDoneSpin;
  // 4.
  co_await Seconds(wait2);
  // 5.
  if (savingMark)
    if (auto* slider = savingMark->GetBehaviour<SpriteSlider>()) slider->GoBackWard();
}

// ---- best records ----

std::optional<HighScoreData> SaveLoadManager::LoadHighScore(const std::string& key) const {
  // A missing record and a damaged one both come back as nothing. The damaged one is set aside
  // first, because the end of a run writes to the same key.
  SaveStore* s = store();
  if (!s) return std::nullopt;
  const std::optional<nlohmann::json> value = s->Load(key);
  if (!value) return std::nullopt;
  std::string fault;
  std::optional<HighScoreData> record = DecodeHighScore(*value, fault);
  if (!record) s->SetAside(key, fault);
  return record;
}

int SaveLoadManager::LoadSavedSp() const {
  SaveStore* s = store();
  const std::optional<nlohmann::json> value = s ? s->Load(savedSpKey) : std::nullopt;
  if (!value) return 0;
  if (value->is_number_integer()) {
    // Read as 64 bits so that a number too large for int is noticed instead of cut short:
    // 3000000000 fails the range check and is set aside.
    const int64_t points = value->get<int64_t>();
    if (points >= 0 && points <= std::numeric_limits<int>::max()) return static_cast<int>(points);
  }
  // Kept aside rather than read as 0: the next run's end would write over the player's total.
  s->SetAside(savedSpKey, "not a count of points");
  return 0;
}

HighScoreData SaveLoadManager::LoadSpecificHighScoreData(VsCharacter vs) const {
  return LoadHighScore(HighScoreKey(vs)).value_or(HighScoreData{});
}

bool SaveLoadManager::SaveHighScoreForInfinite(bool isForGameClear) {
  TotalManager* hub = TotalManager::instance;
  const int score = hub->stageManager->score();
  const int floor = hub->menuManager->currentRealFloor;
  const VsCharacter vs = hub->menuManager->currentVsChar();

  PlayServiceManager::instance->UploadMyScore(score);

  const std::string key = HighScoreKey(vs);
  // Read before the commit below, so the end panel shows the best from before this run, or zeros
  // when there is none.
  const std::optional<HighScoreData> stored = LoadHighScore(key);
  const int bestScore = stored ? stored->_score : 0;
  const int bestFloor = stored ? stored->_floor : 0;

  EndGameScoreIndicatorScript& view = *hub->endGameScoreViewer;
  if (view.hiScoreViewer) view.hiScoreViewer->label().setText(std::to_string(bestScore));
  if (view.hiFloorViewer) view.hiFloorViewer->label().setText("(" + std::to_string(bestFloor) + "F)");

  HighScoreData kept = stored.value_or(HighScoreData{});
  // An equal score also replaces the record, so its floor becomes this run's. With 5000 on floor
  // 12 stored, 5000 on floor 10 leaves floor 10, while 4000 changes nothing. The clear mark is
  // carried over in either case, so a later loss does not take it away.
  if (score >= bestScore) kept = HighScoreData{score, floor, std::string(), kept.isClear};
  // Taken before the mark is set, since the return value depends on it: a first win finds false
  // here and returns true if the commit succeeds, and a later win finds true and returns false.
  const bool wasClear = kept.isClear;
  if (isForGameClear) kept.isClear = true;

  SaveStore* s = store();
  if (!s) return false;
  // The store holds the total, not the gain, so the old value is needed first: 30 banked and a
  // gain of 12 are written as 42.
  const int points = LoadSavedSp();
  // The record, the points and the end of the slot go together: quitting on the end screens
  // must neither lose the points nor leave a finished run to continue.
  std::vector<SaveChange> changes{{key, nlohmann::json(kept)},
                                  {savedSpKey, points + EndGameScoreIndicatorScript::SpGainOf(score)},
                                  {localSaveDataKey, std::nullopt}};
  // AddKeptBeside is not used here because it would store a snapshot of the journal, and at the
  // end of a run the journal is deleted instead.
  if (compendium && compendium->isChanged()) changes.push_back({CompendiumBook::bookKey, compendium->Encode()});
  bool recorded = false;
  // Only a run with a journal gets a history row. Without one, the record, the points and the
  // slot's deletion are still committed.
  if (journal->isKeeping()) {
    const RunHistoryEntry entry =
        journal->Finish(isForGameClear ? RunHistoryEntry::Result::won : RunHistoryEntry::Result::lost);
    changes.push_back({RunJournal::journalKey, std::nullopt});
    recorded = s->CommitWithHistory(changes, RowOf(entry), RunHistoryRecord::kept);
  } else {
    recorded = s->Commit(changes);
  }
  if (recorded && compendium) compendium->MarkKept();
  return recorded && isForGameClear && !wasClear;
}

void SaveLoadManager::LoadHighScoreForInfinite() {
  ApplyHighScoreToBoard(HighScoreKey(VsCharacter::infi), TotalManager::instance->menuManager->infiniteModeHighScoreTextViewer);
}

void SaveLoadManager::ApplyHighScoreToBoard(const std::string& key, Node* textViewer, Node* button) {
  // With no record the label shows 0 and the button keeps whatever state it had. A score of 5000
  // on floor 12 reads "최고기록 : 5000(12층)".
  const std::optional<HighScoreData> record = LoadHighScore(key);
  if (!record) {
    if (textViewer) textViewer->label().setText("최고기록 : 0");
    return;
  }
  if (textViewer)
    textViewer->label().setText("최고기록 : " + std::to_string(record->_score) + "(" + std::to_string(record->_floor) + "층)");
  if (button) button->button().interactable = record->isClear;
}

}  // namespace mino
