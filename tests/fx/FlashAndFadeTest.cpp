/*
 * Steps a flash and a screen cover through game time and checks the alpha of their fade groups.
 * Each test adds the script to a node, wakes it with FlushAwake, starts a fade where needed and
 * lets StepSeconds run whole frames.
 */
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "fx/FadeInOutScript.h"
#include "fx/FrameFlashScript.h"
#include "fx/FxSteps.h"
#include "support/CaseName.h"
#include "support/Harness.h"

namespace mino {
namespace {

// In the game scene: a flash asks the hub whether the player allows flashes.
TEST(FrameFlashScript, AFlashFadesOutInTwoThirdsOfASecond) {
  Harness h;
  Scene& scene = h.scene();
  Node* n = scene.root().AddChild("flash");
  auto* flash = n->AddBehaviour<FrameFlashScript>();
  n->fadeGroup().alpha = 0;
  scene.FlushAwake();
  flash->SetFlash();
  EXPECT_EQ(n->fadeGroup().alpha, 1);
  // Alpha falls by 1.5 a second, so a third of a second takes it from 1 to 0.5.
  test::StepSeconds(scene, 1.0 / 3);
  EXPECT_NEAR(n->fadeGroup().alpha, 0.5f, 0.01f);
  test::StepSeconds(scene, 1.0 / 3);
  EXPECT_NEAR(n->fadeGroup().alpha, 0, 1e-5f);
  // Many small subtractions may leave a tiny remainder; one more frame must bring alpha to exactly
  // 0.
  scene.Step();
  EXPECT_EQ(n->fadeGroup().alpha, 0);
}

// The alpha is that of a cover over the scene, so fading in ends at 0, clear, and fading out at 1.
struct FadeCase {
  const char* name;
  bool fadeIn;
  bool setInitial;
  float before;
  float after;  // one second later
};

class FadeInOutCases : public ::testing::TestWithParam<FadeCase> {};

TEST_P(FadeInOutCases, FadesOverOneSecond) {
  const FadeCase& c = GetParam();
  Scene scene;
  Node* n = scene.root().AddChild("cover");
  auto* fade = n->AddBehaviour<FadeInOutScript>();
  n->fadeGroup().alpha = c.before;
  scene.FlushAwake();
  if (c.fadeIn) fade->MakeFadeIn(c.setInitial);
  else fade->MakeFadeOut(c.setInitial);
  // A single frame must neither finish the fade nor leave alpha resting at either end.
  scene.Step();
  EXPECT_GT(n->fadeGroup().alpha, 0.01f);
  EXPECT_LT(n->fadeGroup().alpha, 0.99f);
  test::StepSeconds(scene, 1);
  EXPECT_NEAR(n->fadeGroup().alpha, c.after, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FadeInOutCases,
    ::testing::Values(FadeCase{"inFromBlack", true, true, 0.3f, 0},
                      FadeCase{"outFromClear", false, true, 0.7f, 1},
                      FadeCase{"inFromWhereItIs", true, false, 0.5f, 0},
                      FadeCase{"outFromWhereItIs", false, false, 0.5f, 1}),
    CaseName());

// No fade is asked for here: waking alone starts one, and the extra 0.05 s leaves room to reach
// exactly 0.
TEST(FadeInOutScript, StartsInTheFadingInState) {
  Scene scene;
  Node* n = scene.root().AddChild("cover");
  n->AddBehaviour<FadeInOutScript>();
  scene.FlushAwake();
  test::StepSeconds(scene, 1.05);
  EXPECT_EQ(n->fadeGroup().alpha, 0);
}

}  // namespace
}  // namespace mino
