#pragma once
#include <cstdint>

namespace mino {

// The one seeded random source. Its own generator (not std's distributions) so a seed gives
// the same game on every compiler and library.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  // Uniform float in [a, b], both ends included.
  float Range(float a, float b);
  // Uniform int in [a, b): b excluded; yields a when b <= a.
  int Range(int a, int b);
  // Uniform float in [0, 1], both ends included.
  float value();

  uint32_t NextU32();
  uint64_t state() const { return s; }
  void setState(uint64_t v) { s = v; }

 private:
  uint64_t s = 0;
};

}  // namespace mino
