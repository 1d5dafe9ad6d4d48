#pragma once
#include <optional>

#include "engine/Services.h"
#include "services/SoundBook.h"
#include "services/Synthesiser.h"

namespace mino {

// Makes every sound of the book and gives it to the audio output: the effects at once (they are
// short), the music tracks a few notes a frame, the first track wanted first, so that neither
// start-up nor any one frame waits for them. The game thread does it all: a phone's browser gives
// the page no other thread.
class SoundLoader {
 public:
  static constexpr int notesPerDelivery = 24;  // about a millisecond of synthesis

  SoundLoader(AudioOut& audio, int firstTrack);

  // Renders the next few notes of the track under way and hands it over once it is whole; call
  // once a frame.
  void Deliver();
  // Renders and hands over every track left.
  void DeliverAll();
  bool done() const { return deliveredCount == SoundBook::trackCount; }

 private:
  void StartTrack();

  AudioOut& audio;
  int firstTrack;
  int deliveredCount = 0;
  SoundBook::Score score;  // of the track under way
  std::optional<Synthesiser> synth;
  size_t played = 0;
};

}  // namespace mino
