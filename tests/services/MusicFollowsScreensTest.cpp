#include <gtest/gtest.h>

#include <array>
#include <string>

#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "run/MapButtonScript.h"
#include "run/MenuManager.h"
#include "services/AudioManager.h"
#include "support/Harness.h"

namespace mino {
namespace {

constexpr int kMenu = 0, kBattle = 1, kGameOver = 2;
constexpr int kNone = -1;

// What the recording output hears: the one track playing (kNone for silence or more than one)
// and each track's volume.
struct Heard {
  int playing;
  std::array<float, AudioManager::trackCount> volumes;
};

Heard Listen(Harness& h) {
  Heard heard{kNone, {}};
  int count = 0;
  for (int t = 0; t < AudioManager::trackCount; ++t) {
    if (h.audio.playing[t]) {
      heard.playing = t;
      ++count;
    }
    heard.volumes[static_cast<size_t>(t)] = h.audio.volumes[t];
  }
  if (count > 1) heard.playing = kNone;
  return heard;
}

// At the moment of a switch to `next` from `previous`, which was at full volume: half a second on,
// the old track is still the only one sounding, at half volume; a second on, the new one plays
// alone and then rises to full volume.
void ExpectSwitch(Harness& h, int previous, int next, const std::string& what) {
  SCOPED_TRACE(what);
  h.Hold(0.5f);
  Heard heard = Listen(h);
  EXPECT_EQ(heard.playing, previous);
  EXPECT_NEAR(heard.volumes[static_cast<size_t>(previous)], 0.5f, 0.05f);
  EXPECT_EQ(h.audio.volumes[next], 0.f);
  h.Hold(0.6f);
  heard = Listen(h);
  EXPECT_EQ(heard.playing, next);
  EXPECT_EQ(h.audio.volumes[previous], 0.f);
  h.Step();
  EXPECT_FLOAT_EQ(h.audio.volumes[next], 1.f);
}

// A player's way through the screens: the menu's calm track plays on over the map, the battle
// node fades it out into the driving one, a lost battle into the short sad one, and the game
// over screen's home button back to the menu's.
TEST(MusicFollowsScreens, MenuThenBattleThenGameOverThenMenuAgain) {
  Harness h;
  h.Hold(1.5f);  // the menu's first page has slid in
  Heard heard = Listen(h);
  EXPECT_EQ(heard.playing, kMenu);
  EXPECT_FLOAT_EQ(heard.volumes[kMenu], 1.f);

  h.Tap(Harness::WorldOf(h.game().menuScreen().startButton));
  MenuManager& menu = *h.hub().menuManager;
  StageManager& stage = *h.hub().stageManager;
  ASSERT_TRUE(stage.mapObj->activeInHierarchy());
  h.Hold(1.0f);
  heard = Listen(h);
  EXPECT_EQ(heard.playing, kMenu) << "the map keeps the menu's track";
  EXPECT_FLOAT_EQ(heard.volumes[kMenu], 1.f);

  MapButtonScript* node = menu.mapButtonList.at(static_cast<size_t>(menu.currentFloor()));
  ASSERT_TRUE(h.RunUntil([&] { return node->isUsable(); }, 300, "the first floor unlocking"));
  h.Tap(Harness::WorldOf(node->thisButton));
  ASSERT_FALSE(stage.mapObj->activeInHierarchy());
  ExpectSwitch(h, kMenu, kBattle, "into the battle");

  ASSERT_TRUE(h.RunUntil([&] { return stage.interactiveState() == InteractiveState::interactable; }, 60 * 20,
                         "the battle set-up"));
  h.hub().statusManager->setHp(0);  // the hit that ends the run
  ASSERT_TRUE(h.RunUntil([&] { return h.hub().audioManager->targetMusic == kGameOver; }, 60 * 10, "the game over"));
  ExpectSwitch(h, kBattle, kGameOver, "into the game over");

  ASSERT_TRUE(h.RunUntil([&] { return stage.gameOverScreen->activeInHierarchy(); }, 60 * 5, "the game over screen"));
  h.Hold(1.1f);  // its fade in
  h.Tap(Harness::WorldOf(stage.gameOverScreen->Find("gameOverScreen.home")));
  ASSERT_TRUE(menu.menuObj->activeInHierarchy());
  ExpectSwitch(h, kGameOver, kMenu, "home to the menu");
}

}  // namespace
}  // namespace mino
