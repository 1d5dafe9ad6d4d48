#pragma once
#include "engine/Services.h"

namespace mino::bench {

// Sound that goes nowhere: the recording double keeps every clip in a growing list, which would
// count as the game's allocations.
class SilentAudio : public AudioOut {
 public:
  void Load(int, std::span<const int16_t>, int, SoundKind) override {}
  void PlayClip(int, float) override {}
  void PlayMusic(int) override {}
  void StopMusic(int) override {}
  void SetMusicVolume(int, float) override {}
};

}  // namespace mino::bench
