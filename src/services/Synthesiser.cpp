/*
 * Builds sounds by arithmetic: Play() adds a note into one float mix sized at construction, and
 * Finish() turns the mix into 16-bit samples. For each sample, Play() advances a phase counted in
 * periods, reads the wave's shape there and scales it by EnvelopeAt(). Notes may overlap, because
 * they are summed. Finish() leaves the mix unchanged, so it can be called again with another gain.
 */
#include "services/Synthesiser.h"

#include <algorithm>
#include <cmath>

namespace mino {

namespace {

// Smooths the square's jumps over one sample (polyBLEP), which keeps high notes from aliasing
// into a harsh buzz at this low sample rate.
float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// The pulse rises at phase 0 and falls at duty. Duty 0.25 has a mean of -0.5, so after the
// correction it swings between 1.5 and -0.5.
float Square(float phase, float dt, float duty) {
  float v = phase < duty ? 1.f : -1.f;
  v += PolyBlep(phase, dt);
  float falling = phase + 1 - duty;
  if (falling >= 1) falling -= 1;
  v -= PolyBlep(falling, dt);
  return v - (2 * duty - 1);  // no offset for narrow pulses
}

float Triangle(float phase) { return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase; }

// The release falls from the level reached when the hold ends, even in mid-attack: attack 0.1,
// held 0.05 and release 0.1 give 0.5 at that moment and 0.25 halfway down.
float EnvelopeAt(const Synthesiser::Envelope& e, double t, double held) {
  auto level = [&](double s) -> double {
    if (s < e.attack) return s / e.attack;
    s -= e.attack;
    if (s < e.decay) return 1 - (1 - e.sustain) * (s / e.decay);
    return e.sustain;
  };
  if (t < held) return static_cast<float>(level(t));
  const double released = (t - held) / e.release;
  return released >= 1 ? 0.f : static_cast<float>(level(held) * (1 - released));
}

}  // namespace

float Synthesiser::MidiFrequency(int midi) { return 440.f * std::pow(2.f, (midi - 69) / 12.f); }

Synthesiser::Synthesiser(double seconds, bool loops)
    : mix(static_cast<size_t>(std::max(0.0, seconds) * sampleRate + 0.5), 0.f), loops(loops) {}

void Synthesiser::Play(const Note& note) {
  if (mix.empty()) return;
  const Envelope& e = note.envelope;
  const double total = note.length + std::max(e.release, 1e-3f);
  const int64_t first = static_cast<int64_t>(note.start * sampleRate);
  const int64_t count = static_cast<int64_t>(total * sampleRate);
  const int64_t size = static_cast<int64_t>(mix.size());
  // The pitch slides by ratio, not by Hz: from 440 to 880 it passes about 622 halfway.
  const float slide = note.slideTo > 0 ? note.slideTo / note.frequency : 1.f;
  float phase = 0;
  uint16_t lfsr = 1;  // the noise generator's register; the same seed makes the same hiss
  float noise = 1;
  for (int64_t i = 0; i < count; ++i) {
    int64_t at = first + i;
    if (at >= size) {
      if (!loops) break;
      at %= size;
    }
    if (at < 0) continue;
    const double t = static_cast<double>(i) / sampleRate;
    const float progress = note.length > 0 ? static_cast<float>(std::min(1.0, t / note.length)) : 1.f;
    const float frequency = slide == 1.f ? note.frequency : note.frequency * std::pow(slide, progress);
    const float dt = frequency / sampleRate;
    phase += dt;
    float v = 0;
    switch (note.wave) {
      case Wave::square:
        if (phase >= 1) phase -= std::floor(phase);
        // The cap at half a period keeps PolyBlep's two smoothing zones from overlapping.
        v = Square(phase, std::min(dt, 0.5f), note.duty);
        break;
      case Wave::triangle:
        if (phase >= 1) phase -= std::floor(phase);
        v = Triangle(phase);
        break;
      case Wave::noise:
        // A clock faster than the sample rate needs several register steps per sample.
        while (phase >= 1) {
          phase -= 1;
          const uint16_t bit = (lfsr ^ (lfsr >> 1)) & 1;
          lfsr = static_cast<uint16_t>((lfsr >> 1) | (bit << 14));
          noise = (lfsr & 1) ? 1.f : -1.f;
        }
        v = noise;
        break;
    }
    mix[static_cast<size_t>(at)] += v * note.level * EnvelopeAt(e, t, note.length);
  }
}

std::vector<int16_t> Synthesiser::Finish(float gain) const {
  std::vector<int16_t> pcm(mix.size());
  std::transform(mix.begin(), mix.end(), pcm.begin(), [gain](float v) {
    // Clipping comes before the conversion, so loud overlaps flatten at 32767 instead of wrapping
    // round.
    return static_cast<int16_t>(std::lround(std::clamp(v * gain, -1.f, 1.f) * 32767.f));
  });
  return pcm;
}

}  // namespace mino
