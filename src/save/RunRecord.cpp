/*
 * Stores a saved run as one JSON object and rebuilds it under strict checks. Encode writes the
 * inventory, map, rewards and plain numbers, with enums as their integer values. Decode works in
 * two stages: the helpers first test each field's presence, type and listed values, throwing Fault
 * at the first failure, and FirstBrokenRule then tests the ranges and how fields fit together. The
 * caller gets a complete run or nothing, with the reason in `fault`. Encode and Decode must agree
 * on every key.
 */
#include "save/RunRecord.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/EnumNames.h"

namespace mino {

using nlohmann::json;

namespace {

// A field that is missing, of the wrong type or out of its range: the whole record is refused.
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The reference points into `j` and lives as long as it does. The helpers below pass the key along
// so that a refusal names the field at fault.
const json& Field(const json& j, const char* name) {
  if (!j.is_object()) throw Fault(std::string("not an object around ") + name);
  auto it = j.find(name);
  if (it == j.end()) throw Fault(std::string("missing ") + name);
  return *it;
}

// Takes the value itself so that list items, which have no key of their own, can use it too;
// `name` serves the message only.
int IntOf(const json& v, const char* name) {
  if (!v.is_number_integer()) throw Fault(std::string(name) + " is not a whole number");
  const auto n = v.get<int64_t>();
  // The value is read as 64 bits first so that the range can be tested before the cast. 3000000000
  // is refused here instead of wrapping to a negative int.
  if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
    throw Fault(std::string(name) + " is out of range");
  return static_cast<int>(n);
}
int Int(const json& j, const char* name) { return IntOf(Field(j, name), name); }

float Float(const json& j, const char* name) {
  const json& v = Field(j, name);
  if (!v.is_number()) throw Fault(std::string(name) + " is not a number");
  const float f = v.get<float>();
  // A number can be valid JSON and still too large for a float: 1e39 does not fit and is refused,
  // so no infinity enters later sums.
  if (!std::isfinite(f)) throw Fault(std::string(name) + " is not finite");
  return f;
}

bool Bool(const json& j, const char* name) {
  const json& v = Field(j, name);
  if (!v.is_boolean()) throw Fault(std::string(name) + " is not true or false");
  return v.get<bool>();
}

// Accepts only numbers that belong to a listed enumerator, so a decoded enum never holds a value
// without a name.
template <NamedEnum E>
E EnumOf(const json& v, const char* name) {
  const std::optional<E> e = FromValue<E>(IntOf(v, name));
  if (!e) throw Fault(std::string(name) + " is not a listed " + std::string(EnumTypeName<E>()));
  return *e;
}
// For an enum stored under a key; EnumOf above is for one that is an item of a list.
template <NamedEnum E>
E Enum(const json& j, const char* name) {
  return EnumOf<E>(Field(j, name), name);
}

const json& Array(const json& j, const char* name) {
  const json& v = Field(j, name);
  if (!v.is_array()) throw Fault(std::string(name) + " is not a list");
  return v;
}

// `decodeOne` turns one item into a T and throws Fault on a bad one. That ends the whole decoding:
// items are never skipped, as a shorter list would be a different run. An empty list is accepted.
template <class T, class F>
std::vector<T> ListOf(const json& j, const char* name, F decodeOne) {
  std::vector<T> out;
  for (const json& v : Array(j, name)) out.push_back(decodeOne(v));
  return out;
}

// The length must be exactly N, as the result is a fixed array: a shorter list would leave default
// choices in it, and a longer one would lose some.
template <class T, size_t N, class F>
std::array<T, N> ThreeOf(const json& j, const char* name, F decodeOne) {
  const json& list = Array(j, name);
  if (list.size() != N) throw Fault(std::string(name) + " does not hold three choices");
  std::array<T, N> out{};
  for (size_t i = 0; i < N; ++i) out[i] = decodeOne(list[i]);
  return out;
}

// Enum values go in as numbers, so renumbering an enumerator would change what already saved runs
// hold. Artifact amounts are kept here, unlike in the history's kit.
json EncodeInventory(const InventoryStruct& inv) {
  json cards = json::array(), artifacts = json::array(), skills = json::array();
  for (const InventoryTetrisCard& c : inv.InventoryList_Card)
    cards.push_back({{"cardSpecialType", static_cast<int>(c.cardSpecialType)}, {"powerUp", c.powerUp}, {"cardCount", c.cardCount}});
  for (const InventoryArtifact& a : inv.InventoryList_Artifact)
    artifacts.push_back({{"artiCode", static_cast<int>(a.artiCode)}, {"artiAmount", a.artiAmount}});
  for (SkillDataClass::SkillCode s : inv.InventoryList_Skill) skills.push_back(static_cast<int>(s));
  return {{"InventoryList_Card", cards}, {"InventoryList_Artifact", artifacts}, {"InventoryList_Skill", skills}};
}

// Tests only types and listed codes; negative card bonuses and counts and the number of skills are
// left to FirstBrokenRule.
InventoryStruct DecodeInventory(const json& j) {
  InventoryStruct inv;
  inv.InventoryList_Card = ListOf<InventoryTetrisCard>(j, "InventoryList_Card", [](const json& c) {
    return InventoryTetrisCard{Enum<TetrisCardData::SpecialType>(c, "cardSpecialType"), Int(c, "powerUp"), Int(c, "cardCount")};
  });
  inv.InventoryList_Artifact = ListOf<InventoryArtifact>(j, "InventoryList_Artifact", [](const json& a) {
    return InventoryArtifact{Enum<ArtifactDataClass::ArtifactCode>(a, "artiCode"), Int(a, "artiAmount")};
  });
  inv.InventoryList_Skill = ListOf<SkillDataClass::SkillCode>(
      j, "InventoryList_Skill", [](const json& s) { return EnumOf<SkillDataClass::SkillCode>(s, "InventoryList_Skill"); });
  return inv;
}

json EncodeNode(const MapButtonDataStruct& n) {
  return {{"floor", n.floor},           {"mapButtonType", static_cast<int>(n.mapButtonType)},
          {"defeatCount", n.defeatCount}, {"stageLv", n.stageLv},
          {"isCleared", n.isCleared},   {"isCurrent", n.isCurrent}};
}

// The braces fill the struct by position, so these calls must stay in the order of its fields.
// They also run left to right, so the first bad field in that order is the one reported.
MapButtonDataStruct DecodeNode(const json& n) {
  return {Int(n, "floor"), Enum<MapButtonDataClass::MapButtonType>(n, "mapButtonType"), Int(n, "defeatCount"),
          Float(n, "stageLv"), Bool(n, "isCleared"), Bool(n, "isCurrent")};
}

json EncodeRewards(const RewardSaveData& r) {
  json cards = json::array(), skills = json::array(), artifacts = json::array();
  for (const RewardCardStruct& c : r.cardList) cards.push_back({{"_type", static_cast<int>(c._type)}, {"powerUp", c.powerUp}});
  for (SkillDataClass::SkillCode s : r.skillList) skills.push_back(static_cast<int>(s));
  for (ArtifactDataClass::ArtifactCode a : r.artiList) artifacts.push_back(static_cast<int>(a));
  return {{"cardList", cards}, {"skillList", skills}, {"artiList", artifacts}};
}

// Each of the three lists must hold exactly choiceCount items, whichever of them the run goes on
// to use.
RewardSaveData DecodeRewards(const json& j) {
  constexpr size_t n = RewardSaveData::choiceCount;
  RewardSaveData r;
  r.cardList = ThreeOf<RewardCardStruct, n>(j, "cardList", [](const json& c) {
    return RewardCardStruct{Enum<TetrisCardData::SpecialType>(c, "_type"), Int(c, "powerUp")};
  });
  r.skillList = ThreeOf<SkillDataClass::SkillCode, n>(
      j, "skillList", [](const json& s) { return EnumOf<SkillDataClass::SkillCode>(s, "skillList"); });
  r.artiList = ThreeOf<ArtifactDataClass::ArtifactCode, n>(
      j, "artiList", [](const json& a) { return EnumOf<ArtifactDataClass::ArtifactCode>(a, "artiList"); });
  return r;
}

}  // namespace

// Writes the run as it is, without testing it: a run with hp 0 would be stored and then refused by
// Decode.
json RunRecord::Encode(const LocalSaveData& run) {
  json map = json::array(), bag = json::array();
  for (const MapButtonDataStruct& node : run.mapList) map.push_back(EncodeNode(node));
  for (MapButtonDataClass::MapButtonType kind : run.infiniteModeMapTypeList) bag.push_back(static_cast<int>(kind));
  return {{"_inven", EncodeInventory(run._inven)},
          {"hp", run.hp},
          {"maxHp", run.maxHp},
          {"maxHpAdder", run.maxHpAdder},
          {"lv", run.lv},
          {"exp", run.exp},
          {"score", run.score},
          {"_vsChar", static_cast<int>(run._vsChar)},
          {"_mode", static_cast<int>(run._mode)},
          {"currentFloor", run.currentFloor},
          {"currentRealFloor", run.currentRealFloor},
          {"mapList", map},
          {"infiniteModeMapTypeList", bag},
          {"shortDialogueCount", run.shortDialogueCount},
          {"rewardSaveData", EncodeRewards(run.rewardSaveData)},
          {"trapCounter", run.trapCounter},
          {"initialMana", run.initialMana},
          {"initialHp", run.initialHp},
          {"addtionalExp", run.addtionalExp},
          {"evasion", run.evasion}};
}

// All keys are required, so a field added here without a fallback makes every earlier record fail.
std::optional<LocalSaveData> RunRecord::Decode(const json& j, std::string& fault) {
  LocalSaveData run;
  try {
    run._inven = DecodeInventory(Field(j, "_inven"));
    run.hp = Int(j, "hp");
    run.maxHp = Int(j, "maxHp");
    run.maxHpAdder = Int(j, "maxHpAdder");
    run.lv = Int(j, "lv");
    run.exp = Float(j, "exp");
    run.score = Int(j, "score");
    run._vsChar = Enum<VsCharacter>(j, "_vsChar");
    run._mode = Enum<GameMode>(j, "_mode");
    run.currentFloor = Int(j, "currentFloor");
    run.currentRealFloor = Int(j, "currentRealFloor");
    run.mapList = ListOf<MapButtonDataStruct>(j, "mapList", DecodeNode);
    run.infiniteModeMapTypeList = ListOf<MapButtonDataClass::MapButtonType>(j, "infiniteModeMapTypeList", [](const json& k) {
      return EnumOf<MapButtonDataClass::MapButtonType>(k, "infiniteModeMapTypeList");
    });
    run.shortDialogueCount = Int(j, "shortDialogueCount");
    run.rewardSaveData = DecodeRewards(Field(j, "rewardSaveData"));
    run.trapCounter = Int(j, "trapCounter");
    run.initialMana = Int(j, "initialMana");
    run.initialHp = Int(j, "initialHp");
    run.addtionalExp = Int(j, "addtionalExp");
    run.evasion = Int(j, "evasion");
  } catch (const Fault& f) {
    fault = f.what();
    return std::nullopt;
  }
  // Runs only on a fully read run, since many rules compare fields with each other. It also
  // empties `fault` on success, whatever the caller had in it.
  fault = FirstBrokenRule(run);
  if (!fault.empty()) return std::nullopt;
  return run;
}

// The order decides which reason is given when several rules are broken. An empty text means that
// all of them hold.
std::string RunRecord::FirstBrokenRule(const LocalSaveData& run) {
  if (run.lv < 1) return "level below 1";
  if (run.lv > maxLevel) return "level beyond any run's";
  for (const InventoryTetrisCard& card : run._inven.InventoryList_Card)
    if (card.powerUp < 0 || card.cardCount < 0) return "a card with a negative bonus or count";
  for (const RewardCardStruct& card : run.rewardSaveData.cardList)
    if (card.powerUp < 0) return "a card reward with a negative bonus";
  if (run.maxHp < 1) return "maximum hp below 1";
  if (run.maxHp > maxAmount) return "maximum hp beyond any run's";
  // The change may go either way, so it is bounded on both sides.
  if (run.maxHpAdder < -maxAmount || run.maxHpAdder > maxAmount) return "a change of maximum hp beyond any run's";
  // maxHp has been bounded by now, so this bounds hp from above as well. With maxHp 100, hp 100
  // passes and 101 is refused.
  if (run.hp > run.maxHp) return "hp above its maximum";
  if (run.hp < 1) return "hp below 1 (a lost run is never saved)";
  if (run.exp < 0) return "negative experience";
  if (run.score < 0) return "a negative score (it only grows, and stops at the int's end)";
  // The floor must be a valid index into mapList: with 5 nodes, 0 to 4. An empty map is refused
  // whatever the floor, as even 0 is not below its size.
  if (run.currentFloor < 0 || run.currentFloor >= static_cast<int>(run.mapList.size()))
    return "current floor outside the map";
  // The power-ups' gains and the counters are small in any run; kept far from the int's ends, the
  // sums they go into cannot overflow.
  for (const int gain : {run.initialHp, run.initialMana, run.addtionalExp, run.evasion, run.trapCounter, run.shortDialogueCount})
    if (gain < -maxAmount || gain > maxAmount) return "a power-up gain or counter beyond any run's";
  for (const MapButtonDataStruct& node : run.mapList) {
    if (node.floor < 0 || node.floor > maxFloor) return "a map node's floor beyond any run's";
    if (node.defeatCount < -maxAmount || node.defeatCount > maxAmount) return "a map node's count beyond any run's";
    // Written as the negation of the allowed range so that a NaN, for which both comparisons are
    // false, is refused too.
    if (!(node.stageLv >= 0.f && node.stageLv <= static_cast<float>(maxAmount))) return "a map node's level beyond any run's";
  }
  // Bounded by maxFloor and not by the map's size, unlike currentFloor, which has to index the
  // map.
  if (run.currentRealFloor < 0) return "a negative floor count";
  if (run.currentRealFloor > maxFloor) return "a floor count beyond any run's";
  if (run._inven.InventoryList_Skill.size() > static_cast<size_t>(maxSkills)) return "more skills than slots";
  // Compares two yes/no answers, so a mismatch either way is refused: infinite mode against
  // another opponent, or infi in another mode.
  if ((run._mode == GameMode::infinite) != (run._vsChar == VsCharacter::infi))
    return "opponent does not match the mode";
  return {};
}

}  // namespace mino
