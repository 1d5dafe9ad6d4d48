/*
 * Follows the win/lose banner through one whole showing on the scene clock. The background darkens
 * while the caption slides in, both hold for a second, then the caption leaves, the background
 * clears and the banner hides itself. The checkpoints lie at 0.75, 1.65, 1.85 and 2.65 s after it
 * is shown.
 */
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "fx/BattleWinLoseText.h"
#include "fx/FxSteps.h"
#include "fx/SpriteSlider.h"

namespace mino {
namespace {

TEST(BattleWinLoseText, SlidesInDarkensWaitsSlidesBackClearsAndHidesItself) {
  Scene scene;
  Node* root = scene.root().AddChild("winLose");
  // Hidden while it is wired up, so that the behaviours first wake with their fields set when the
  // root is shown below.
  root->SetActive(false);
  Node* bg = root->AddChild("bg");
  Node* caption = root->AddChild("caption");
  auto* slider = caption->AddBehaviour<SpriteSlider>();
  slider->isFromRight = true;
  auto* text = root->AddBehaviour<BattleWinLoseText>();
  text->bgImage = &bg->image();
  text->text = slider;

  root->SetActive(true);
  EXPECT_EQ(bg->image().color, (Color{0, 0, 0, 0}));
  EXPECT_FLOAT_EQ(caption->localPosition().x, 750);
  test::StepSeconds(scene, 0.75);
  // The small allowance covers rounding in an alpha that is summed up frame by frame.
  EXPECT_GE(bg->image().color.a, 0.75f - 1e-5f);
  EXPECT_LT(bg->image().color.a, 0.8f);
  test::StepSeconds(scene, 0.9);  // inside the 1 s wait
  EXPECT_FALSE(slider->isBackward);
  EXPECT_NEAR(caption->localPosition().x, 0, 1);
  test::StepSeconds(scene, 0.2);
  EXPECT_TRUE(slider->isBackward);
  EXPECT_TRUE(root->activeSelf());
  test::StepSeconds(scene, 0.8);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_LE(bg->image().color.a, 0);
}

}  // namespace
}  // namespace mino
