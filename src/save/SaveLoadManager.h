#pragma once
#include <string>

#include "core/GameEnums.h"
#include "engine/Behaviour.h"
#include "save/HighScoreData.h"

namespace mino {

class SaveStore;

// The game's side of the save store: the best records per opponent and for the endless mode.
// The saved run comes with the run and map screens.
class SaveLoadManager : public Behaviour {
 public:
  // The store keys.
  static constexpr const char* localSaveDataKey = "localSaveData";
  static constexpr const char* highScoreKeyPrefix = "highScore";
  static constexpr const char* savedSpKey = "savedSp";

  // "highScore" followed by the opponent's name, e.g. "highScoreinfi".
  static std::string HighScoreKey(VsCharacter vs);

  // At the end of every run: reports the score, shows the previous best on the end-of-run panel,
  // keeps the better record and marks a won run. True exactly for the first win over this
  // opponent (an end-of-run reward page is then due).
  bool SaveHighScoreForInfinite(bool isForGameClear);
  // The record of that opponent, or an empty one.
  HighScoreData LoadSpecificHighScoreData(VsCharacter vs) const;

 private:
  SaveStore* store() const;
};

}  // namespace mino
