/*
 * Moves the music towards targetMusic a little each frame. Update first replaces an unknown
 * request with the last good one, so later indexing stays in range, then fades the current track
 * and starts the new one once it is silent.
 */
#include "services/AudioManager.h"

#include <algorithm>
#include <iostream>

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

void AudioManager::IgnoreUnknownTarget() {
  if (targetMusic == acceptedMusic) return;
  if (targetMusic >= 0 && targetMusic < trackCount) {
    acceptedMusic = targetMusic;
    return;
  }
  std::clog << "AudioManager: there is no music track " << targetMusic << "; the request is ignored\n";
  targetMusic = acceptedMusic;
}

void AudioManager::StartTargetTrack() {
  AudioOut* audio = scene().services.audio;
  for (int t = 0; t < trackCount; ++t) {
    SetVolume(t, 0);
    if (audio) audio->StopMusic(t);
  }
  currentMusic = targetMusic;
  if (audio) audio->PlayMusic(currentMusic);
}

void AudioManager::Update() {
  IgnoreUnknownTarget();
  if (currentMusic != targetMusic) {
    // The first request has nothing to fade: its own volume is still 0, so it starts at once.
    if (currentMusic < 0) currentMusic = targetMusic;
    if (audioSources[currentMusic] > 0) {
      SetVolume(currentMusic, std::max(0.f, audioSources[currentMusic] - time().deltaTime));
      return;
    }
    StartTargetTrack();
    return;
  }
  // Lifts a newly started track from 0 to full, and also restores one whose fade was cancelled by
  // asking for it again.
  if (currentMusic >= 0 && audioSources[currentMusic] < 1) SetVolume(currentMusic, 1);
}

}  // namespace mino
