#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace mino {

// Sound: one-shot clips by number and looping music players, each with its own volume.
class AudioOut {
 public:
  // How a loaded sound plays: clips overlap one another; a restarting clip has a player of its
  // own and starts again from its beginning; a music track loops on its own player.
  enum class SoundKind : int32_t { clip, restartingClip, musicTrack };

  virtual ~AudioOut() = default;
  // Gives the sound `id` (a clip number, or a track number for music) its 16-bit mono samples;
  // the samples are copied. A track asked to play before it is loaded starts once it is.
  virtual void Load(int id, std::span<const int16_t> pcm, int sampleRate, SoundKind kind) = 0;
  virtual void PlayClip(int clip, float volume = 1) = 0;
  virtual void PlayMusic(int track) = 0;  // starts the track looping (at its current volume)
  virtual void StopMusic(int track) = 0;
  virtual void SetMusicVolume(int track, float volume) = 0;
};

// One change of a batch written together: the value to store under `key`, or none to delete it.
struct SaveChange {
  std::string key;
  std::optional<nlohmann::json> value;
};

// One finished run in the save's history table: its record as the game encodes it, the version of
// that encoding, and its input tape as the game packed it (empty when none was kept). `id` grows
// with every run kept, so the newest run has the highest.
struct HistoryRow {
  int64_t id = 0;
  int version = 0;
  nlohmann::json record;
  std::string tape;
};

// The key-value save store. Values are JSON; a write is durable once it returns true, and a write
// that returns false has changed nothing.
class SaveStore {
 public:
  virtual ~SaveStore() = default;
  virtual bool HasKey(const std::string& key) = 0;
  virtual std::optional<nlohmann::json> Load(const std::string& key) = 0;
  virtual bool Save(const std::string& key, const nlohmann::json& value) = 0;
  // Deleting a missing key does nothing and succeeds.
  virtual bool Delete(const std::string& key) = 0;
  // Every change or none, in one write: for steps a crash must not split (a run's end, a rebuilt slot).
  virtual bool Commit(const std::vector<SaveChange>& changes) = 0;
  // Commit, with one finished run appended to the history in the same write; the history then
  // drops its oldest rows beyond `kept`.
  virtual bool CommitWithHistory(const std::vector<SaveChange>& changes, const HistoryRow& row, int kept) = 0;
  // The history, newest first, tapes left empty (LoadTape reads one).
  virtual std::vector<HistoryRow> LoadHistory() = 0;
  virtual std::optional<std::string> LoadTape(int64_t id) = 0;
  // Moves a history row that does not decode out of the history, kept but never read again.
  virtual bool SetHistoryAside(int64_t id, const std::string& reason) = 0;
  // Moves the value of `key` out of the way, kept but never loaded again: for a value that does not
  // decode as its record. The key is missing afterwards.
  virtual bool SetAside(const std::string& key, const std::string& reason) = 0;
  // The next thing to tell the player about the saves (a damaged file set aside, saving failing),
  // each once; nothing when all is well.
  virtual std::optional<std::string> TakeNotice() = 0;
};

// The online game service: sign-in, leaderboard scores, achievements and their displays.
class GameService {
 public:
  virtual ~GameService() = default;
  virtual void Activate() = 0;
  virtual bool IsSignedIn() = 0;
  virtual void SignIn(std::function<void(bool)> done) = 0;
  // `tag` is the score's own note, kept with it on the board (which run made it).
  virtual void ReportScore(const std::string& board, long long score, const std::string& tag) = 0;
  virtual void ReportAchievement(const std::string& id, double progress) = 0;
  virtual void ShowLeaderboard() = 0;
  virtual void ShowAchievements() = 0;
};

// The application itself.
class App {
 public:
  virtual ~App() = default;
  virtual void Quit() = 0;
  virtual bool quitRequested() const = 0;
};

// Every platform service the game reaches, wired by main() or the test harness.
struct Services {
  AudioOut* audio = nullptr;
  SaveStore* save = nullptr;
  GameService* gameService = nullptr;
  App* app = nullptr;
};

}  // namespace mino
