#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace mino {

// Breaks the structure of JSON the way careless edits and damaged records do, each step drawn from
// one seed: values of another type, fields dropped, added or misspelt, rows repeated, swapped or
// emptied, numbers at and past their limits, huge and odd texts, deep nesting, other values of the
// same document moved around. Damage to the bytes of a text is ByteMutator's.
class JsonMutator {
 public:
  // Nestings go up to `maxDepth` deep: a reader of files takes any depth, but a value that is
  // copied as a tree (as the in-memory test store does) needs a stack as deep.
  explicit JsonMutator(uint64_t seed, size_t maxDepth = size_t{1} << 20) : random(seed), maxDepth(maxDepth) {}

  // One change to a value somewhere in `doc` (the root included).
  void MutateValue(nlohmann::json& doc);
  // The text of `doc`, with the deep nesting MutateValue asked for written in (a value nested a
  // million deep cannot be built and written as a tree without running out of stack).
  std::string Write(const nlohmann::json& doc);

  // A value of any kind, many of them extreme.
  nlohmann::json OddValue();
  // A whole number in [0, n).
  size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); }
  bool OneIn(size_t n) { return Below(n) == 0; }

 private:
  static std::vector<nlohmann::json*> Nodes(nlohmann::json& doc);
  static std::vector<const nlohmann::json*> Scalars(const nlohmann::json& doc);
  nlohmann::json OddNumber();
  std::string OddText();
  void MutateObject(nlohmann::json& node);
  void MutateArray(nlohmann::json& node);

  std::mt19937_64 random;
  size_t maxDepth;
  std::vector<size_t> depths;  // of the nestings still to write, in the order of their markers
};

}  // namespace mino
