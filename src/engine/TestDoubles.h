#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Services.h"

namespace mino {

// Services for tests and headless runs: they remember what the game asked of them.

class RecordingAudioOut : public AudioOut {
 public:
  // Keeps the id and kind only; samples and rate are dropped.
  void Load(int id, std::span<const int16_t> pcm, int sampleRate, SoundKind kind) override {
    loaded.push_back({id, kind});
  }
  void PlayClip(int clip, float volume) override {
    clips.push_back(clip);
    clipVolumes.push_back(volume);
  }
  void PlayMusic(int track) override { playing[track] = true; }
  // A stopped track stays in the map as false, while one that was neither played nor stopped has
  // no entry.
  void StopMusic(int track) override { playing[track] = false; }
  void SetMusicVolume(int track, float volume) override { volumes[track] = volume; }
  std::vector<int> clips;
  std::vector<float> clipVolumes;  // beside `clips`
  std::map<int, bool> playing;
  std::map<int, float> volumes;
  std::vector<std::pair<int, SoundKind>> loaded;
};

class RecordingGameService : public GameService {
 public:
  void Activate() override { activated = true; }
  bool IsSignedIn() override { return signedIn; }
  // Answers before returning, so the callback runs inside the caller's own call. With
  // signInSucceeds false it also clears an earlier signed-in state.
  void SignIn(std::function<void(bool)> done) override {
    ++signIns;
    signedIn = signInSucceeds;
    if (done) done(signedIn);
  }
  void ReportScore(const std::string& board, long long score, const std::string& tag) override {
    scores.push_back({board, score});
    scoreTags.push_back(tag);
  }
  // Progress is not kept, so a report of partial progress looks the same as a full one, and
  // repeats are appended again.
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
