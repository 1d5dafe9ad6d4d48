#pragma once

namespace mino {

class Node;
class TotalManager;

// Builds the layer of guidance over the focus veil: the top hint line (UpperAlertMesseage, a
// text on a dark strip at the top of the screen) and the detail panel (TokenInfoPanelScript: a
// rounded dark panel with the pressed thing's picture, its name in bold and the wrapping detail
// text, four faint strips sliding along its edges), hidden until something is pressed. Binds the
// opponent's portrait to the panel. Build it after BattleHudBuilder (the portrait must exist).
class InfoPanelBuilder {
 public:
  static constexpr float panelWidth = 1040;  // interface units
  static constexpr float panelHeight = 240;  // low enough to leave the field clear above a hand card
  static constexpr float hintLineY = 790;

  // `interfaceRoot`: the layer goes right after its "highlightLayer" child (over the lifted
  // elements, under everything laid over the screens later), or last when there is none.
  static void Build(TotalManager& hub, Node* interfaceRoot);
};

}  // namespace mino
