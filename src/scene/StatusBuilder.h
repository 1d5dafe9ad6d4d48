#pragma once

namespace mino {

class Node;
class TotalManager;

// Builds the player's side of the battle screen: the status row (heart with the hp number, "/max"
// and an easing hp bar; mana gem and number; armour shield and number; level and experience bar),
// its status boxes, and the player's portrait beside the opponent's. Over the screens it adds the
// three screen-frame flashes (hurt, healed, mana) and the full-screen fade cover. Creates
// StatusManager, the portrait's CharPortraitAnimController and the FadeInOutScript.
class StatusBuilder {
 public:
  // `battleScreen`: the battle screen's node (interface units, origin at the centre, y up);
  // `managers`: where manager nodes live; `interfaceRoot`: the flashes' layer goes under it just
  // before the battle overlay (or before "fx" when there is none yet), over the focus veil; the
  // fade cover goes first into its "overlay". Build it after
  // BattleHudBuilder: the status row joins the battle panels that slide in, and the
  // enemies-left box becomes the monster status box.
  static void Build(TotalManager& hub, Node* battleScreen, Node* managers, Node* interfaceRoot);
};

}  // namespace mino
