#pragma once

namespace mino {

class Node;
class TotalManager;
struct Content;

// Lays out the battle screen and wires everything a battle uses, by calling every builder in a
// fixed order: the run's managers first (the battle HUD reads the opponent portrait), then the
// hand, the battle HUD (after the hand: it adds the hand holders' highlights), the status row
// (after the HUD: it joins the sliding panels), the effect pools, the field, the info panel,
// the skills row and artifact bar (after the HUD: they slide with the battle) and last the
// run's overlays (over the HUD's end screens).
class BattleScreenBuilder {
 public:
  // `screens`: the parent of every screen; the battle screen is added there as "battle".
  // `managers`: where manager nodes live; `interfaceRoot`: the interface root, whose "fx" child
  // the overlay layers are placed before. `debug` adds the debug refill and spawn buttons.
  static Node* Build(TotalManager& hub, const Content& content, Node* screens, Node* managers, Node* interfaceRoot,
                     bool debug);
};

}  // namespace mino
