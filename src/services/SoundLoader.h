#pragma once
#include <array>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Services.h"
#include "services/SoundBook.h"

namespace mino {

// Makes every sound of the book and gives it to the audio output: the effects at once (they are
// short), the music tracks on a worker thread so that start-up does not wait for them, the first
// track wanted first. The output only ever hears from the game thread, through Deliver().
class SoundLoader {
 public:
  SoundLoader(AudioOut& audio, int firstTrack);
  ~SoundLoader();
  SoundLoader(const SoundLoader&) = delete;
  SoundLoader& operator=(const SoundLoader&) = delete;

  // Hands the tracks finished since the last call to the output; call once a frame.
  void Deliver();
  // Waits for the worker and hands over every track.
  void DeliverAll();
  bool done() const { return deliveredCount == SoundBook::trackCount; }

 private:
  void RenderTracks(std::stop_token stop, int firstTrack);

  AudioOut& audio;
  std::mutex finishedLock;
  std::array<std::vector<int16_t>, SoundBook::trackCount> finished;  // rendered, not yet handed over
  std::array<bool, SoundBook::trackCount> delivered{};
  int deliveredCount = 0;
  std::jthread worker;  // last: it stops and joins before the slots it writes go
};

}  // namespace mino
