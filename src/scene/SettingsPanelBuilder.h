#pragma once

namespace mino {

class Node;
class StageManager;
class TotalManager;
class VolumeMixer;

// The gear on the menu's first page and on the battle screen, the settings panel it opens and the
// quit question Esc asks, and the question the battle's way home asks, all over everything else.
// Every control is at least 120 units square.
class SettingsPanelBuilder {
 public:
  // `mixer` may be null (a silent scene). Call after the menu and the battle screen are built.
  // Sets the hub's settings manager, its pause gate and its comfort switches.
  static void Build(TotalManager& hub, Node* managers, Node* overlay, Node* menuPage, Node* battleScreen, StageManager& stage,
                    VolumeMixer* mixer);
};

}  // namespace mino
