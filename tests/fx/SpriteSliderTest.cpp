/*
 * Checks a panel that slides in from 750 units to one side of its rest position and can leave
 * again to the same side. The parameterised tests run once for each side, with a sign that mirrors
 * the expected positions. The last test checks that the rest position is recorded once and kept
 * when the panel is hidden and shown again.
 */
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "fx/FxSteps.h"
#include "fx/SpriteSlider.h"

namespace mino {
namespace {

struct SideCase {
  bool isFromRight;
  float side;  // +1 right, -1 left
};

class SpriteSliderSides : public ::testing::TestWithParam<SideCase> {};

TEST_P(SpriteSliderSides, SlidesInFrom750UnitsAndSettlesInAboutAThirdOfASecond) {
  Scene scene;
  Node* n = scene.root().AddChild("panel");
  n->setLocalPosition({100, 40, 0});
  // Hidden before the slider is attached, so that the slider first wakes at the SetActive below,
  // with its side chosen and the node at its rest position.
  n->SetActive(false);
  auto* slider = n->AddBehaviour<SpriteSlider>();
  slider->isFromRight = GetParam().isFromRight;
  n->SetActive(true);
  EXPECT_FLOAT_EQ(n->localPosition().x, 100 + GetParam().side * 750);
  EXPECT_FLOAT_EQ(n->localPosition().y, 40);

  float previous = n->localPosition().x;
  for (int frame = 0; frame < 21; ++frame) {  // 0.35 s
    scene.Step();
    const float x = n->localPosition().x;
    // Multiplying by the side makes both directions count down from 750. On the left, x = -650
    // gives (-650 - 100) x -1 = 750.
    EXPECT_LE((x - 100) * GetParam().side, (previous - 100) * GetParam().side);  // never turns back
    previous = x;
  }
  EXPECT_LT(std::fabs(n->localPosition().x - 100), 0.03f * 750);
  test::StepSeconds(scene, 0.3);
  EXPECT_NEAR(n->localPosition().x, 100, 1);
  EXPECT_FLOAT_EQ(n->localPosition().y, 40);
}

TEST_P(SpriteSliderSides, GoingBackLeaves1500UnitsToTheSameSide) {
  Scene scene;
  Node* n = scene.root().AddChild("panel");
  auto* slider = n->AddBehaviour<SpriteSlider>();
  slider->isFromRight = GetParam().isFromRight;
  scene.FlushAwake();
  test::StepSeconds(scene, 1);
  slider->GoBackWard();
  // The call only changes the goal; the panel is still at its rest until the next step.
  EXPECT_FLOAT_EQ(n->localPosition().x, 0);
  test::StepSeconds(scene, 1);
  EXPECT_NEAR(n->localPosition().x, GetParam().side * 1500, 2);
}

// The two fields of a case must agree, +1 with true and -1 with false, since the sign is used only
// for the expected values.
INSTANTIATE_TEST_SUITE_P(Sides, SpriteSliderSides,
                         ::testing::Values(SideCase{true, 1}, SideCase{false, -1}));

TEST(SpriteSlider, ShownAgainSlidesTowardsThePositionRecordedTheFirstTime) {
  Scene scene;
  Node* n = scene.root().AddChild("panel");
  n->setLocalPosition({0, 0, 0});
  auto* slider = n->AddBehaviour<SpriteSlider>();
  slider->isFromRight = true;
  scene.FlushAwake();
  test::StepSeconds(scene, 0.1);  // hidden mid-slide, far from its rest
  n->SetActive(false);
  // Moves the node while it is hidden. If the slider took its rest position anew on each showing,
  // it would start at 450 instead of 750.
  n->setLocalPosition({-300, 0, 0});
  n->SetActive(true);
  EXPECT_FLOAT_EQ(n->localPosition().x, 750);
  test::StepSeconds(scene, 1);
  EXPECT_NEAR(n->localPosition().x, 0, 1);
  EXPECT_EQ(slider->originalPos, (Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace mino
