/*
 * Makes damaged variants of a text by one to maxEdits random edits, each applied to the result of
 * the one before, with all choices drawn from the shared rng.
 */
#include "ByteMutator.h"

#include <cctype>

namespace mino {

// An empty range gives 0, because size - 1 would wrap around there.
size_t ByteMutator::Index(size_t size) { return size == 0 ? 0 : std::uniform_int_distribution<size_t>(0, size - 1)(rng); }

// A number somewhere in the text becomes one the game would never write.
void ByteMutator::ChangeNumber(std::string& text) {
  static const char* const odd[] = {"-1", "0", "99999999999", "-2147483649", "1e308", "0.5", "NaN", "\"7\"", "null", "[]"};
  const size_t from = Index(text.size());
  // Searches forward only, so the text stays as it is when no digit follows.
  size_t start = text.find_first_of("0123456789", from);
  if (start == std::string::npos) return;
  size_t end = start;
  while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
  text.replace(start, end - start, odd[Index(std::size(odd))]);
}

std::string ByteMutator::Mutate(std::string text, int maxEdits) {
  const int edits = std::uniform_int_distribution<int>(1, maxEdits)(rng);
  for (int e = 0; e < edits; ++e) {
    const size_t at = Index(text.size());
    switch (std::uniform_int_distribution<int>(0, 6)(rng)) {
      case 0:
        if (!text.empty()) text[at] = static_cast<char>(text[at] ^ (1 << Index(8)));
        break;
      case 1:
        text.erase(at, 1 + Index(16));
        break;
      case 2:
        // Eleven characters are written out; the twelfth choice is the literal's closing zero
        // byte.
        text.insert(at, 1, "{}[]\",:0-\\\xff"[Index(12)]);
        break;
      case 3:
        text.insert(at, text.substr(at, 1 + Index(32)));
        break;
      case 4:
        text.resize(at);
        break;
      // Two of the seven draws, 5 and 6, land here.
      default:
        ChangeNumber(text);
        break;
    }
  }
  return text;
}

}  // namespace mino
