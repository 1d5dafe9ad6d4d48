/*
 * Pins down which run records RunRecord::Decode takes and which it refuses. A sample run is
 * encoded to JSON, one aspect of it is changed, and the result is decoded again. The first test
 * demands a lossless round trip, the second a refusal with a reason for each kind of damage, and
 * the third acceptance of values right at the limits. Together the last two fix both sides of many
 * of the same boundaries.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "save/RunRecord.h"

namespace mino {
namespace {

using nlohmann::json;
using K = MapButtonDataClass::MapButtonType;
using Sp = TetrisCardData::SpecialType;
using Sk = SkillDataClass::SkillCode;
using Ar = ArtifactDataClass::ArtifactCode;

// A run with every field away from its default value.
LocalSaveData SampleRun() {
  // The values must also agree with each other, because the other tests change this run and expect
  // the change alone to decide the outcome. So hp 17 is below maxHp 31, the infi opponent goes
  // with the infinite mode, and currentFloor 1 is a valid index into the three nodes, which are
  // listed from floor 3 down to floor 1.
  LocalSaveData run;
  run._inven.InventoryList_Card = {{Sp::fireStrike, 2, 1}, {Sp::doubleMana, 0, 3}};
  run._inven.InventoryList_Artifact = {{Ar::heart, 4}, {Ar::rare_alice, 0}};
  run._inven.InventoryList_Skill = {Sk::rotate, Sk::powerUp};
  run.hp = 17;
  run.maxHp = 31;
  run.maxHpAdder = 2;
  run.lv = 3;
  run.exp = 5.5f;
  run.score = 420;
  run._vsChar = VsCharacter::infi;
  run._mode = GameMode::infinite;
  run.currentFloor = 1;
  run.currentRealFloor = 4;
  run.mapList = {{3, K::fog, 10, 2.5f, false, false}, {2, K::cardReward, 10, 1.75f, false, true}, {1, K::battle, 8, 1, true, false}};
  run.infiniteModeMapTypeList = {K::battle, K::itemReward, K::skillReward};
  run.shortDialogueCount = 2;
  // Each reward list holds exactly three choices; two or four are refused below.
  run.rewardSaveData.cardList = {RewardCardStruct{Sp::iceStrike, 1}, {Sp::normal, 0}, {Sp::fireStrike, 2}};
  run.rewardSaveData.skillList = {Sk::refresh, Sk::rotate, Sk::powerUp};
  run.rewardSaveData.artiList = {Ar::hoof, Ar::luckyShield, Ar::heart};
  run.trapCounter = 3;
  run.initialMana = 1;
  run.initialHp = 5;
  run.addtionalExp = 10;
  run.evasion = 7;
  return run;
}

TEST(RunRecord, EveryFieldComesBackAsSaved) {
  const LocalSaveData run = SampleRun();
  const json stored = RunRecord::Encode(run);
  // Stored files rely on these spellings.
  for (const char* key : {"_inven", "hp", "maxHp", "maxHpAdder", "lv", "exp", "score", "_vsChar", "_mode", "currentFloor",
                          "currentRealFloor", "mapList", "infiniteModeMapTypeList", "shortDialogueCount", "rewardSaveData",
                          "trapCounter", "initialMana", "initialHp", "addtionalExp", "evasion"})
    EXPECT_TRUE(stored.contains(key)) << key;
  EXPECT_EQ(stored["_vsChar"], json(0));  // enumerations are stored as their numbers
  std::string fault;
  // Going through dump and parse tests the text form a file would hold, not just the JSON tree.
  // The fractions used (5.5, 2.5, 1.75) are exact in binary, so the comparison below can be exact
  // too.
  const std::optional<LocalSaveData> back = RunRecord::Decode(json::parse(stored.dump()), fault);
  ASSERT_TRUE(back) << fault;
  EXPECT_EQ(*back, run);
}

// Each kind of record that must be refused as a whole.
TEST(RunRecord, ABadRecordIsRefusedWhole) {
  // Each entry spoils the sample in one respect and leaves the rest valid, so a refusal points at
  // that rule. Where two fields depend on each other, both may be set: the oversized maxHp comes
  // with hp 1, which is sound by itself. Several entries sit one step past a limit, such as hp 32
  // against maxHp 31, or currentFloor 3 when three nodes allow 0 to 2. Others use the ends of the
  // int range, where careless arithmetic in a check could overflow.
  const struct {
    const char* what;
    std::function<void(json&)> spoil;
  } cases[] = {
      {"not an object", [](json& j) { j = json::array(); }},
      {"a missing field", [](json& j) { j.erase("addtionalExp"); }},
      {"a wrong type", [](json& j) { j["hp"] = "17"; }},
      {"a fraction where a whole number belongs", [](json& j) { j["lv"] = 2.5; }},
      {"an unlisted opponent", [](json& j) { j["_vsChar"] = 9; }},
      {"an unlisted mode", [](json& j) { j["_mode"] = -1; }},
      {"an unlisted node kind", [](json& j) { j["mapList"][0]["mapButtonType"] = 7; }},
      {"an unlisted kind in the bag", [](json& j) { j["infiniteModeMapTypeList"][1] = 40; }},
      {"an unlisted card special", [](json& j) { j["_inven"]["InventoryList_Card"][0]["cardSpecialType"] = 9999; }},
      {"an unlisted artifact", [](json& j) { j["_inven"]["InventoryList_Artifact"][0]["artiCode"] = 9999; }},
      {"an unlisted skill", [](json& j) { j["rewardSaveData"]["skillList"][2] = 9999; }},
      {"level 0", [](json& j) { j["lv"] = 0; }},
      {"a level beyond any run's", [](json& j) { j["lv"] = RunRecord::maxLevel + 1; }},
      {"the int's last level", [](json& j) { j["lv"] = std::numeric_limits<int32_t>::max(); }},
      {"a card's negative bonus", [](json& j) { j["_inven"]["InventoryList_Card"][1]["powerUp"] = -1; }},
      {"a card's negative count", [](json& j) { j["_inven"]["InventoryList_Card"][0]["cardCount"] = -2; }},
      {"a card reward's negative bonus", [](json& j) { j["rewardSaveData"]["cardList"][0]["powerUp"] = -5; }},
      {"hp above the maximum", [](json& j) { j["hp"] = 32; }},
      // Only a lost battle takes hp to 0 or below, and a lost run is never saved.
      {"hp 0", [](json& j) { j["hp"] = 0; }},
      {"hp below 0", [](json& j) { j["hp"] = -3; }},
      {"the int's lowest hp", [](json& j) { j["hp"] = std::numeric_limits<int32_t>::min(); }},
      {"a maximum hp beyond any run's", [](json& j) { j["maxHp"] = RunRecord::maxAmount + 1, j["hp"] = 1; }},
      {"the int's lowest change of maximum hp", [](json& j) { j["maxHpAdder"] = std::numeric_limits<int32_t>::min(); }},
      {"the int's last change of maximum hp", [](json& j) { j["maxHpAdder"] = std::numeric_limits<int32_t>::max(); }},
      {"a floor past the top", [](json& j) { j["currentFloor"] = 3; }},
      {"a negative floor", [](json& j) { j["currentFloor"] = -1; }},
      {"the int's last starting hp", [](json& j) { j["initialHp"] = std::numeric_limits<int32_t>::max(); }},
      {"the int's lowest starting mana", [](json& j) { j["initialMana"] = std::numeric_limits<int32_t>::min(); }},
      {"an experience gain beyond any run's", [](json& j) { j["addtionalExp"] = RunRecord::maxAmount + 1; }},
      {"a node's negative level", [](json& j) { j["mapList"][1]["stageLv"] = -2e9; }},
      {"a node's level beyond any run's", [](json& j) { j["mapList"][0]["stageLv"] = 3e38; }},
      {"a node's negative floor", [](json& j) { j["mapList"][0]["floor"] = -1; }},
      {"a node's count at the int's end", [](json& j) { j["mapList"][0]["defeatCount"] = std::numeric_limits<int32_t>::min(); }},
      {"a negative score", [](json& j) { j["score"] = -1; }},
      {"a negative floor count", [](json& j) { j["currentRealFloor"] = -1; }},
      {"the int's lowest floor count", [](json& j) { j["currentRealFloor"] = std::numeric_limits<int32_t>::min(); }},
      {"a floor count beyond any run's", [](json& j) { j["currentRealFloor"] = RunRecord::maxFloor + 1; }},
      {"two reward choices", [](json& j) { j["rewardSaveData"]["cardList"].erase(2); }},
      {"four reward choices", [](json& j) { j["rewardSaveData"]["artiList"].push_back(0); }},
      {"seven skills", [](json& j) { j["_inven"]["InventoryList_Skill"] = json::array({0, 1, 2, 0, 1, 2, 0}); }},
      {"an opponent in the endless mode", [](json& j) { j["_vsChar"] = 1; }},
      {"the endless opponent in a normal run", [](json& j) { j["_mode"] = 1; }},
      {"a number past 32 bits", [](json& j) { j["score"] = 1LL << 40; }},
  };
  for (const auto& c : cases) {
    // Encoded afresh for each case, since spoil changes the JSON in place and damage would
    // otherwise pile up.
    json stored = RunRecord::Encode(SampleRun());
    c.spoil(stored);
    std::string fault;
    EXPECT_FALSE(RunRecord::Decode(stored, fault)) << c.what;
    // A refusal must also say why; the text is the caller's only account of what was wrong.
    EXPECT_FALSE(fault.empty()) << c.what;
  }
}

TEST(RunRecord, TheEdgesThatAreStillSound) {
  // Counterparts of the refusals above, so that a check made too strict fails here: hp 31 and hp 1
  // pass where 32 and 0 do not, and six skills pass where seven do not. The six contain repeats,
  // so duplicates are allowed. A whole number is accepted for exp, though a fraction is refused
  // for lv. A card's bonus has no upper limit below the int's own, only a ban on negative values.
  // Changing the opponent needs the mode changed with it, or the pair would be refused.
  const struct {
    const char* what;
    std::function<void(json&)> change;
  } cases[] = {
      {"hp at its maximum", [](json& j) { j["hp"] = 31; }},
      {"hp 1", [](json& j) { j["hp"] = 1; }},
      {"the top floor", [](json& j) { j["currentFloor"] = 0; }},
      {"six skills", [](json& j) { j["_inven"]["InventoryList_Skill"] = json::array({0, 1, 2, 0, 1, 2}); }},
      {"an opponent's run", [](json& j) { j["_vsChar"] = 5, j["_mode"] = 1; }},
      {"a whole-number experience", [](json& j) { j["exp"] = 4; }},
      {"the highest level", [](json& j) { j["lv"] = RunRecord::maxLevel; }},
      {"a floor count of 0", [](json& j) { j["currentRealFloor"] = 0; }},
      {"the highest floor count", [](json& j) { j["currentRealFloor"] = RunRecord::maxFloor; }},
      {"the highest maximum hp", [](json& j) { j["maxHp"] = RunRecord::maxAmount; }},
      {"a maximum cut by a boss", [](json& j) { j["maxHpAdder"] = -RunRecord::maxAmount; }},
      {"the int's largest card bonus", [](json& j) { j["_inven"]["InventoryList_Card"][0]["powerUp"] = std::numeric_limits<int32_t>::max(); }},
      {"a card out of the deck", [](json& j) { j["_inven"]["InventoryList_Card"][0]["cardCount"] = 0; }},
  };
  for (const auto& c : cases) {
    json stored = RunRecord::Encode(SampleRun());
    c.change(stored);
    std::string fault;
    // The fault is printed on failure because it names the rule that wrongly refused the value.
    EXPECT_TRUE(RunRecord::Decode(stored, fault)) << c.what << ": " << fault;
  }
}

}  // namespace
}  // namespace mino
