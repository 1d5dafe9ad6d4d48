#pragma once

namespace mino {

class Node;
class TotalManager;

// Builds the battle field: the framed 4 x 4 board (slot pitch 195, centred at (0, 100) of the
// battle screen) with its 16 slots numbered row by row from the top left, the red turn flash,
// TokenManager with its token pool and the token template, and the templates of the field's
// nine fragment pools (each a small glowing dot in its kind's colour). With `debug`, a button
// that drops a random token on the field.
class FieldBuilder {
 public:
  static constexpr float slotPitch = 195;
  static constexpr float slotSide = 180;
  static constexpr float fieldCentreY = 100;

  // `battleScreen`: the battle screen's node (interface units); `managers`: where manager nodes
  // live (the TokenManager node is placed at the field's centre).
  static void Build(TotalManager& hub, Node* battleScreen, Node* managers, bool debug);
};

}  // namespace mino
