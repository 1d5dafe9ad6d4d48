#pragma once
#include <cstdint>
#include <random>
#include <string>

namespace mino {

// Seeded mutations of a text, the fuzzers' one source of bad input: flipped, dropped, inserted
// and repeated bytes, numbers turned huge, negative or fractional, and cut-off endings.
class ByteMutator {
 public:
  explicit ByteMutator(uint64_t seed) : rng(seed) {}

  // `text` with one to `maxEdits` mutations.
  std::string Mutate(std::string text, int maxEdits = 4);

 private:
  size_t Index(size_t size);
  void ChangeNumber(std::string& text);

  std::mt19937_64 rng;
};

}  // namespace mino
