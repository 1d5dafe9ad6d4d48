/*
 * Reads the stored runs back into entries and works out figures from them. Load keeps the store's
 * row order and sets aside the rows it cannot read, so one bad record does not stop the rest.
 * Count gathers totals by opponent and tallies what the runs carried through CountOnce, then ranks
 * the tallies with Top. It relies on the newest run being first when it picks the runs for the
 * chart.
 */
#include "save/RunHistoryBook.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "core/EnumNames.h"
#include "engine/HistoryRow.h"
#include "save/RunHistoryRecord.h"

namespace mino {

std::vector<RunHistoryEntry> RunHistoryBook::Load(SaveStore& store) {
  std::vector<RunHistoryEntry> entries;
  for (const HistoryRow& row : store.LoadHistory()) {
    std::string fault;
    std::optional<RunHistoryEntry> entry =
        row.version == RunHistoryRecord::version ? RunHistoryRecord::Decode(row.record, fault) : std::nullopt;
    if (!entry) {
      // Loading can therefore change the store. On a version mismatch Decode is not run and
      // `fault` stays empty, which selects the first message.
      store.SetHistoryAside(row.id, fault.empty() ? "a record of another version" : fault);
      continue;
    }
    entry->id = row.id;
    entries.push_back(std::move(*entry));
  }
  return entries;
}

namespace {
// Most runs first, then most won, then by name: a steady order for equal counts.
std::vector<RunHistoryBook::Taken> Top(const std::map<std::string, RunHistoryBook::Taken>& all) {
  std::vector<RunHistoryBook::Taken> list;
  for (const auto& [name, taken] : all) list.push_back(taken);
  // The map hands over its items by name, and the stable sort keeps that order where both runs and
  // wins are equal.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return a.runs != b.runs ? a.runs > b.runs : a.won > b.won;
  });
  // Only ever shortens: without the test, resize would pad a short list with blank items.
  if (list.size() > static_cast<size_t>(RunHistoryBook::topTaken)) list.resize(RunHistoryBook::topTaken);
  return list;
}

void CountOnce(std::map<std::string, RunHistoryBook::Taken>& all, std::string_view name, bool won,
               std::vector<std::string_view>& seen) {
  // `seen` belongs to one run and one kind, so a second copy of a card changes neither runs nor
  // wins.
  if (std::find(seen.begin(), seen.end(), name) != seen.end()) return;
  seen.push_back(name);
  RunHistoryBook::Taken& t = all[std::string(name)];
  t.name = name;
  ++t.runs;
  t.won += won;
}
}  // namespace

RunHistoryBook::Statistics RunHistoryBook::Count(const std::vector<RunHistoryEntry>& newestFirst) {
  Statistics s;
  std::map<std::string, Taken> cards, skills, artifacts;
  for (const RunHistoryEntry& e : newestFirst) {
    const bool won = e.result == RunHistoryEntry::Result::won;
    // The opponent's value is used directly as an index, so the array needs a place for each one.
    OpponentLine& line = s.opponents[static_cast<size_t>(e.opponent)];
    ++line.played;
    line.won += won;
    line.bestFloor = std::max(line.bestFloor, e.floor);
    line.bestScore = std::max(line.bestScore, e.score);
    s.playSeconds += e.playSeconds;
    ++s.runs;
    // A run counts once for each thing it carried, however many copies.
    std::vector<std::string_view> seen;
    for (const InventoryTetrisCard& c : e.kit.InventoryList_Card) CountOnce(cards, NameOf(c.cardSpecialType), won, seen);
    // Cleared between kinds so that a skill sharing a card's name is still counted.
    seen.clear();
    for (SkillDataClass::SkillCode code : e.kit.InventoryList_Skill) CountOnce(skills, NameOf(code), won, seen);
    seen.clear();
    for (const InventoryArtifact& a : e.kit.InventoryList_Artifact) CountOnce(artifacts, NameOf(a.artiCode), won, seen);
  }
  s.cards = Top(cards);
  s.skills = Top(skills);
  s.artifacts = Top(artifacts);
  const size_t charted = std::min(newestFirst.size(), static_cast<size_t>(chartedRuns));
  // Takes the newest runs but lists them oldest first: with runs 5, 4, 3, 2, 1 and three charted,
  // the result is 3, 4, 5.
  s.lastRuns.assign(newestFirst.rend() - static_cast<std::ptrdiff_t>(charted), newestFirst.rend());
  return s;
}

bool RunHistoryBook::TriedDaily(const std::vector<RunHistoryEntry>& entries, const std::string& date) {
  // Pass a real date: an empty one would match the runs that are not daily, whose `dailyDate` is
  // empty.
  return std::any_of(entries.begin(), entries.end(), [&](const RunHistoryEntry& e) { return e.dailyDate == date; });
}

}  // namespace mino
