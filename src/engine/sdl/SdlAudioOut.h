#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Services.h"

struct Mix_Chunk;

namespace mino {

// Sound through SDL2_mixer. The device plays 16-bit mono at the rate our sounds are made at
// (SDL converts for the hardware), so a chunk is our own samples without a copy of its own.
// Each music track loops on a channel of its own, which keeps its volume; the restarting clip
// has one too; the other clips overlap on the remaining channels.
class SdlAudioOut : public AudioOut {
 public:
  static constexpr int musicChannels = 3;  // tracks 0 to 2 on channels 0 to 2

  // Opens the sound device; throws std::runtime_error when there is none.
  explicit SdlAudioOut(int sampleRate);
  ~SdlAudioOut() override;
  SdlAudioOut(const SdlAudioOut&) = delete;
  SdlAudioOut& operator=(const SdlAudioOut&) = delete;

  void Load(int id, std::span<const int16_t> pcm, int sampleRate, SoundKind kind) override;
  void PlayClip(int clip, float volume = 1) override;
  void PlayMusic(int track) override;
  void StopMusic(int track) override;
  void SetMusicVolume(int track, float volume) override;

  // Whether the channel of this track is sounding (for tests and diagnostics).
  bool IsTrackPlaying(int track) const;

 private:
  struct Sound {
    std::vector<int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
    int channel = -1;  // its own channel, or -1 for any free one
  };
  static constexpr int restartingChannel = musicChannels;
  static constexpr int channelCount = 16;

  Sound* Find(std::map<int, Sound>& sounds, int id);
  void Free(Sound& sound);

  int sampleRate;
  std::map<int, Sound> clips;
  std::map<int, Sound> tracks;
  std::array<bool, musicChannels> wanted{};  // asked to play, perhaps before it was loaded
};

}  // namespace mino
