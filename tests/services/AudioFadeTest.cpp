/*
 * Checks the music fade as a table of requests over time. Each case writes targetMusic, steps the
 * scene for a while and repeats; at the end the manager's own state and the recorded output must
 * both match the expected track and volumes. Two further tests count the frames of a full fade and
 * check which sound numbers are played.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TestDoubles.h"
#include "services/AudioManager.h"
#include "core/SFXManager.h"

namespace mino {
namespace {

// An AudioManager alone in a scene, with the recording output: the fade rules without the
// rest of the game asking for tracks.
struct MusicRig {
  MusicRig() {
    // The output is set before the behaviours are added, so it is there from their first frame.
    scene.services.audio = &audio;
    music = scene.root().AddChild("audioManager")->AddBehaviour<AudioManager>();
    sfx = scene.root().AddChild("sfxManager")->AddBehaviour<SFXManager>();
    scene.Step();
  }
  void Hold(float seconds) {
    // Seconds become whole frames, rounded up. The small subtraction keeps float error from adding
    // a frame: a product a hair above 2 still gives 2 steps.
    for (int f = static_cast<int>(std::ceil(seconds * 60 - 1e-3)); f > 0; --f) scene.Step();
  }
  Scene scene;
  RecordingAudioOut audio;
  AudioManager* music = nullptr;
  SFXManager* sfx = nullptr;
};

// Ask for `track` (unless none), then let `seconds` pass.
struct Ask {
  int track;
  float seconds;
};
// Differs from -1, because one case asks for track -1 as an unknown track.
constexpr int none = -100;
constexpr float frame = 1.f / 60;

struct FadeCase {
  const char* what;
  std::vector<Ask> asks;
  int current;                    // currentMusic afterwards
  int playing;                    // the one track sounding, or -1
  std::array<float, 3> volumes;   // each track's volume afterwards
  int target;                     // targetMusic afterwards
};

class AudioFade : public ::testing::TestWithParam<FadeCase> {};

TEST_P(AudioFade, FollowsTheFadeRules) {
  const FadeCase& c = GetParam();
  MusicRig rig;
  for (const Ask& ask : c.asks) {
    if (ask.track != none) rig.music->targetMusic = ask.track;
    rig.Hold(ask.seconds);
  }
  EXPECT_EQ(rig.music->currentMusic, c.current);
  EXPECT_EQ(rig.music->targetMusic, c.target);
  for (int t = 0; t < AudioManager::trackCount; ++t) {
    // With playing at -1 no track number matches, so all of them must be silent.
    EXPECT_EQ(rig.audio.playing[t], t == c.playing) << "track " << t;
    // One frame of fade moves the volume by 1/60, about 0.017, so the tolerance allows a single
    // frame of difference.
    EXPECT_NEAR(rig.audio.volumes[t], c.volumes[t], 0.02f) << "track " << t;
    EXPECT_NEAR(rig.music->audioSources[t], c.volumes[t], 0.02f) << "track " << t;
  }
}

// Volumes follow from the time since the fade began: requests 0.3 and 0.6 seconds long make 0.9,
// leaving 0.1, where a fade restarted by the second request would leave 0.4. The case of 62 frames
// expects the new track playing but still silent, so it must have started in that very frame. Test
// names use the index, since GoogleTest allows no spaces in them; inserting a case renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioFade,
    ::testing::Values(
        FadeCase{"nothing asked: silence", {{none, 1}}, -1, -1, {0, 0, 0}, -1},
        FadeCase{"the first track starts silent, no fade", {{1, frame}}, 1, 1, {0, 0, 0}, 1},
        FadeCase{"and is at full volume the next frame", {{1, 2 * frame}}, 1, 1, {0, 1, 0}, 1},
        FadeCase{"asking for the playing track changes nothing", {{0, 0.5f}, {0, frame}}, 0, 0, {1, 0, 0}, 0},
        FadeCase{"half a second into a switch, half the volume", {{0, 0.5f}, {1, 0.5f}}, 0, 0, {0.5f, 0, 0}, 1},
        FadeCase{"a second of fade, then the new track", {{0, 0.5f}, {1, 62 * frame}}, 1, 1, {0, 0, 0}, 1},
        FadeCase{"which plays at full volume", {{0, 0.5f}, {1, 1.1f}}, 1, 1, {0, 1, 0}, 1},
        FadeCase{"a new request mid-fade keeps the fade, then starts the latest",
                 {{0, 0.5f}, {1, 0.3f}, {2, 0.6f}}, 0, 0, {0.1f, 0, 0}, 2},
        FadeCase{"and the latest is what plays", {{0, 0.5f}, {1, 0.3f}, {2, 0.8f}}, 2, 2, {0, 0, 1}, 2},
        FadeCase{"asking for the fading track brings it back at once", {{0, 0.5f}, {2, 0.3f}, {0, frame}}, 0, 0,
                 {1, 0, 0}, 0},
        FadeCase{"an unknown first track is ignored", {{3, 1}}, -1, -1, {0, 0, 0}, -1},
        FadeCase{"an unknown track while one plays is ignored", {{0, 0.5f}, {-1, 0.5f}}, 0, 0, {1, 0, 0}, 0},
        FadeCase{"an unknown track mid-fade keeps the last good request", {{0, 0.5f}, {1, 0.3f}, {7, 0.9f}}, 1,
                 1, {0, 1, 0}, 1}),
    [](const ::testing::TestParamInfo<FadeCase>& info) { return "case" + std::to_string(info.index); });

TEST(AudioFadeTiming, AFullTrackFadesOutInOneSecondOfFrameTime) {
  MusicRig rig;
  rig.music->targetMusic = 0;
  rig.Hold(0.5f);
  rig.music->targetMusic = 1;
  int frames = 0;
  // The cap ends the loop if the new track never starts, and the upper bound below then fails.
  while (!rig.audio.playing[1] && frames < 120) {
    rig.scene.Step();
    ++frames;
  }
  // 60 frames of 1/60 bring the volume to 0 (a 61st when float rounding leaves a trace), the
  // next starts the new track.
  EXPECT_GE(frames, 61);
  EXPECT_LE(frames, 62);
}

TEST(SFXManagerNumbers, EveryNumberedSoundAndTheWhooshPlayAndOthersAreDropped) {
  MusicRig rig;
  // The loop goes one past each end, so -1 and sfxCount must leave no clip. The expected list is
  // written out and has to grow with sfxCount.
  for (int i = -1; i <= SFXManager::sfxCount; ++i) rig.sfx->PlaySfx(i);
  rig.sfx->PlayWhoosh();
  EXPECT_EQ(rig.audio.clips, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, SFXManager::whooshClip}));
}

}  // namespace
}  // namespace mino
