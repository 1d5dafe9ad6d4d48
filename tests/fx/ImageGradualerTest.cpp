/*
 * Checks an image effect that raises or lowers alpha at a given speed and can also blend the
 * colour. An image starts switched off and transparent; enabling switches it on before the alpha
 * rises, and disabling switches it off once the alpha is down to zero. Each test gets its own
 * scene through the fixture.
 */
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "fx/FxSteps.h"
#include "fx/ImageGradualer.h"

namespace mino {
namespace {

// Members initialise in the order in which they are declared, so scene must stay before n, and n
// before g.
struct Fixture {
  Scene scene;
  Node* n = scene.root().AddChild("picture");
  ImageGradualer* g = n->AddBehaviour<ImageGradualer>();
  Fixture() { scene.FlushAwake(); }
  Image& image() { return n->image(); }
};

TEST(ImageGradualer, StartsSwitchedOffAndTransparent) {
  Fixture f;
  EXPECT_FALSE(f.image().enabled);
  EXPECT_EQ(f.image().color.a, 0);
}

TEST(ImageGradualer, EnableSwitchesOnBeforeRaisingThenDisableSwitchesOffAtZero) {
  Fixture f;
  f.g->GradualEnable(1, 5);
  f.scene.Step();
  EXPECT_TRUE(f.image().enabled);
  EXPECT_NEAR(f.image().color.a, 5.f / 60, 1e-5f);
  test::StepSeconds(f.scene, 0.25);
  // A step of 5/60 needs 12 frames to reach 1, and 16 have passed. The rise stops after the step
  // that reaches the limit, so the overshoot is less than one step.
  EXPECT_GE(f.image().color.a, 1);  // the last step may pass maxAlpha slightly
  EXPECT_LT(f.image().color.a, 1 + 5.f / 60);

  f.g->GradualDisable(2);
  // At speed 2 this takes off about 0.5, so the image must still be on; it needs roughly 0.5 s to
  // reach zero.
  test::StepSeconds(f.scene, 0.25);
  EXPECT_TRUE(f.image().enabled);
  test::StepSeconds(f.scene, 0.35);
  EXPECT_FALSE(f.image().enabled);
  EXPECT_LE(f.image().color.a, 0);
}

TEST(ImageGradualer, StopsRaisingAtMaxAlpha) {
  Fixture f;
  f.g->GradualEnable(0.5f, 3);
  test::StepSeconds(f.scene, 1);
  EXPECT_GE(f.image().color.a, 0.5f);
  EXPECT_LT(f.image().color.a, 0.5f + 3.f / 60);
}

TEST(ImageGradualer, ColourChangeRunsLinearlyForOneOverSpeedSecondsAndEndsExactly) {
  Fixture f;
  f.image().color = {1, 1, 1, 1};
  // A speed of 100 finishes the fade-in within one frame, so alpha no longer moves during the
  // colour change.
  f.g->GradualEnable(1, 100);
  f.scene.Step();
  const Color target{0, 0.5f, 1, 1};
  f.g->ColorGradualer(target, 2);  // 0.5 s
  test::StepSeconds(f.scene, 0.25);
  // Halfway, red has gone from 1 to 0.5 and green from 1 to 0.75.
  EXPECT_NEAR(f.image().color.r, 0.5f, 0.02f);
  EXPECT_NEAR(f.image().color.g, 0.75f, 0.02f);
  test::StepSeconds(f.scene, 0.3);
  EXPECT_EQ(f.image().color, target);
}

TEST(ImageGradualer, ColourChangeOnAHiddenElementLeavesColourAndStateUntouched) {
  Fixture f;
  f.image().color = {1, 0, 0, 0};
  f.n->SetActive(false);
  // On a hidden node the request is dropped, not kept for later: neither the flag nor the timer
  // may change.
  f.g->ColorGradualer({0, 1, 0, 1}, 2);
  EXPECT_FALSE(f.g->isOn);
  EXPECT_EQ(f.g->colorTime, 0);
  EXPECT_EQ(f.image().color, (Color{1, 0, 0, 0}));
}

TEST(ImageGradualer, ShowingAgainStartsFromTransparent) {
  Fixture f;
  f.g->GradualEnable(1, 100);
  f.scene.Step();
  f.n->SetActive(false);
  // Showing the node repeats the reset to transparent, even though the image was fully visible
  // before.
  f.n->SetActive(true);
  EXPECT_EQ(f.image().color.a, 0);
}

}  // namespace
}  // namespace mino
