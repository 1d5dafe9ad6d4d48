#pragma once
#include <cstdint>
#include <vector>

namespace mino {

// A small chiptune synthesiser: notes of square, triangle and noise voices, each shaped by an
// ADSR envelope, mixed into one mono buffer and handed out as 16-bit samples. Pure computation:
// the same notes always give the same samples.
class Synthesiser {
 public:
  static constexpr int sampleRate = 22050;

  enum class Wave : int32_t { square, triangle, noise };

  // Seconds of attack, decay and release; the level held after the decay (0 to 1).
  struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;
  };

  struct Note {
    double start = 0;       // seconds from the beginning of the buffer
    double length = 0.1;    // seconds held; the release follows
    float frequency = 440;  // Hz; for noise, how fast its generator is clocked
    float slideTo = 0;      // Hz reached at the end of the hold; 0 keeps the pitch
    Wave wave = Wave::square;
    float duty = 0.5f;      // share of a square's period spent high
    float level = 0.3f;
    Envelope envelope;
  };

  // A buffer `seconds` long. In a looping one, what rings past the end is laid over the
  // beginning, so the loop joins without a click.
  Synthesiser(double seconds, bool loops);

  void Play(const Note& note);
  // The mix as 16-bit samples, `gain` applied and clipped to the sample range.
  std::vector<int16_t> Finish(float gain = 1) const;

  // Equal temperament, A4 (MIDI 69) = 440 Hz.
  static float MidiFrequency(int midi);

 private:
  std::vector<float> mix;
  bool loops;
};

}  // namespace mino
