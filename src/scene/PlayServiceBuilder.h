#pragma once

namespace mino {

class LocalGameService;
class Node;
class TotalManager;

// The play service's screens: the loading screen over everything at start, and the two full-page
// panels of the local service, the leaderboard and the achievements, each with its close button.
class PlayServiceBuilder {
 public:
  // `screens`: the panels go over every screen built so far; `overlay`: the loading screen goes
  // over everything.
  static void Build(TotalManager& hub, Node* screens, Node* overlay);
  // Opens the scene's panels as the local service's two displays.
  static void ConnectDisplays(LocalGameService& service, TotalManager& hub);
};

}  // namespace mino
