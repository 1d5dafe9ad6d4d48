#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace mino {

class SaveStore;  // engine/SaveStore.h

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
