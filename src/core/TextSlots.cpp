/*
 * Copies the text in one left-to-right pass, swapping known {name} slots for values, which are
 * never rescanned for slots themselves.
 */
#include "core/TextSlots.h"

namespace mino {

std::string FillTextSlots(std::string_view text, std::initializer_list<TextSlot> slots) {
  std::string out;
  out.reserve(text.size() + 16);
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('{', i);
    if (open == std::string_view::npos) break;
    const std::size_t close = text.find('}', open);
    if (close == std::string_view::npos) break;
    out.append(text.substr(i, open - i));
    const std::string_view name = text.substr(open + 1, close - open - 1);
    const TextSlot* slot = nullptr;
    // No early exit: if a name is given twice, the last value wins.
    for (const TextSlot& s : slots)
      if (s.name == name) slot = &s;
    if (slot)
      out += slot->value;
    else
      out.append(text.substr(open, close - open + 1));
    i = close + 1;
  }
  // Copies the tail, including an unclosed '{'; i is at most text.size(), so substr cannot throw.
  out.append(text.substr(i));
  return out;
}

}  // namespace mino
