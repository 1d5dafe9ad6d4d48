#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "services/AudioManager.h"
#include "core/SFXManager.h"

namespace mino {

// The game's music and sound effects, composed here and rendered by the synthesiser: three
// looping tracks from small pattern tables (chords, melody, bass and drum rows) and the short
// effects. Every sound comes out the same each time it is made.
class SoundBook {
 public:
  static constexpr int trackCount = AudioManager::trackCount;
  static constexpr int clipCount = SFXManager::whooshClip + 1;  // sounds 0 to 8, then the whoosh

  // Track 0 menu and map, 1 battle, 2 game over; each loops.
  static std::vector<int16_t> Track(int track);
  // Sounds 0 to 8 and the whoosh (SFXManager::whooshClip).
  static std::vector<int16_t> Clip(int clip);

  // Short names for the exported files ("music0-menu", "sfx5-land").
  static std::string TrackName(int track);
  static std::string ClipName(int clip);
};

}  // namespace mino
