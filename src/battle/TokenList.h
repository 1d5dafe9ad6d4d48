#pragma once
#include <array>
#include <cassert>
#include <cstddef>

namespace mino {

class TokenScript;

// Tokens held by value, at most one per field slot: what the finders return. Each result is the
// caller's own copy, so a later finder call never changes a list that is still being walked,
// and building one allocates nothing.
class TokenList {
 public:
  static constexpr int capacity = 16;  // the 4 x 4 field

  void push_back(TokenScript* token) {
    assert(count < capacity && "more tokens than field slots");
    if (count < capacity) items[count++] = token;
  }
  void clear() { count = 0; }
  int size() const { return count; }
  bool empty() const { return count == 0; }
  TokenScript* operator[](int i) const { return items[static_cast<size_t>(i)]; }
  TokenScript* const* begin() const { return items.data(); }
  TokenScript* const* end() const { return items.data() + count; }

 private:
  std::array<TokenScript*, capacity> items{};
  int count = 0;
};

}  // namespace mino
