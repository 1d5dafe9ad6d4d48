#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/Behaviour.h"
#include "engine/Sequence.h"
#include "engine/SaveStore.h"
#include "engine/Services.h"
#include "run/LocalSaveData.h"
#include "run/RunStore.h"
#include "save/HighScoreData.h"
#include "save/RunHistoryEntry.h"

namespace mino {

class CompendiumBook;
class Node;
class Rotator;
class RunJournal;
class RunTapeRecorder;

// The game's side of the save store: the run in progress, the best records per opponent and for
// the endless mode, and the saving mark that shows each save.
class SaveLoadManager : public Behaviour, public RunStore {
 public:
  // The store keys (the run slot's is RunStore::localSaveDataKey).
  static constexpr const char* highScoreKeyPrefix = "highScore";
  static constexpr const char* savedSpKey = "savedSp";

  // "highScore" followed by the opponent's name, e.g. "highScoreinfi".
  static std::string HighScoreKey(VsCharacter vs);
  // "tutoFlag" followed by the step number, e.g. "tutoFlag0": the tutorial's own key.
  static std::string TutoFlagKey(int step);

  // The saving mark: slides in at each save, the turning icon, then the done icon (or, when the
  // save failed, the failed icon: a failed save is never shown as done).
  Node* savingMark = nullptr;  // carries a SpriteSlider
  Node* savingIcon = nullptr;
  Node* saveDoneIcon = nullptr;
  Node* saveFailedIcon = nullptr;
  Rotator* iconRotator = nullptr;
  // Kept with the run at every save and with its end: the run's history entry so far, and what
  // the player has met.
  RunJournal* journal = nullptr;
  CompendiumBook* compendium = nullptr;
  RunTapeRecorder* recorder = nullptr;  // the run's inputs, kept with its history row
  float wait1 = 1.25f;
  float wait2 = 2.0f;

  // Writes the run as it stands under "localSaveData" and shows the mark. False when the store
  // refused it; the slot then still holds the last good save.
  bool SaveDataToLocal() override;
  // Rebuilds the saved run into the game. A slot that does not decode as a whole is kept aside
  // and treated as missing: false, and nothing in the game changed.
  bool LoadDataFromLocal() override;
  // The saved run decoded and checked, or nothing (a bad one is kept aside on the way).
  std::optional<LocalSaveData> LoadRunRecord() override;

  // At the end of every run, once its score is final: reports it, shows the previous best on the
  // end-of-run panel, and in one write keeps the better record (marked won after a win), adds the
  // run's points to "savedSp" and deletes the run slot. True exactly for the first win over this
  // opponent (an end-of-run reward page is then due).
  bool SaveHighScoreForInfinite(bool isForGameClear) override;
  // The menu's endless board.
  void LoadHighScoreForInfinite() override;
  // "최고기록 : score(floor층)" on the label; the button, if any, usable once the opponent is beaten.
  void ApplyHighScoreToBoard(const std::string& key, Node* textViewer, Node* button = nullptr);
  // The power-up points banked so far ("savedSp"); 0 when there are none. A value that is not a
  // count of points is kept aside and read as none.
  int LoadSavedSp() const override;
  // The record of that opponent, or an empty one.
  HighScoreData LoadSpecificHighScoreData(VsCharacter vs) const;

  Sequence SavingMarkSequence(bool saved);

  void Start() override;

 private:
  SaveStore* store() const;
  std::optional<HighScoreData> LoadHighScore(const std::string& key) const;
  LocalSaveData CollectRun() const;
  // Loading steps, in order.
  void RestoreInventory(const LocalSaveData& run);
  void RestoreStatus(const LocalSaveData& run);
  void RestoreMap(const LocalSaveData& run);
  void RestoreRewards(const LocalSaveData& run);
  void ShowSavingMark(bool saved);
  // A new run starts: the run left behind (saved, never ended) goes into the history.
  void KeepAbandonedRun();
  // The journal and the compendium as they go with a save of the run.
  void AddKeptBeside(std::vector<SaveChange>& changes);
  // The history row of a run that ends now, with its tape when one was recorded.
  HistoryRow RowOf(RunHistoryEntry entry);

  bool rebuilding = false;  // the run is being loaded: its own saves wait for the complete run
};

}  // namespace mino
