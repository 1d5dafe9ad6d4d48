/*
 * Checks the frame-by-frame picture animation: pictures come in list order, wrap round to the
 * first, and change only when the timer has passed the frame time.
 */
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "fx/FxSteps.h"
#include "fx/ImageAnimator.h"

namespace mino {
namespace {

TEST(ImageAnimator, ThreePicturesComeRoundToTheFirstAfterTheThirdAdvance) {
  Scene scene;
  Node* n = scene.root().AddChild("anim");
  auto* anim = n->AddBehaviour<ImageAnimator>();
  anim->spriteList = {"a", "b", "c"};
  n->image().sprite = "a";
  scene.FlushAwake();
  std::vector<std::string> shown;
  std::string last = n->image().sprite;
  // Each picture lasts seven frames, so three changes take 21. The limit of 60 ends the loop if
  // the animation stalls.
  for (int frame = 0; frame < 60 && shown.size() < 3; ++frame) {
    scene.Step();
    // Updates last while storing it, so a picture held over several frames is recorded once.
    if (n->image().sprite != last) shown.push_back(last = n->image().sprite);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(anim->_index, 0);
}

TEST(ImageAnimator, AdvancesOnlyOnceTheTimeStrictlyExceedsTheFrameTime) {
  Scene scene;
  Node* n = scene.root().AddChild("anim");
  auto* anim = n->AddBehaviour<ImageAnimator>();
  anim->spriteList = {"a", "b"};
  scene.FlushAwake();
  test::StepSeconds(scene, 0.1);  // exactly 0.1 s: not over yet
  EXPECT_EQ(anim->_index, 0);
  scene.Step();
  EXPECT_EQ(anim->_index, 1);
  EXPECT_EQ(n->image().sprite, "b");
  // The timer restarts from zero and does not carry over the excess, so each picture lasts seven
  // frames rather than six.
  EXPECT_EQ(anim->timer, 0);
}

}  // namespace
}  // namespace mino
