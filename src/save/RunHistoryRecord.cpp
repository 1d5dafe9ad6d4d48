/*
 * Turns a finished or running game's history entry into a JSON object and back. Encode writes each
 * field under its own key, with enum values as names. Decode reads the same keys through small
 * helpers that test the presence, type and range of a value before converting it. The first value
 * to fail throws a Fault, which Decode catches and turns into an empty result with a reason. A key
 * changed on one side must be changed on the other, or stored rows stop decoding.
 */
#include "save/RunHistoryRecord.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/EnumNames.h"

namespace mino {

using nlohmann::json;
using Result = RunHistoryEntry::Result;

namespace {

// Its text becomes the `fault` Decode hands back. Decode catches this type alone, so the helpers
// test a value's type before get(), which would otherwise throw the JSON library's own exception
// past it.
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Read in both directions: ResultName looks up the name, Decode the value. A new Result needs a
// row here, or it is stored as "abandoned".
constexpr std::pair<Result, std::string_view> kResults[] = {
    {Result::won, "won"}, {Result::lost, "lost"}, {Result::abandoned, "abandoned"}};

// The reference points into `j`, so `j` must outlive it. A number where a card was expected gives
// "not an object around special" rather than a misleading "missing special".
const json& Field(const json& j, const char* name) {
  if (!j.is_object()) throw Fault(std::string("not an object around ") + name);
  const auto it = j.find(name);
  if (it == j.end()) throw Fault(std::string("missing ") + name);
  return *it;
}

int Int(const json& j, const char* name) {
  const json& v = Field(j, name);
  // An unsigned value past int64_t's end, such as 2^64 - 1, converts to -1 here and so fails the
  // test against 0. A fraction such as 2.5 fails the first test.
  if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > INT32_MAX)
    throw Fault(std::string(name) + " is not a whole number from 0");
  return v.get<int>();
}

std::string Text(const json& j, const char* name) {
  const json& v = Field(j, name);
  if (!v.is_string()) throw Fault(std::string(name) + " is not a text");
  return v.get<std::string>();
}

// Takes the value itself, not its parent and key, so it serves both named fields and the bare
// items of a list. A value that is not text is refused just like an unknown name.
template <NamedEnum E>
E EnumOf(const json& v, const char* name) {
  const std::optional<E> e = v.is_string() ? FromName<E>(v.get<std::string>()) : std::nullopt;
  if (!e) throw Fault(std::string(name) + " is not a listed " + std::string(EnumTypeName<E>()));
  return *e;
}

const json& List(const json& j, const char* name) {
  const json& v = Field(j, name);
  if (!v.is_array()) throw Fault(std::string(name) + " is not a list");
  return v;
}

// Artifacts are stored by name alone; their amounts are dropped, and DecodeKit gives each one 0.
json EncodeKit(const InventoryStruct& kit) {
  json cards = json::array(), skills = json::array(), artifacts = json::array();
  for (const InventoryTetrisCard& c : kit.InventoryList_Card)
    cards.push_back({{"special", NameOf(c.cardSpecialType)}, {"powerUp", c.powerUp}, {"count", c.cardCount}});
  for (SkillDataClass::SkillCode s : kit.InventoryList_Skill) skills.push_back(NameOf(s));
  for (const InventoryArtifact& a : kit.InventoryList_Artifact) artifacts.push_back(NameOf(a.artiCode));
  return {{"cards", cards}, {"skills", skills}, {"artifacts", artifacts}};
}

InventoryStruct DecodeKit(const json& j) {
  InventoryStruct kit;
  for (const json& c : List(j, "cards"))
    kit.InventoryList_Card.push_back(
        {EnumOf<TetrisCardData::SpecialType>(Field(c, "special"), "special"), Int(c, "powerUp"), Int(c, "count")});
  for (const json& s : List(j, "skills")) kit.InventoryList_Skill.push_back(EnumOf<SkillDataClass::SkillCode>(s, "skills"));
  for (const json& a : List(j, "artifacts"))
    kit.InventoryList_Artifact.push_back({EnumOf<ArtifactDataClass::ArtifactCode>(a, "artifacts"), 0});
  return kit;
}

}  // namespace

std::string_view RunHistoryRecord::ResultName(Result result) {
  for (const auto& [r, name] : kResults)
    if (r == result) return name;
  return "abandoned";
}

// The row id is not written, so a decoded entry has id 0 until its caller sets it.
json RunHistoryRecord::Encode(const RunHistoryEntry& e) {
  json floors = json::array();
  for (const RunHistoryEntry::FloorMark& f : e.floors)
    floors.push_back({{"floor", f.floor}, {"hp", f.hp}, {"lv", f.lv}, {"score", f.score}});
  return {{"startedAt", e.startedAt},   {"finishedAt", e.finishedAt}, {"mode", NameOf(e.mode)},
          {"opponent", NameOf(e.opponent)}, {"seed", e.seed},         {"dailyDate", e.dailyDate},
          {"result", ResultName(e.result)}, {"floor", e.floor},       {"score", e.score},
          {"turns", e.turns},           {"level", e.level},           {"playSeconds", e.playSeconds},
          {"kit", EncodeKit(e.kit)},    {"endedBy", e.endedBy},       {"floors", floors},
          {"contentVersion", e.contentVersion}, {"hasTape", e.hasTape}};
}

// Every key but "hasTape" is required, and keys it does not know are ignored. The entry is
// returned only once all of it has passed; on success `fault` is left untouched.
std::optional<RunHistoryEntry> RunHistoryRecord::Decode(const json& j, std::string& fault) {
  RunHistoryEntry e;
  try {
    e.startedAt = Text(j, "startedAt");
    e.finishedAt = Text(j, "finishedAt");
    e.mode = EnumOf<GameMode>(Field(j, "mode"), "mode");
    e.opponent = EnumOf<VsCharacter>(Field(j, "opponent"), "opponent");
    const json& seed = Field(j, "seed");
    // The seed uses all 64 bits, so Int's limit would refuse valid ones. Parsed JSON holds it as
    // unsigned, while JSON built in memory from a signed int holds it as signed; both are taken.
    if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<int64_t>() >= 0))
      throw Fault("seed is not a whole number from 0");
    e.seed = seed.get<uint64_t>();
    e.dailyDate = Text(j, "dailyDate");
    const std::string result = Text(j, "result");
    bool known = false;
    for (const auto& [r, name] : kResults)
      if (name == result) e.result = r, known = true;
    if (!known) throw Fault("result is not won, lost or abandoned");
    e.floor = Int(j, "floor");
    e.score = Int(j, "score");
    e.turns = Int(j, "turns");
    e.level = Int(j, "level");
    const json& seconds = Field(j, "playSeconds");
    if (!seconds.is_number() || seconds.get<double>() < 0) throw Fault("playSeconds is not a time");
    e.playSeconds = seconds.get<double>();
    e.kit = DecodeKit(Field(j, "kit"));
    e.endedBy = Text(j, "endedBy");
    // One bad mark refuses the whole entry, a negative hp among them, which is why the journal
    // stores hp as at least 0.
    for (const json& f : List(j, "floors")) e.floors.push_back({Int(f, "floor"), Int(f, "hp"), Int(f, "lv"), Int(f, "score")});
    e.contentVersion = Text(j, "contentVersion");
    // Rows kept before tapes were have none.
    const json tape = j.value("hasTape", json(false));
    if (!tape.is_boolean()) throw Fault("hasTape is not true or false");
    e.hasTape = tape.get<bool>();
  } catch (const Fault& f) {
    fault = f.what();
    return std::nullopt;
  }
  if (e.mode == GameMode::infinite && e.opponent != VsCharacter::infi) {
    fault = "opponent does not match the mode";
    return std::nullopt;
  }
  return e;
}

}  // namespace mino
