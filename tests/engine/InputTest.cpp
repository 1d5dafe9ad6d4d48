/*
 * Drives a scene with queued pointer events and checks what each step makes of them. The first
 * tests read the button state and position directly; the fixture's tests count clicks on two
 * overlapping buttons. Events are only pushed until a step takes them up, so each check follows a
 * Step.
 */
#include <gtest/gtest.h>

#include "engine/Node.h"

namespace mino {
namespace {

// The release waits in the queue while the press is handled, so a tap quicker than one step is not
// lost. The position waits with it: (100, 200) on the first step, (110, 210) on the next.
TEST(Input, APressAndReleasePushedBetweenTwoStepsAreSeenOnTwoConsecutiveSteps) {
  Scene scene;
  scene.Step();
  scene.input.PushDown({100, 200});
  scene.input.PushUp({110, 210});
  scene.Step();
  EXPECT_TRUE(scene.input.GetMouseButtonDown());
  EXPECT_TRUE(scene.input.GetMouseButton());
  EXPECT_FALSE(scene.input.GetMouseButtonUp());
  EXPECT_EQ(scene.input.mousePosition(), Vec2(100, 200));
  scene.Step();
  EXPECT_FALSE(scene.input.GetMouseButtonDown());
  EXPECT_FALSE(scene.input.GetMouseButton());
  EXPECT_TRUE(scene.input.GetMouseButtonUp());
  EXPECT_EQ(scene.input.mousePosition(), Vec2(110, 210));
  scene.Step();
  EXPECT_FALSE(scene.input.GetMouseButtonUp());
  EXPECT_FALSE(scene.input.pending());
}

TEST(Input, MovesWhileHeldKeepTheButtonHeldAndFollowThePointer) {
  Scene scene;
  scene.input.PushDown({0, 0});
  scene.Step();
  // Both moves are taken up by a single step, which ends at the later position.
  scene.input.PushMove({5, 5});
  scene.input.PushMove({9, 9});
  scene.Step();
  EXPECT_TRUE(scene.input.GetMouseButton());
  EXPECT_FALSE(scene.input.GetMouseButtonDown());
  EXPECT_EQ(scene.input.mousePosition(), Vec2(9, 9));
}

// Buttons laid out like the game's: under an interface root of scale 1/192, sizes in
// interface units, the camera at the origin (screen centre = world origin).
class ButtonDispatch : public ::testing::Test {
 protected:
  ButtonDispatch() {
    ui = scene.root().AddChild("ui");
    ui->setLocalScale({1 / 192.f, 1 / 192.f});
    lower = MakeButton("lower", lowerClicks);
    // Added after its sibling, so it lies on top where the two overlap completely.
    upper = MakeButton("upper", upperClicks);
  }
  Node* MakeButton(const char* name, int& clicks) {
    Node* n = ui->AddChild(name);
    n->setSizeDelta({400, 400});
    n->image();
    // The counter belongs to the fixture and is captured by reference, so it must outlive the
    // button's handler.
    n->button().onClick.Subscribe([&clicks] { ++clicks; });
    return n;
  }
  void Click(Vec2 downScreen, Vec2 upScreen) {
    scene.input.PushDown(downScreen);
    scene.Step();
    scene.input.PushUp(upScreen);
    scene.Step();
  }
  static constexpr Vec2 centre{540, 960};
  Scene scene;
  Node* ui;
  Node *lower, *upper;
  int lowerClicks = 0, upperClicks = 0;
};

TEST_F(ButtonDispatch, TheTopmostButtonUnderThePointerHearsAReleaseInside) {
  Click(centre, centre + Vec2(50, 0));
  EXPECT_EQ(upperClicks, 1);
  EXPECT_EQ(lowerClicks, 0);
  // First among the siblings means drawn beneath the others, so the same click now reaches the
  // other button.
  upper->SetAsFirstSibling();
  Click(centre, centre);
  EXPECT_EQ(lowerClicks, 1);
  EXPECT_EQ(upperClicks, 1);
}

TEST_F(ButtonDispatch, AReleaseOutsideOrOnAnUnusableButtonDoesNothing) {
  // The button reaches 200 units from its centre, so a release 300 to the side falls outside it,
  // while 50 stays inside.
  Click(centre, centre + Vec2(300, 0));
  upper->button().interactable = false;
  Click(centre, centre);
  // Switched back on so that only the group's flag can stop the next click.
  upper->button().interactable = true;
  upper->fadeGroup().interactable = false;
  Click(centre, centre);
  // The sum covers both buttons: an unusable button on top must not let the click fall through to
  // the one below.
  EXPECT_EQ(upperClicks + lowerClicks, 0);
}

TEST_F(ButtonDispatch, APictureThatTakesRaycastsAboveBlocksIt) {
  Node* veil = ui->AddChild("veil");
  veil->setSizeDelta({1080, 1920});
  veil->image().raycastTarget = true;
  Click(centre, centre);
  EXPECT_EQ(upperClicks + lowerClicks, 0);

  veil->fadeGroup().blocksRaycasts = false;  // a group that lets input through
  Click(centre, centre);
  EXPECT_EQ(upperClicks, 1);

  // Blocking is restored first, so only the veil being hidden can explain the second click getting
  // through.
  veil->fadeGroup().blocksRaycasts = true;
  veil->SetActive(false);  // a hidden veil blocks nothing
  Click(centre, centre);
  EXPECT_EQ(upperClicks, 2);
}

}  // namespace
}  // namespace mino
