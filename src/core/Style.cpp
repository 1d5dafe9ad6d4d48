#include "core/Style.h"

#include "engine/Node.h"

namespace mino::look {

namespace {
Style& Active() {
  static Style active{};
  return active;
}

constexpr Color kWhite = Color::Rgb(0xFFFFFF);
constexpr Color kBlack = Color::Rgb(0x000000);
constexpr float kRimDark = 0.45f;   // a card's dark rim: the piece colour this far to black
constexpr float kRimLight = 0.3f;   // its lit rim: this far to white
}  // namespace

const Style& style() { return Active(); }
void UseStyle(const Style& style) { Active() = style; }

void TintCardFrame(Node* frame, Color piece) {
  if (!frame) return;
  frame->image().outlineColor = Mix(piece, kBlack, kRimDark);
  if (Node* lit = frame->Find("lit")) lit->image().outlineColor = Mix(piece, kWhite, kRimLight);
}

}  // namespace mino::look
