#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <span>
#include <vector>

#include "engine/TestDoubles.h"
#include "services/SoundBook.h"
#include "services/SoundLoader.h"
#include "services/Synthesiser.h"

namespace mino {
namespace {

// Returns the largest distance from zero, or 0 for no samples. A sample of -32768 gives 32768, so
// a peak below 32767 rules out full scale on both sides.
int Peak(const std::vector<int16_t>& pcm) {
  int peak = 0;
  for (int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// Every track, rendered once for the whole suite: they take a while in a debug build.
const std::vector<int16_t>& TrackOnce(int track) {
  // Filled on the first call and not changed afterwards, so the returned references stay valid for
  // the rest of the run.
  static std::vector<std::vector<int16_t>> tracks = [] {
    std::vector<std::vector<int16_t>> all;
    for (int t = 0; t < SoundBook::trackCount; ++t) all.push_back(SoundBook::Track(t));
    return all;
  }();
  return tracks[static_cast<size_t>(track)];
}

TEST(AudioSynthesis, EveryTrackPlaysAtLeastThirtySecondsBeforeItLoopsAndNeverClips) {
  for (int t = 0; t < SoundBook::trackCount; ++t) {
    const std::vector<int16_t>& pcm = TrackOnce(t);
    EXPECT_GE(pcm.size(), 30u * Synthesiser::sampleRate) << SoundBook::TrackName(t);
    EXPECT_LT(Peak(pcm), 32767) << SoundBook::TrackName(t);
    // An eighth of full scale, 4095, is the least a track's loudest sample has to exceed.
    EXPECT_GT(Peak(pcm), 32767 / 8) << SoundBook::TrackName(t) << " is nearly silent";
  }
}

// Every track loops while its screen lasts: from its last sample back to its first the wave jumps
// by no more than a sixteenth of full scale, so the loop is heard without a click.
TEST(AudioSynthesis, EveryTrackLoopsWithoutAClick) {
  for (int t = 0; t < SoundBook::trackCount; ++t) {
    const std::vector<int16_t>& pcm = TrackOnce(t);
    ASSERT_FALSE(pcm.empty());
    EXPECT_LT(std::abs(pcm.front() - pcm.back()), 32767 / 16) << SoundBook::TrackName(t);
  }
}

TEST(AudioSynthesis, TheSameSoundComesOutEveryTime) {
  // Renders track 2 again and compares it with the kept copy, so state carried over from the other
  // renderings would show up as a difference.
  EXPECT_EQ(SoundBook::Track(2), TrackOnce(2));
  for (int c = 0; c < SoundBook::clipCount; ++c) EXPECT_EQ(SoundBook::Clip(c), SoundBook::Clip(c)) << c;
}

TEST(AudioSynthesis, EffectsAreShortAudibleAndDistinct) {
  std::vector<std::vector<int16_t>> clips;
  for (int c = 0; c < SoundBook::clipCount; ++c) {
    clips.push_back(SoundBook::Clip(c));
    EXPECT_GT(clips.back().size(), 0.05 * Synthesiser::sampleRate) << SoundBook::ClipName(c);
    EXPECT_LT(clips.back().size(), 1.0 * Synthesiser::sampleRate) << SoundBook::ClipName(c);
    EXPECT_GT(Peak(clips.back()), 32767 / 8) << SoundBook::ClipName(c);
    EXPECT_LT(Peak(clips.back()), 32767) << SoundBook::ClipName(c);
  }
  // Starts b after a, so a pair is compared once and a clip is not compared with itself.
  for (size_t a = 0; a < clips.size(); ++a)
    for (size_t b = a + 1; b < clips.size(); ++b) EXPECT_NE(clips[a], clips[b]) << a << " and " << b;
}

TEST(AudioSynthesis, AnEnvelopeRisesHoldsAndDiesAway) {
  Synthesiser synth(1.0, false);
  // The note starts at 0.1 and peaks after the 0.05 attack, at 0.15. Another 0.05 brings it to
  // half its level at 0.2, which it holds until 0.5. The 0.2 release ends at 0.7.
  synth.Play({.start = 0.1, .length = 0.4, .frequency = 220, .wave = Synthesiser::Wave::triangle, .level = 0.5f,
              .envelope = {0.05f, 0.05f, 0.5f, 0.2f}});
  const std::vector<int16_t> pcm = synth.Finish();
  // Takes seconds and turns them into sample positions. The end must not pass the one second
  // rendered here, or the range would run beyond the buffer.
  auto peakOf = [&](double from, double to) {
    return Peak({pcm.begin() + static_cast<long>(from * Synthesiser::sampleRate),
                 pcm.begin() + static_cast<long>(to * Synthesiser::sampleRate)});
  };
  EXPECT_EQ(peakOf(0, 0.1), 0);                        // before the note
  EXPECT_NEAR(peakOf(0.14, 0.16), 0.5 * 32767, 1500);  // the top of the attack
  // The envelope's 0.5 multiplies the note's own level of 0.5, which gives 0.25 of full scale.
  EXPECT_NEAR(peakOf(0.3, 0.5), 0.25 * 32767, 800);    // sustained at half
  EXPECT_EQ(peakOf(0.71, 1.0), 0);                     // released
}

TEST(SoundLoader, EffectsAreLoadedAtOnceAndTracksFirstWantedFirst) {
  RecordingAudioOut audio;
  SoundLoader loader(audio, 1);
  // The clips are there as soon as the loader is built, without a Deliver call.
  ASSERT_EQ(audio.loaded.size(), static_cast<size_t>(SoundBook::clipCount));
  for (int c = 0; c < SoundBook::clipCount; ++c) {
    EXPECT_EQ(audio.loaded[c].first, c);
    EXPECT_EQ(audio.loaded[c].second, c == SFXManager::whooshClip ? AudioOut::SoundKind::restartingClip
                                                                  : AudioOut::SoundKind::clip);
  }
  // Handing over one by one, as the frames do: the battle track arrives before the others.
  while (audio.loaded.size() == static_cast<size_t>(SoundBook::clipCount)) loader.Deliver();
  // The loop above repeats Deliver until the count grows, so the last entry is the first track
  // handed over: number 1, as asked for in the constructor.
  EXPECT_EQ(audio.loaded.back(), std::make_pair(1, AudioOut::SoundKind::musicTrack));
  loader.DeliverAll();
  EXPECT_TRUE(loader.done());
  // The exact total also shows that the track delivered earlier is not handed over a second time.
  EXPECT_EQ(audio.loaded.size(), static_cast<size_t>(SoundBook::clipCount + SoundBook::trackCount));
}

// Made a few notes a frame, the music is the very music made at once, and no frame makes a whole
// track by itself.
TEST(SoundLoader, TracksMadeAPieceAFrameAreTheTracksMadeWhole) {
  struct TrackKeeper : RecordingAudioOut {
    void Load(int id, std::span<const int16_t> pcm, int rate, SoundKind kind) override {
      RecordingAudioOut::Load(id, pcm, rate, kind);
      if (kind == SoundKind::musicTrack) tracks[id].assign(pcm.begin(), pcm.end());
    }
    std::map<int, std::vector<int16_t>> tracks;
  } audio;
  SoundLoader loader(audio, 2);
  int frames = 0;
  for (; !loader.done(); ++frames) loader.Deliver();
  EXPECT_GT(frames, 3 * SoundBook::trackCount);
  ASSERT_EQ(audio.tracks.size(), static_cast<size_t>(SoundBook::trackCount));
  for (int t = 0; t < SoundBook::trackCount; ++t) EXPECT_EQ(audio.tracks[t], SoundBook::Track(t)) << "track " << t;
}

}  // namespace
}  // namespace mino
