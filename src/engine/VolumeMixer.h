#pragma once
#include <span>
#include <vector>

#include "engine/Services.h"

namespace mino {

// The player's two volume knobs in front of the sound output: every music track plays at the
// volume the game gives it times the music volume, every clip at its own times the sound volume.
// The game's fades know nothing of the knobs, and turning a knob reaches a playing track at once.
class VolumeMixer : public AudioOut {
 public:
  explicit VolumeMixer(AudioOut& out) : out(out) {}

  // Both from 0 (silent) to 1 (as the game plays them).
  void SetVolumes(float music, float sound);
  float musicVolume() const { return music; }
  float soundVolume() const { return sound; }

  void Load(int id, std::span<const int16_t> pcm, int sampleRate, SoundKind kind) override;
  void PlayClip(int clip, float volume = 1) override;
  void PlayMusic(int track) override;
  void StopMusic(int track) override;
  void SetMusicVolume(int track, float volume) override;

 private:
  AudioOut& out;
  float music = 1, sound = 1;
  std::vector<float> trackVolumes;  // the game's volume of each track, by number, once it set one
};

}  // namespace mino
