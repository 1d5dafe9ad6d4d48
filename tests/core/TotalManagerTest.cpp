#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "battle/ConcentrateHighlighter.h"
#include "battle/TetrisCardManager.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/RecordingRenderer.h"
#include "support/Harness.h"
#include "text/TutorialManager.h"

namespace mino {
namespace {

// Not exact in float, as 192 is no power of two; it serves only for points a whole unit away from
// an edge, where rounding cannot change the answer.
constexpr float kUnit = 1 / 192.f;  // one interface unit in world units

// A target laid out like any element: under the interface root, at local (192, -384) interface
// units with a 384 x 192 rectangle, i.e. centred on world (1, -2), 2 wide and 1 high. These
// numbers are exact in float, so a press "exactly on the edge" really is on it.
class HitTest : public ::testing::Test {
 protected:
  HitTest() : hub(h.hub()) {
    // Each test says whether the tutorial blocks the screen.
    hub.tutoManager->screenBlocker->SetActive(false);
    target = hub.interfaceRoot->AddChild("target");
    target->setLocalPosition({192, -384, 0});
    target->setSizeDelta({384, 192});
  }
  // Must stay declared before hub: members are initialised in declaration order, and hub binds to
  // a reference obtained from h.
  Harness h;
  TotalManager& hub;
  Node* target;
  static constexpr Vec2 centre{1, -2};
};

TEST_F(HitTest, AnEdgeIsOutsideAndOneUnitInsideIsAHit) {
  struct Case {
    const char* where;
    Vec2 point;
    bool hit;
  };
  // The target spans x from 0 to 2 and y from -2.5 to -1.5. The bounds are strict, so x = 0 misses
  // while x = 1/192 hits.
  const Case cases[] = {
      {"centre", {1, -2}, true},
      {"left edge", {0, -2}, false},
      {"right edge", {2, -2}, false},
      {"top edge", {1, -1.5f}, false},
      {"bottom edge", {1, -2.5f}, false},
      {"top-left corner", {0, -1.5f}, false},
      {"one unit inside the left edge", {0 + kUnit, -2}, true},
      {"one unit inside the right edge", {2 - kUnit, -2}, true},
      {"one unit inside the top edge", {1, -1.5f - kUnit}, true},
      {"one unit inside the bottom edge", {1, -2.5f + kUnit}, true},
      {"one unit inside the bottom-right corner", {2 - kUnit, -2.5f + kUnit}, true},
      {"one unit outside the left edge", {0 - kUnit, -2}, false},
      {"one unit outside the top edge", {1, -1.5f + kUnit}, false},
  };
  for (const Case& c : cases) {
    // Each case needs its own press, because CheckIsClicked answers true on the press frame alone;
    // the release at the end lets the next press count as new.
    h.Press(c.point);
    EXPECT_EQ(hub.CheckIsClicked(target), c.hit) << c.where;
    EXPECT_EQ(hub.CheckIsOverlapped(target), c.hit) << c.where;
    h.Release(c.point);
  }
}

TEST_F(HitTest, ClickedOnlyOnThePressFrameOverlappedWhileHeld) {
  h.Press(centre);
  EXPECT_TRUE(hub.CheckIsClicked(target));
  EXPECT_TRUE(hub.CheckIsOverlapped(target));
  h.Step();
  EXPECT_FALSE(hub.CheckIsClicked(target));
  EXPECT_TRUE(hub.CheckIsOverlapped(target));
  h.Hold(0.5f);
  EXPECT_TRUE(hub.CheckIsOverlapped(target));
  // x = 3 is one world unit past the right edge, with the pointer still held down.
  h.DragTo({3, -2}, 4);
  EXPECT_FALSE(hub.CheckIsOverlapped(target));
  h.DragTo(centre, 4);
  EXPECT_TRUE(hub.CheckIsOverlapped(target));
  EXPECT_FALSE(hub.CheckIsClicked(target));  // coming back while held is no press
  // The pointer was last over the target, so a false overlap here shows that overlapping needs a
  // held pointer as well as a position.
  h.Release();
  EXPECT_FALSE(hub.CheckIsOverlapped(target));
  EXPECT_FALSE(hub.CheckIsClicked(target));
}

TEST_F(HitTest, ALiftedHighlightBlocksPressesButNotHolding) {
  ConcentrateHighlighter* highlighter = hub.concentrateHighlighter;
  ASSERT_NE(highlighter, nullptr);
  Node* lifted = hub.interfaceRoot->Find("screens")->AddChild("lifted");
  // The lifted node is not the target: while gradientOn is set, the highlight turns away presses
  // on other elements too.
  highlighter->MakeHighLight(lifted);
  ASSERT_TRUE(highlighter->gradientOn);
  h.Press(centre);
  EXPECT_FALSE(hub.CheckIsClicked(target));
  EXPECT_TRUE(hub.CheckIsOverlapped(target));
  // Let go before the highlight ends, so that the second press is a fresh one and not the
  // continuation of a hold.
  h.Release();
  highlighter->EndHighLightAll();
  h.Press(centre);
  EXPECT_TRUE(hub.CheckIsClicked(target));
}

TEST_F(HitTest, TheTutorialBlockerBlocksEveryTest) {
  ASSERT_NE(hub.tutoManager, nullptr);
  ASSERT_NE(hub.tutoManager->screenBlocker, nullptr);
  hub.tutoManager->screenBlocker->SetActive(true);
  h.Press(centre);
  EXPECT_FALSE(hub.CheckIsClicked(target));
  EXPECT_FALSE(hub.CheckIsOverlapped(target));
  // This point lies inside the given box whatever the pointer does, so only the blocker can make
  // the answer false.
  EXPECT_FALSE(hub.CheckVector2InsidePos({0, 0}, {-1, -1}, {1, 1}));
  h.Release();
  hub.tutoManager->screenBlocker->SetActive(false);
  h.Press(centre);
  EXPECT_TRUE(hub.CheckIsClicked(target));
  EXPECT_TRUE(hub.CheckVector2InsidePos({0, 0}, {-1, -1}, {1, 1}));
}

TEST_F(HitTest, TheRectangleFollowsTheTargetsWorldPosition) {
  target->SetParent(hub.interfaceRoot->Find("screens"));
  target->setPosition({-3, 4, 0});
  h.Press({-3, 4});
  EXPECT_TRUE(hub.CheckIsClicked(target));
  h.Release();
  // The old centre must miss now; a rectangle remembered from the first position would still hit.
  h.Press(centre);
  EXPECT_FALSE(hub.CheckIsClicked(target));
}

// After SetShakeCam(0.15) the picture wanders within the remaining offset while the camera
// stands at its place, and it is still again once 0.15 s of real time has passed, whatever the
// game's time scale.
TEST(CameraShake, EndsExactlyAtRestAfterItsTimeOfRealTime) {
  for (float timeScale : {1.f, 0.f}) {
    Harness h;
    TotalManager& hub = h.hub();
    const Camera& camera = h.scene().camera;
    hub.camPos = {0.5f, -0.25f, -10};
    h.scene().time.timeScale = timeScale;
    h.Step();
    EXPECT_EQ(hub.cams->position(), hub.camPos);
    hub.SetShakeCam(0.15f);
    bool moved = false;
    for (int frame = 1; frame < 9; ++frame) {  // 0.15 s is nine frames of 1/60 s
      h.Step();
      const Vec2 d = camera.shake;
      EXPECT_GT(hub.camShakeOffset, 0) << "frame " << frame;
      EXPECT_LE(std::abs(d.x), hub.camShakeOffset + 1e-6f) << "frame " << frame;
      EXPECT_LE(std::abs(d.y), hub.camShakeOffset + 1e-6f) << "frame " << frame;
      EXPECT_EQ(hub.cams->position(), hub.camPos) << "frame " << frame;
      moved = moved || d.x != 0 || d.y != 0;
    }
    EXPECT_TRUE(moved) << "timeScale " << timeScale;
    h.Step();
    EXPECT_EQ(hub.camShakeOffset, 0) << "timeScale " << timeScale;
    EXPECT_EQ(camera.shake, Vec2{}) << "timeScale " << timeScale;
    h.Step();
    EXPECT_EQ(camera.shake, Vec2{});
    EXPECT_EQ(hub.cams->position(), hub.camPos);
  }
}

// A shake moves what is drawn, never what a touch reaches: a press held still on a target hits
// it and stays on it all through a strong shake, while the target's picture moves.
TEST_F(HitTest, AShakeMovesThePictureButNotTheTouch) {
  RecordingRenderer renderer;
  target->image();
  const Vec2 atRest = h.scene().camera.WorldToScreen(centre);
  hub.SetShakeCam(1.f);
  h.Press(centre);
  EXPECT_TRUE(hub.CheckIsClicked(target));
  bool pictureMoved = false;
  for (int frame = 0; frame < 30; ++frame) {
    h.Step();
    EXPECT_TRUE(hub.CheckIsOverlapped(target)) << "frame " << frame;
    EXPECT_EQ(h.scene().camera.ScreenToWorld(h.scene().input.mousePosition()), centre) << "frame " << frame;
    renderer.Clear({});
    h.scene().Draw(renderer);
    const int drawn = renderer.IndexOf(target->imageIf());
    ASSERT_GE(drawn, 0);
    pictureMoved = pictureMoved || renderer.draws[static_cast<size_t>(drawn)].quad.center != atRest;
  }
  EXPECT_TRUE(pictureMoved);
  h.Release();
}

TEST(CameraShake, MovesWhatTheCameraSees) {
  Harness h;
  TotalManager& hub = h.hub();
  EXPECT_EQ(h.scene().camera.rig, hub.cams);
  hub.camPos = {1, 2, 0};
  h.Step();
  // This pixel must map to the rig's own x and y, which ties the view to camPos.
  EXPECT_EQ(h.scene().camera.ScreenToWorld({540, 960}), Vec2(1, 2));
}

TEST(TotalManager, IsTheInstanceWhileTheSceneLives) {
  {
    Harness h;
    EXPECT_EQ(TotalManager::instance, &h.hub());
    EXPECT_EQ(h.hub().lang, Lang::kor);
  }
  // The Harness has been destroyed with its block, so a pointer left set here would dangle.
  EXPECT_EQ(TotalManager::instance, nullptr);
}

// A scene that leaves a manager unset does not start: the hub names the first field missing,
// instead of an element quietly doing nothing later. A debug build aborts there.
TEST(TotalManager, AFieldLeftUnsetStopsTheStartNamingIt) {
  const auto start = [] {
    Scene scene;
    auto* hub = scene.root().AddChild("hub")->AddBehaviour<TotalManager>();
    hub->tetrisCardManager = scene.root().AddChild("cards")->AddBehaviour<TetrisCardManager>();
    scene.FlushAwake();
  };
#ifdef NDEBUG
  try {
    start();
    ADD_FAILURE() << "the start went on";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "the scene left the hub's cursorScript unset");
  }
#else
  EXPECT_DEATH(start(), "the scene left the hub's cursorScript unset");
#endif
}

}  // namespace
}  // namespace mino
