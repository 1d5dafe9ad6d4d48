/*
 * Loads the short effects during construction and renders the music tracks on a worker thread. The
 * worker only puts samples into finished, under finishedLock; Deliver hands them to the audio
 * output on its caller's thread, each track once.
 */
#include "services/SoundLoader.h"

#include <algorithm>

#include "services/Synthesiser.h"

namespace mino {

SoundLoader::SoundLoader(AudioOut& audio, int firstTrack) : audio(audio) {
  for (int clip = 0; clip < SoundBook::clipCount; ++clip) {
    const auto kind = clip == SFXManager::whooshClip ? AudioOut::SoundKind::restartingClip : AudioOut::SoundKind::clip;
    audio.Load(clip, SoundBook::Clip(clip), Synthesiser::sampleRate, kind);
  }
  worker = std::jthread([this, firstTrack](std::stop_token stop) { RenderTracks(stop, firstTrack); });
}

SoundLoader::~SoundLoader() = default;

void SoundLoader::RenderTracks(std::stop_token stop, int firstTrack) {
  for (int i = 0; i < SoundBook::trackCount && !stop.stop_requested(); ++i) {
    // Begins with the wanted track and wraps round: with three tracks and firstTrack 1 the order
    // is 1, 2, 0.
    const int track = (std::clamp(firstTrack, 0, SoundBook::trackCount - 1) + i) % SoundBook::trackCount;
    std::vector<int16_t> pcm = SoundBook::Track(track);
    // Taken after the rendering, so Deliver does not have to wait for a whole track.
    std::lock_guard lock(finishedLock);
    finished[track] = std::move(pcm);
  }
}

void SoundLoader::Deliver() {
  if (done()) return;
  std::lock_guard lock(finishedLock);
  for (int track = 0; track < SoundBook::trackCount; ++track) {
    if (delivered[track] || finished[track].empty()) continue;
    audio.Load(track, finished[track], Synthesiser::sampleRate, AudioOut::SoundKind::musicTrack);
    finished[track] = {};
    delivered[track] = true;
    ++deliveredCount;
  }
}

void SoundLoader::DeliverAll() {
  // No stop is requested here, so the join waits until the remaining tracks are rendered.
  if (worker.joinable()) worker.join();
  Deliver();
}

}  // namespace mino
