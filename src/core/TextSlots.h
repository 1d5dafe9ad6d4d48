#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace mino {

// A number or word that a catalogue detail text takes at run time.
struct TextSlot {
  std::string_view name;  // as written in the text, without braces: "turn" for {turn}
  std::string value;
};

// The catalogue detail texts (assets/content) are the game's static texts with slots where
// the rules inserts numbers: a token's {turn} and {power}, a card special's {power} (the card's
// power and one blank in the hand, nothing elsewhere). This fills each slot with its value;
// a slot not given is left as written, so a missing value shows rather than vanishing.
//   FillTextSlots(row.tokenDetail, {{"turn", "3"}, {"power", "4"}})
std::string FillTextSlots(std::string_view text, std::initializer_list<TextSlot> slots);

}  // namespace mino
