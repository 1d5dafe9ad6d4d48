#pragma once
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/SaveStore.h"
#include "engine/Services.h"

namespace mino {

// Services for tests and headless runs: they remember what the game asked of them.

class RecordingAudioOut : public AudioOut {
 public:
  void Load(int id, std::span<const int16_t> pcm, int sampleRate, SoundKind kind) override {
    loaded.push_back({id, kind});
  }
  void PlayClip(int clip, float volume) override {
    clips.push_back(clip);
    clipVolumes.push_back(volume);
  }
  void PlayMusic(int track) override { playing[track] = true; }
  void StopMusic(int track) override { playing[track] = false; }
  void SetMusicVolume(int track, float volume) override { volumes[track] = volume; }
  std::vector<int> clips;
  std::vector<float> clipVolumes;  // beside `clips`
  std::map<int, bool> playing;
  std::map<int, float> volumes;
  std::vector<std::pair<int, SoundKind>> loaded;
};

class MemorySaveStore : public SaveStore {
 public:
  bool HasKey(const std::string& key) override { return values.contains(key); }
  std::optional<nlohmann::json> Load(const std::string& key) override {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  bool Save(const std::string& key, const nlohmann::json& value) override {
    values[key] = value;
    return true;
  }
  bool Delete(const std::string& key) override {
    values.erase(key);
    return true;
  }
  bool Commit(const std::vector<SaveChange>& changes) override {
    for (const SaveChange& change : changes) {
      if (change.value) values[change.key] = *change.value;
      else values.erase(change.key);
    }
    return true;
  }
  bool SetAside(const std::string& key, const std::string& reason) override {
    auto it = values.find(key);
    if (it == values.end()) return true;
    setAside.emplace_back(key, it->second);
    values.erase(it);
    return true;
  }
  bool CommitWithHistory(const std::vector<SaveChange>& changes, const HistoryRow& row, int kept) override {
    Commit(changes);
    history.push_back(row);
    history.back().id = ++lastHistoryId;
    while (history.size() > static_cast<size_t>(std::max(kept, 0))) history.erase(history.begin());
    return true;
  }
  std::vector<HistoryRow> LoadHistory() override {
    std::vector<HistoryRow> rows(history.rbegin(), history.rend());
    for (HistoryRow& row : rows) row.tape.clear();
    return rows;
  }
  std::optional<std::string> LoadTape(int64_t id) override {
    for (const HistoryRow& row : history)
      if (row.id == id) return row.tape;
    return std::nullopt;
  }
  bool SetHistoryAside(int64_t id, const std::string& reason) override {
    std::erase_if(history, [id](const HistoryRow& row) { return row.id == id; });
    return true;
  }
  std::optional<std::string> TakeNotice() override {
    if (notices.empty()) return std::nullopt;
    std::string notice = std::move(notices.front());
    notices.erase(notices.begin());
    return notice;
  }
  std::map<std::string, nlohmann::json> values;
  std::vector<HistoryRow> history;  // oldest first
  int64_t lastHistoryId = 0;
  std::vector<std::pair<std::string, nlohmann::json>> setAside;  // in the order they were set aside
  std::vector<std::string> notices;                               // still to tell, oldest first
};

class RecordingGameService : public GameService {
 public:
  void Activate() override { activated = true; }
  bool IsSignedIn() override { return signedIn; }
  void SignIn(std::function<void(bool)> done) override {
    ++signIns;
    signedIn = signInSucceeds;
    if (done) done(signedIn);
  }
  void ReportScore(const std::string& board, long long score, const std::string& tag) override {
    scores.push_back({board, score});
    scoreTags.push_back(tag);
  }
  void ReportAchievement(const std::string& id, double progress) override { achievements.push_back(id); }
  void ShowLeaderboard() override { ++leaderboardShown; }
  void ShowAchievements() override { ++achievementsShown; }
  bool activated = false, signedIn = false, signInSucceeds = true;
  std::vector<std::pair<std::string, long long>> scores;
  std::vector<std::string> scoreTags;  // beside `scores`, in the same order
  std::vector<std::string> achievements;
  int leaderboardShown = 0, achievementsShown = 0, signIns = 0;
};

class RecordingApp : public App {
 public:
  void Quit() override { quit = true; }
  bool quitRequested() const override { return quit; }
  bool quit = false;
};

}  // namespace mino
