#pragma once
#include "scene/FieldBoardBuilder.h"

namespace mino {

class Node;

// The first screen: the game's name over the dungeon and the 4 x 4 field; the menu's first page
// puts its buttons under the field.
struct TitleScreen {
  Node* root = nullptr;               // the whole screen; hide it to leave the title
  Node* titleTextViewer = nullptr;    // "미노 던전"
  Node* subtitleTextViewer = nullptr;
  FieldBoard field;
  Node* versionTextViewer = nullptr;
};

class TitleScreenBuilder {
 public:
  // Lays the title screen out under `screens` (a node in interface units: 1080 x 1920, origin
  // at the screen centre, y up).
  static TitleScreen Build(Node* screens);
};

}  // namespace mino
