#pragma once
#include <cstdint>

#include "battle/StageManager.h"
#include "core/TotalManager.h"
#include "run/InventoryViewScript.h"
#include "run/MenuManager.h"
#include "run/RewardManager.h"
#include "support/Harness.h"

namespace mino {

// A run against alice just started, on its map once the map's fade-in is over (until then the
// map takes no presses).
struct MapRun {
  static constexpr int fadeFrames = 120;

  explicit MapRun(uint64_t seed = 1) : h(seed) {
    h.Step();
    h.hub().menuManager->OnGameStartButtonClick(VsCharacter::alice);
    h.Step(fadeFrames);
  }
  StageManager& stage() { return *h.hub().stageManager; }
  InventoryViewScript& view() { return *h.hub().inventoryView; }
  RewardManager& rewards() { return *h.hub().rewardManager; }
  InventoryStruct& inventory() { return stage().currentInventory; }
  MenuManager& menu() { return *h.hub().menuManager; }

  Harness h;
};

}  // namespace mino
