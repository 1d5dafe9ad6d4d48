#include <gtest/gtest.h>

#include "core/TotalManager.h"
#include "services/AudioManager.h"
#include "services/PlayServiceManager.h"
#include "core/SFXManager.h"
#include "support/Harness.h"

namespace mino {
namespace {

class AudioManagerTest : public ::testing::Test {
 protected:
  AudioManager& music() { return *h.hub().audioManager; }
  float Volume(int track) { return h.audio.volumes[track]; }
  Harness h{1, Harness::Launch::firstFrame};  // no track asked for yet
};

TEST_F(AudioManagerTest, TheFirstTrackStartsAtFullVolumeWithoutAFade) {
  h.Step();
  music().targetMusic = 1;
  h.Step();
  EXPECT_TRUE(h.audio.playing[1]);
  EXPECT_EQ(music().currentMusic, 1);
  // The frame that starts a track leaves it silent; full volume comes one frame later.
  h.Step();
  EXPECT_FLOAT_EQ(Volume(1), 1);
}

TEST_F(AudioManagerTest, ASwitchFadesTheOldTrackOutOverASecond) {
  music().targetMusic = 0;
  h.Step(3);
  ASSERT_FLOAT_EQ(Volume(0), 1);
  music().targetMusic = 1;
  h.Hold(0.5f);
  EXPECT_NEAR(Volume(0), 0.5f, 0.02f);
  EXPECT_FALSE(h.audio.playing[1]);
  // Now 1.05 seconds into the switch: the fade takes one, and the rest covers the frame that
  // starts the new track.
  h.Hold(0.55f);
  EXPECT_TRUE(h.audio.playing[1]);
  EXPECT_FALSE(h.audio.playing[0]);
  h.Step();
  EXPECT_FLOAT_EQ(Volume(1), 1);
}

TEST_F(AudioManagerTest, AskingForTheFadingTrackBringsItBackAtOnce) {
  music().targetMusic = 0;
  h.Step(3);
  music().targetMusic = 2;
  h.Hold(0.3f);
  music().targetMusic = 0;
  // The volume is near 0.7 here and must jump to 1 in one frame, not climb back.
  h.Step();
  EXPECT_FLOAT_EQ(Volume(0), 1);
  EXPECT_FALSE(h.audio.playing[2]);
}

TEST(SFXManager, SoundsOfOneFrameAllPlay) {
  Harness h;
  // Drops whatever the launch recorded, so the list compared below holds these three sounds alone.
  h.audio.clips.clear();
  h.hub().sfxManager->PlaySfx(5);
  h.hub().sfxManager->PlaySfx(5);
  h.hub().sfxManager->PlaySfx(8);
  EXPECT_EQ(h.audio.clips, (std::vector<int>{5, 5, 8}));
}

TEST(PlayServiceManager, ReportsAchievementsAndScores) {
  Harness h;
  ASSERT_NE(PlayServiceManager::instance, nullptr);
  PlayServiceManager::instance->UnlockAchievement(PlayServiceIds::achievement_12);
  // A repeated unlock is passed on again, not filtered out by the manager.
  PlayServiceManager::instance->UnlockAchievement(PlayServiceIds::achievement_12);
  PlayServiceManager::instance->UploadMyScore(42);
  EXPECT_EQ(h.gameService.achievements, (std::vector<std::string>{"achievement_12", "achievement_12"}));
  ASSERT_EQ(h.gameService.scores.size(), 1u);
  EXPECT_EQ(h.gameService.scores[0].second, 42);
}

}  // namespace
}  // namespace mino
