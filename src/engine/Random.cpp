#include "engine/Random.h"

namespace mino {

void Random::Seed(uint64_t seed) { s = seed; }

// splitmix64: tiny, full period over 64 bits, good enough for game draws.
uint32_t Random::NextU32() {
  uint64_t z = (s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

float Random::value() {
  // 2^24 + 1 equally spaced values from 0 to 1 inclusive.
  constexpr uint32_t steps = 1u << 24;
  const uint32_t r = NextU32() % (steps + 1);
  return static_cast<float>(r) / static_cast<float>(steps);
}

float Random::Range(float a, float b) { return a + (b - a) * value(); }

int Random::Range(int a, int b) {
  if (b <= a) return a;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Rejection keeps every value equally likely.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t r;
  do r = NextU32(); while (r >= limit);
  return static_cast<int>(a + static_cast<int64_t>(r % span));
}

}  // namespace mino
