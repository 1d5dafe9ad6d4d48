#pragma once

namespace mino {

class Node;
class SpriteSlider;
class TotalManager;

// Builds the battle screen's frame around the field and the hand: the top bar (menu toggle,
// "Lv. n", "Turn n", "SCORE n", map toggle), the opponent's portrait with the enemies-left box,
// the scoring panel with its four badges, and, over every screen, the system alarm box, the boss
// portrait panel and its two warning banners, the won/lost captions, the five defeat pictures
// and the two end screens. Creates StageManager, InventoryViewScript and ScoringViewerScript (on
// nodes of their own under `managers`, so that hiding a screen never stops their sequences).
class BattleHudBuilder {
 public:
  // `battleScreen`: the battle screen's node (interface units, origin at the screen centre,
  // y up). The overlay layer goes under `interfaceRoot`, just before its "fx" child, so
  // fragments still fly over the end screens. Build it after HandBuilder: the pulsing
  // highlight of each hand holder is added to the holders that exist by then. Returns the
  // overlay layer ("battleOverlay"), for the panels that must lie over the end screens.
  static Node* Build(TotalManager& hub, Node* battleScreen, Node* managers, Node* interfaceRoot);

  // Makes `panel` one of the battle interface panels that slide in when a battle starts and
  // out when it ends. Any builder's panel may be added (the field, the status row, the hand).
  static SpriteSlider* AddBattlePanel(TotalManager& hub, Node* panel, bool fromRight);

  // Makes a portrait's picture breathe: drawn `size` units a side, its height swinging a few
  // percent. The picture is no press target (its node is scaled).
  static void Breathe(Node* picture, float size);
};

}  // namespace mino
