#include "services/AudioManager.h"

#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Time.h"

namespace mino {

void AudioManager::SetVolume(int track, float volume) {
  audioSources[track] = volume;
  if (AudioOut* audio = scene().services.audio) audio->SetMusicVolume(track, volume);
}

void AudioManager::Start() {
  for (int t = 0; t < trackCount; ++t) SetVolume(t, 0);
}

void AudioManager::Update() {
  if (targetMusic < 0 || targetMusic >= trackCount) return;
  if (currentMusic != targetMusic) {
    if (currentMusic < 0) currentMusic = targetMusic;
    if (audioSources[currentMusic] > 0) {
      SetVolume(currentMusic, audioSources[currentMusic] - time().deltaTime);
      return;
    }
    AudioOut* audio = scene().services.audio;
    for (int t = 0; t < trackCount; ++t) {
      SetVolume(t, 0);
      if (audio) audio->StopMusic(t);
    }
    currentMusic = targetMusic;
    if (audio) audio->PlayMusic(currentMusic);
    return;
  }
  if (currentMusic >= 0 && audioSources[currentMusic] < 1) SetVolume(currentMusic, 1);
}

}  // namespace mino
