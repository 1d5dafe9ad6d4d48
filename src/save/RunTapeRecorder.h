#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "save/RunTape.h"

namespace mino {

// Records the run in progress for watching it again: from the run's start every pointer event
// pushed, with the frame of the run it came before. A run continued after the program restarted
// has no tape (what it began on is gone).
class RunTapeRecorder : public Behaviour {
 public:
  // Inputs room is made for once, so recording allocates only in a very long run.
  static constexpr size_t reservedInputs = 1 << 15;
  // The save keys a run reads: they go with the tape so a watch starts on the same values.
  static std::vector<std::string> KeysARunReads();

  // A new run begins in this frame: what it begins on is taken now.
  void Begin();
  // The run ends in this frame: its tape with where it ended, packed; empty when none was recorded.
  std::string Finish();
  bool isRecording() const { return recording; }
  // Where the run last finished stood ({"score", "floor", "hp", "level", "random"}); null before.
  const nlohmann::json& lastEnd() const { return lastEndInner; }
  // While a past run is watched over the game, the presses are the watch's, not the run's.
  void setHeld(bool value) { held = value; }

  void Awake() override;

 private:
  void TakePointerAsItStands();

  RunTape tape;
  nlohmann::json lastEndInner;
  int64_t startFrame = 0;
  bool recording = false;
  bool held = false;
};

}  // namespace mino
