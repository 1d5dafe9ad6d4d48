#include "engine/VolumeMixer.h"

#include <algorithm>

namespace mino {

namespace {
constexpr float kUnset = -1;  // a track the game has not given a volume yet
}  // namespace

void VolumeMixer::SetVolumes(float musicVolume, float soundVolume) {
  music = std::clamp(musicVolume, 0.f, 1.f);
  sound = std::clamp(soundVolume, 0.f, 1.f);
  for (size_t track = 0; track < trackVolumes.size(); ++track)
    if (trackVolumes[track] >= 0) out.SetMusicVolume(static_cast<int>(track), trackVolumes[track] * music);
}

void VolumeMixer::Load(int id, std::span<const int16_t> pcm, int sampleRate, SoundKind kind) {
  out.Load(id, pcm, sampleRate, kind);
}

void VolumeMixer::PlayClip(int clip, float volume) { out.PlayClip(clip, volume * sound); }

void VolumeMixer::PlayMusic(int track) { out.PlayMusic(track); }

void VolumeMixer::StopMusic(int track) { out.StopMusic(track); }

void VolumeMixer::SetMusicVolume(int track, float volume) {
  // A number outside the game's tracks goes through untouched: the output reports it.
  if (track >= 0) {
    if (static_cast<size_t>(track) >= trackVolumes.size()) trackVolumes.resize(static_cast<size_t>(track) + 1, kUnset);
    trackVolumes[static_cast<size_t>(track)] = volume;
  }
  out.SetMusicVolume(track, volume * music);
}

}  // namespace mino
