#pragma once
#include <vector>

#include "engine/Behaviour.h"

namespace mino {

class ArtifactSlotScript;
class Node;
class SkillSlotScript;
class TetrisCardScript;

// The tabs beside the map (map, inventory, shop) and the inventory page they open over the map:
// the run's cards, skills and artifacts from StageManager::currentInventory, laid out in three
// areas under their captions, and the row of rune stones.
class InventoryViewScript : public Behaviour {
 public:
  // The tabs on the map's strip (their pictures are tinted to mark the open one), the inventory
  // page and the shop tab's page.
  Node* mapButton = nullptr;
  Node* inventoryButton = nullptr;
  Node* shopButton = nullptr;
  Node* inventoryObj = nullptr;
  Node* shopObj = nullptr;  // over the battle screen the tab would leave bare
  // The inventory page's three areas with their captions; the lists hold the elements now on it.
  Node* inventoryCardParent = nullptr;
  Node* inventorySkillParent = nullptr;
  Node* inventoryArtifactParent = nullptr;
  Node* inventoryCardTag = nullptr;  // Labels
  Node* inventorySkillTag = nullptr;
  Node* inventoryArtifactTag = nullptr;
  Node* inventoryRuneTag = nullptr;
  Node* inventoryRunes = nullptr;  // the row of rune stones; a stone held explains the runes
  std::vector<TetrisCardScript*> inventoryCards;
  std::vector<SkillSlotScript*> inventorySkills;
  std::vector<ArtifactSlotScript*> inventoryArtifacts;

  // The map tab is also brought to front whenever the floor changes; the inventory tab rebuilds
  // its page from the inventory on every opening; the shop tab only switches the view.
  void OnMapButtonClick();
  void OnInventoryButtonClick();
  void OnShopButtonClick();

  // A rune stone held on the open page shows what the runes are, as every other icon there does.
  void UpdateRunePress();

  void Update() override;

 private:
  void TintTabs(const Node* openTab);
  void ClearInventoryView();
  void FillInventoryView();
  void SetInventoryCaptions();
};

}  // namespace mino
