/*
 * Loads the effects when constructed, then renders the music in slices: a Deliver call plays at
 * most 24 notes into the synthesiser and loads a track once its last note is in. The position is
 * kept between calls, so one track spans many frames.
 */
#include "services/SoundLoader.h"

#include <algorithm>

namespace mino {

SoundLoader::SoundLoader(AudioOut& audio, int firstTrack)
    : audio(audio), firstTrack(std::clamp(firstTrack, 0, SoundBook::trackCount - 1)) {
  for (int clip = 0; clip < SoundBook::clipCount; ++clip) {
    const auto kind = clip == SFXManager::whooshClip ? AudioOut::SoundKind::restartingClip : AudioOut::SoundKind::clip;
    audio.Load(clip, SoundBook::Clip(clip), Synthesiser::sampleRate, kind);
  }
}

void SoundLoader::StartTrack() {
  // The order wraps: with three tracks and firstTrack 2 it is 2, 0, 1.
  score = SoundBook::TrackScore((firstTrack + deliveredCount) % SoundBook::trackCount);
  synth.emplace(score.seconds, true);
  played = 0;
}

void SoundLoader::Deliver() {
  if (done()) return;
  if (!synth) StartTrack();
  const size_t until = std::min(score.notes.size(), played + notesPerDelivery);
  for (; played < until; ++played) synth->Play(score.notes[played]);
  if (played < score.notes.size()) return;
  const int track = (firstTrack + deliveredCount) % SoundBook::trackCount;
  audio.Load(track, synth->Finish(), Synthesiser::sampleRate, AudioOut::SoundKind::musicTrack);
  // Without a synthesiser, the next Deliver starts the following track.
  synth.reset();
  ++deliveredCount;
}

void SoundLoader::DeliverAll() {
  while (!done()) Deliver();
}

}  // namespace mino
