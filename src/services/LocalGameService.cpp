/*
 * Keeps scores and achievements as JSON objects in the save store, one object per board and one
 * for the achievements. Reports go through Cached, which loads a key at its first use; the method
 * then changes the object in place and saves it whole. The two static readers load from the store
 * itself, so they show what has been saved, not the cache. With no store, reports live in memory
 * until the service is destroyed.
 */
#include "services/LocalGameService.h"

#include <charconv>
#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/LocalTime.h"
#include "engine/SaveStore.h"
#include "services/AchievementBook.h"

namespace mino {

namespace {
constexpr double kUnlocked = 100;
constexpr const char* kEndless = "infi";

struct Tag {
  std::string opponent = kEndless;
  int floor = 0;
};

// Splits at the first colon: "infi:12" gives opponent infi, floor 12. ":5", "alice:" and
// "alice:3x" all give the default tag, as does a floor too large for an int.
Tag ReadTag(const std::string& text) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  int floor = 0;
  const char* begin = text.data() + colon + 1;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(begin, end, floor);
  if (ec != std::errc() || ptr != end) return {};
  return {text.substr(0, colon), floor};
}
}  // namespace

// Apart from the header, which the panels and the program read, so that they do without the JSON library.
struct LocalGameService::Cache {
  // Adding a key to a std::map moves no other entry, so references returned by Cached stay valid.
  std::map<std::string, nlohmann::json> records;  // by store key
};

LocalGameService::LocalGameService(SaveStore* store, SignInPlan plan, std::function<std::string()> today)
    : store(store),
      plan(plan),
      today(today ? std::move(today) : std::function<std::string()>(LocalDate)),
      cache(std::make_unique<Cache>()) {}

// Defined here because unique_ptr can delete a Cache only where the type is complete.
LocalGameService::~LocalGameService() = default;

std::string LocalGameService::LocalDate() { return LocalTime::Now("%Y-%m-%d"); }

void LocalGameService::SignIn(std::function<void(bool)> done) {
  ++signIns;
  // Set before `done` runs, so the callback can already ask IsSignedIn.
  signedIn = plan == SignInPlan::online || signIns > 1;
  if (done) done(signedIn);
}

nlohmann::json& LocalGameService::Cached(const std::string& key) {
  auto it = cache->records.find(key);
  if (it != cache->records.end()) return it->second;
  std::optional<nlohmann::json> stored = store ? store->Load(key) : std::nullopt;
  if (stored && !stored->is_object()) {
    // Kept aside rather than written over: what it held is not lost.
    store->SetAside(key, "not a record of the play service");
    stored.reset();
  }
  // A missing key starts as an empty object and reaches the store only with the first report that
  // changes it.
  if (!stored) stored = nlohmann::json::object();
  return cache->records.emplace(key, std::move(*stored)).first->second;
}

void LocalGameService::ReportScore(const std::string& board, long long score, const std::string& tag) {
  const Tag run = ReadTag(tag);
  const std::string key = boardKeyPrefix + board;
  nlohmann::json& bests = Cached(key);
  const auto best = bests.find(run.opponent);
  if (best != bests.end() && best->is_object()) {
    const auto kept = best->find("score");
    // An equal score keeps the older record: with 900 kept, a new 900 returns here and 901
    // replaces it. A kept score that is not an integer is replaced too.
    if (kept != best->end() && kept->is_number_integer() && kept->get<long long>() >= score) return;
  }
  bests[run.opponent] = {{"score", score}, {"floor", run.floor}, {"date", today()}};
  if (store) store->Save(key, bests);
}

void LocalGameService::ReportAchievement(const std::string& id, double progress) {
  if (!AchievementBook::Find(id)) {
    std::clog << "LocalGameService: there is no achievement \"" << id << "\"; the report is dropped\n";
    return;
  }
  if (progress < kUnlocked) return;
  nlohmann::json& unlocked = Cached(achievementsKey);
  if (unlocked.contains(id)) return;
  unlocked[id] = today();
  if (store) store->Save(achievementsKey, unlocked);
}

void LocalGameService::ShowLeaderboard() {
  if (onShowLeaderboard) onShowLeaderboard();
}

void LocalGameService::ShowAchievements() {
  if (onShowAchievements) onShowAchievements();
}

std::map<std::string, std::string> LocalGameService::UnlockedAchievements(SaveStore& store) {
  std::map<std::string, std::string> unlocked;
  const std::optional<nlohmann::json> stored = store.Load(achievementsKey);
  if (!stored || !stored->is_object()) return unlocked;
  for (const auto& [id, date] : stored->items())
    if (date.is_string()) unlocked[id] = date.get<std::string>();
  return unlocked;
}

std::map<std::string, LocalGameService::BestScore> LocalGameService::BestScores(SaveStore& store,
                                                                               const std::string& board) {
  std::map<std::string, BestScore> bests;
  const std::optional<nlohmann::json> stored = store.Load(boardKeyPrefix + board);
  if (!stored || !stored->is_object()) return bests;
  for (const auto& [opponent, entry] : stored->items()) {
    if (!entry.is_object()) continue;
    const auto score = entry.find("score");
    // Without an integer score the entry is left out; an unreadable floor or date only falls back
    // to 0 or an empty string.
    if (score == entry.end() || !score->is_number_integer()) continue;
    BestScore best;
    best.score = score->get<long long>();
    if (const auto floor = entry.find("floor"); floor != entry.end() && floor->is_number_integer())
      best.floor = floor->get<int>();
    if (const auto date = entry.find("date"); date != entry.end() && date->is_string())
      best.date = date->get<std::string>();
    bests[opponent] = std::move(best);
  }
  return bests;
}

}  // namespace mino
