#pragma once

namespace mino {

class AchievementPanelScript;
class LeaderboardPanelScript;
class LocalGameService;
class Node;
class TotalManager;

// The local service's two full-page panels, kept by the scene.
struct PlayServicePanels {
  LeaderboardPanelScript* leaderboard = nullptr;
  AchievementPanelScript* achievements = nullptr;
};

// The play service's screens: the loading screen over everything at start, and the two full-page
// panels of the local service, the leaderboard and the achievements, each with its close button.
class PlayServiceBuilder {
 public:
  // `screens`: the panels go over every screen built so far; `overlay`: the loading screen goes
  // over everything.
  static PlayServicePanels Build(TotalManager& hub, Node* screens, Node* overlay);
  // Opens the scene's panels as the local service's two displays.
  static void ConnectDisplays(LocalGameService& service, const PlayServicePanels& panels);
};

}  // namespace mino
