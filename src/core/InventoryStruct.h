#pragma once
#include <vector>

#include "core/ArtifactDataClass.h"
#include "core/SkillDataClass.h"
#include "core/TetrisCardData.h"

namespace mino {

// One owned card kind of the run inventory.
struct InventoryTetrisCard {
  TetrisCardData::SpecialType cardSpecialType{};
  int powerUp = 0;    // added to the player's level when a battle deck is dealt
  int cardCount = 0;  // how many cards of this kind enter the seven-card battle deck

  bool operator==(const InventoryTetrisCard&) const = default;
};

// One owned artifact of the run inventory.
struct InventoryArtifact {
  ArtifactDataClass::ArtifactCode artiCode{};
  int artiAmount = 0;  // the artifact's counter; new artifacts start at 0

  bool operator==(const InventoryArtifact&) const = default;
};

// The run's inventory: StageManager.currentInventory, saved with the run.
struct InventoryStruct {
  std::vector<InventoryTetrisCard> InventoryList_Card;
  std::vector<InventoryArtifact> InventoryList_Artifact;
  std::vector<SkillDataClass::SkillCode> InventoryList_Skill;  // in slot order

  bool operator==(const InventoryStruct&) const = default;
};

}  // namespace mino
