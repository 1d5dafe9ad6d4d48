/*
 * Checks four small effects: a pop-up scale, a rotation, a hopping arrow and an eased fill bar.
 * Each test attaches one effect to a fresh node, steps the scene and reads the node's scale,
 * rotation, position or fill.
 */
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "fx/ArrowHighlightMopping.h"
#include "fx/FillAmountEaser.h"
#include "fx/FxSteps.h"
#include "fx/Rotator.h"
#include "fx/ScalePopUp.h"

namespace mino {
namespace {

TEST(ScalePopUp, ShownAtTwiceItsSizeItHalvesTheExcessEveryFrame) {
  Scene scene;
  Node* n = scene.root().AddChild("pop");
  n->AddBehaviour<ScalePopUp>();
  scene.FlushAwake();
  EXPECT_EQ(n->localScale(), (Vec2{2, 2}));
  // The excess over the normal size goes from 1 to 0.5, 0.25 and 0.125. It halves per frame, not
  // per second, so the pace depends on the step length.
  const float expected[] = {1.5f, 1.25f, 1.125f};
  for (float e : expected) {
    scene.Step();
    EXPECT_FLOAT_EQ(n->localScale().x, e);
  }
  n->SetActive(false);
  n->SetActive(true);
  EXPECT_EQ(n->localScale(), (Vec2{2, 2}));
}

TEST(Rotator, TurnsAtItsSpeedInDegreesPerSecond) {
  Scene scene;
  Node* n = scene.root().AddChild("icon");
  n->AddBehaviour<Rotator>()->speed = -90;
  scene.FlushAwake();
  test::StepSeconds(scene, 2);
  // The angle is a running sum and is not wrapped, so -180 must not turn into 180.
  EXPECT_NEAR(n->rotation(), -180, 1e-3f);
}

TEST(ArrowHighlightMopping, HopsFiftyUnitsOnceASecondForever) {
  Scene scene;
  Node* n = scene.root().AddChild("arrow");
  n->AddBehaviour<ArrowHighlightMopping>();
  scene.FlushAwake();
  test::StepSeconds(scene, 0.5);
  EXPECT_NEAR(n->localPosition().y, 50, 0.5f);
  test::StepSeconds(scene, 0.5);
  EXPECT_NEAR(n->localPosition().y, 0, 0.5f);
  // Brings the total to 4.5 s, the top of the fifth hop.
  test::StepSeconds(scene, 3.5);  // still hopping after several loops
  EXPECT_NEAR(n->localPosition().y, 50, 0.5f);
}

TEST(FillAmountEaser, EasesTowardsItsTargetWithoutOvershootAndSettlesExactly) {
  Scene scene;
  Node* bar = scene.root().AddChild("bar");
  auto* easer = bar->AddBehaviour<FillAmountEaser>();
  // Sets the fill at once, so the bar begins full and the easing has a known start.
  easer->SnapTo(1);
  scene.FlushAwake();
  easer->target = 0.4f;
  scene.Step();
  const float first = bar->image().fillAmount;
  EXPECT_LT(first, 1);
  EXPECT_GT(first, 0.4f);
  float previous = first;
  for (int i = 0; i < 60; ++i) {
    scene.Step();
    EXPECT_LE(bar->image().fillAmount, previous);
    EXPECT_GE(bar->image().fillAmount, 0.4f);
    previous = bar->image().fillAmount;
  }
  // Closing a share of the gap in each frame would only come near the target, so this exact
  // comparison checks that the easer finally lands on it.
  EXPECT_EQ(bar->image().fillAmount, 0.4f);
}

}  // namespace
}  // namespace mino
