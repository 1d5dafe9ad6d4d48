#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "services/AudioManager.h"
#include "core/SFXManager.h"
#include "services/Synthesiser.h"

namespace mino {

// The game's music and sound effects, composed here and rendered by the synthesiser: three
// looping tracks from small pattern tables (chords, melody, bass and drum rows) and the short
// effects. Every sound comes out the same each time it is made.
class SoundBook {
 public:
  static constexpr int trackCount = AudioManager::trackCount;
  static constexpr int clipCount = SFXManager::whooshClip + 1;  // sounds 0 to 8, then the whoosh

  // A looping track as the notes that make it, for rendering it a few notes at a time.
  struct Score {
    double seconds = 0;
    std::vector<Synthesiser::Note> notes;
  };

  // Track 0 menu and map, 1 battle, 2 game over; each loops.
  static std::vector<int16_t> Track(int track);
  static Score TrackScore(int track);
  // Sounds 0 to 8 and the whoosh (SFXManager::whooshClip).
  static std::vector<int16_t> Clip(int clip);

  // Short names for the exported files ("music0-menu", "sfx5-land").
  static std::string TrackName(int track);
  static std::string ClipName(int clip);
};

}  // namespace mino
