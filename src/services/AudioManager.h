#pragma once
#include <array>

#include "engine/Behaviour.h"

namespace mino {

// One music track at a time: 0 menu and map, 1 battle, 2 game over. Asking for another track
// fades the playing one out (at most 1 s), then the new one starts at full volume.
class AudioManager : public Behaviour {
 public:
  static constexpr int trackCount = 3;

  std::array<float, trackCount> audioSources{};  // each track's volume (its player's)
  int currentMusic = -1;  // the track playing; -1 before the first
  int targetMusic = -1;   // the track wanted; other elements write it directly

  void ChangeMusic(int _index) { targetMusic = _index; }

  void Start() override;
  void Update() override;

 private:
  // A track number outside the list is dropped with one log line; the last good request stands.
  void IgnoreUnknownTarget();
  void SetVolume(int track, float volume);
  void StartTargetTrack();

  int acceptedMusic = -1;  // the last target seen that names a track (or -1, nothing asked yet)
};

}  // namespace mino
