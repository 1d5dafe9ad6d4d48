/*
 * Builds a JSON picture of the whole game at one moment and can write it to a file. Of walks the
 * managers reached through the hub and gives each its own helper, which copies values into a JSON
 * object or array; Write puts the result on disk. The ordered JSON type keeps keys in the order
 * they are added, so dumps of equal states read the same line by line. Enumerators are written by
 * name, which keeps a dump readable without the enum's numbers at hand.
 */
#include "bot/GameStateDump.h"

#include <fstream>

#include "artifacts/ArtifactManager.h"
#include "artifacts/ArtifactSlotScript.h"
#include "battle/FieldSlotScript.h"
#include "battle/HandSlotScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "battle/TokenManager.h"
#include "battle/TokenScript.h"
#include "core/EnumNames.h"
#include "core/TotalManager.h"
#include "run/BasePowerUpManager.h"
#include "run/MapButtonScript.h"
#include "run/MenuManager.h"
#include "run/RewardManager.h"
#include "scene/GameScene.h"
#include "skills/SkillManager.h"
#include "skills/SkillSlotScript.h"

namespace mino {

namespace {

using Json = nlohmann::ordered_json;

Json StageOf(const StageManager& stage) {
  // The JSON library makes an object of a braced list only when each item is a pair led by a
  // string; one item of another shape would turn the whole list into an array. The other helpers
  // rely on the same rule.
  return {{"state", NameOf(stage.interactiveState())},
          {"transition", stage.isBattleTransition()},
          {"turn", stage.turn()},
          {"score", stage.score()},
          {"stageLv", stage.stageLv()},
          {"remainedEnemies", stage.remainedEnemies()},
          {"enemyKillCount", stage.enemyKillCount},
          {"allFragCounter", stage.allFragCounter},
          {"cardEffectFragCounter", stage.cardEffectFragCounter},
          {"cardDrawFragCounter", stage.cardDrawFragCounter},
          {"wonBattleCount", stage.wonBattleCount}};
}

Json StatusOf(const StatusManager& status) {
  return {{"hp", status.hp()}, {"maxHp", status.maxHp()}, {"maxHpAdder", status.maxHpAdder()},
          {"mp", status.mp()}, {"ap", status.ap()},         {"lv", status.lv()},
          {"exp", status.exp()}};
}

// Takes the plain card data rather than the card's script, so HandOf must check that a holder has
// a card before calling it.
Json CardOf(const TetrisCardDataStruct& data) {
  return {{"kind", NameOf(data.minoType)},      {"rotation", NameOf(data.minoRotation)},
          {"power", data.minoPower},            {"special", NameOf(data.special)},
          {"powerUp", data.minoPowerUp},        {"coolTime", data.minoCoolTimeRemained}};
}

Json HandOf(const TetrisCardManager& cards) {
  // Starting from an explicit array makes an empty list come out as [] rather than null; the other
  // lists here start the same way.
  Json hand = Json::array();
  // A holder without a card adds a null, so the position in the array is the holder's position.
  // With a card only in the second of three holders the result is [null, {...}, null].
  for (const HandSlotScript* holder : cards.handSlots)
    hand.push_back(holder->tetrisCardBelonged ? CardOf(holder->tetrisCardBelonged->currentCardData()) : Json());
  return hand;
}

Json FieldOf(const TokenManager& tokens) {
  Json field = Json::array();
  for (const FieldSlotScript* slot : tokens.fieldSlots) {
    const TokenScript* token = slot->tokenBelonged;
    if (!token) {
      // Keeps later tokens at their slot's index; skipping empty slots would lose where each token
      // stands.
      field.push_back(nullptr);
      continue;
    }
    const TokenDataStruct data = token->currentTokenData();
    // The class comes from the token itself, while the other values come from its data.
    field.push_back({{"kind", NameOf(data.tokenType)},
                     {"class", NameOf(token->currentClass)},
                     {"power", data.tokenPower},
                     {"turns", data.remainedTurn},
                     {"status", NameOf(data.tokenBadStatus)}});
  }
  return field;
}

Json SkillsOf(const SkillManager& skills) {
  Json list = Json::array();
  // Follows the manager's own list, so the order of the slots is part of the dump: the same skills
  // in another order give a different text.
  for (const SkillSlotScript* skill : skills.currentSkillSlotList) {
    const SkillDataStruct& data = skill->currentSkillData();
    list.push_back({{"skill", NameOf(data.skillCode)}, {"cooldown", data.cooltiimeTurnRemained},
                    {"ammo", data.AmmoRemained}});
  }
  return list;
}

Json ArtifactsOf(const ArtifactManager& artifacts) {
  Json list = Json::array();
  for (const ArtifactSlotScript* slot : artifacts.artifactOnFieldList)
    list.push_back({{"artifact", NameOf(slot->currentArtiData().artiCode)}, {"amount", slot->currentArtiData().artiAmount}});
  return list;
}

Json InventoryOf(const InventoryStruct& inventory) {
  // The three lists differ in shape: cards carry a power-up and a count, artifacts an amount, and
  // skills are bare names.
  Json cards = Json::array(), skills = Json::array(), artifacts = Json::array();
  for (const InventoryTetrisCard& card : inventory.InventoryList_Card)
    cards.push_back({{"special", NameOf(card.cardSpecialType)}, {"powerUp", card.powerUp}, {"count", card.cardCount}});
  for (const auto code : inventory.InventoryList_Skill) skills.push_back(NameOf(code));
  for (const InventoryArtifact& artifact : inventory.InventoryList_Artifact)
    artifacts.push_back({{"artifact", NameOf(artifact.artiCode)}, {"amount", artifact.artiAmount}});
  return {{"cards", cards}, {"skills", skills}, {"artifacts", artifacts}};
}

Json RunOf(const MenuManager& menu) {
  Json map = Json::array();
  // Nodes already cleared are listed too, with flags telling them and the current one apart, so
  // the array covers the whole button list.
  for (const MapButtonScript* node : menu.mapButtonList) {
    const MapButtonDataStruct& data = node->currentMapButtonData();
    map.push_back({{"floor", data.floor},         {"kind", NameOf(data.mapButtonType)},
                   {"defeatCount", data.defeatCount}, {"stageLv", data.stageLv},
                   {"cleared", data.isCleared},   {"current", data.isCurrent}});
  }
  // Both floor values are written because they come from separate sources in the menu, so a
  // difference between them shows up in the dump.
  return {{"mode", NameOf(menu.currentGameMode)},
          {"opponent", NameOf(menu.currentVsChar())},
          {"realFloor", menu.currentRealFloor},
          {"currentFloor", menu.currentFloor()},
          {"map", map}};
}

Json RewardsOf(const RewardSaveData& data) {
  // Like the inventory's lists, but an offered card has no count and an offered artifact is just a
  // name.
  Json cards = Json::array(), skills = Json::array(), artifacts = Json::array();
  for (const auto& card : data.cardList) cards.push_back({{"special", NameOf(card._type)}, {"powerUp", card.powerUp}});
  for (const auto code : data.skillList) skills.push_back(NameOf(code));
  for (const auto code : data.artiList) artifacts.push_back(NameOf(code));
  return {{"cards", cards}, {"skills", skills}, {"artifacts", artifacts}};
}

Json PowerUpsOf(const BasePowerUpManager& powerUps) {
  return {{"points", powerUps.powerUpPoint()}, {"initialMana", powerUps.initialMana},
          {"initialHp", powerUps.initialHp},   {"additionalExp", powerUps.additionalExp},
          {"evasion", powerUps.evasion}};
}

}  // namespace

nlohmann::ordered_json GameStateDump::Of(GameScene& game) {
  // The managers below are dereferenced without a check, so the hub must have all of them in place
  // before a dump is taken.
  const TotalManager& hub = game.hub();
  Json dump;
  dump["frame"] = game.scene().time.frameCount;
  // With the generator's state in the dump, two games whose boards look alike can still be told
  // apart when their coming random draws would differ.
  dump["random"] = game.scene().random.state();
  dump["stage"] = StageOf(*hub.stageManager);
  // The inventory belongs to the stage manager but gets a key of its own beside the stage's
  // values.
  dump["inventory"] = InventoryOf(hub.stageManager->currentInventory);
  dump["status"] = StatusOf(*hub.statusManager);
  dump["hand"] = HandOf(*hub.tetrisCardManager);
  dump["field"] = FieldOf(*hub.tokenManager);
  dump["skills"] = SkillsOf(*hub.skillManager);
  dump["artifacts"] = ArtifactsOf(*hub.artiManager);
  dump["run"] = RunOf(*hub.menuManager);
  dump["rewards"] = RewardsOf(hub.rewardManager->saveData);
  dump["powerUps"] = PowerUpsOf(*hub.basePowerManager);
  return dump;
}

bool GameStateDump::Write(GameScene& game, const std::filesystem::path& path, std::string& error) {
  // Truncates at once, so an earlier dump at this path is gone even if the writing then fails.
  std::ofstream out(path, std::ios::out | std::ios::trunc);
  // The argument indents by one space and puts each value on its own line, so a comparison of two
  // files points at the values that differ.
  out << Of(game).dump(1) << '\n';
  // One test covers both steps: a failed open leaves the stream in a failed state, and the output
  // above then does nothing. On success `error` keeps whatever it held, so callers should go by
  // the returned value.
  if (!out) error = "cannot write the state dump " + path.string();
  return static_cast<bool>(out);
}

}  // namespace mino
