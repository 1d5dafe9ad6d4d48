#pragma once
#include <optional>

#include "run/LocalSaveData.h"

namespace mino {

// The run's saved side as the menu uses it: the run slot, the endless board and the banked
// power-up points. The save answers (SaveLoadManager).
class RunStore {
 public:
  static constexpr const char* localSaveDataKey = "localSaveData";  // the run slot's key

  virtual bool SaveDataToLocal() = 0;
  virtual bool LoadDataFromLocal() = 0;
  virtual std::optional<LocalSaveData> LoadRunRecord() = 0;
  virtual void LoadHighScoreForInfinite() = 0;
  virtual int LoadSavedSp() const = 0;
  virtual bool SaveHighScoreForInfinite(bool isForGameClear) = 0;

 protected:
  ~RunStore() = default;
};

}  // namespace mino
