/*
 * Checks on the real interface how elements are lifted under a dark veil's highlight and put back.
 * A lift moves the element to the highlight parent, leaves a pooled placeholder of the same size
 * in its old place and records the element with its old parent. Ending goes through those records,
 * restores the elements and returns the placeholders to the pool. While something is lifted,
 * ordinary presses are blocked and the veil fades in.
 */
#include <gtest/gtest.h>

#include "battle/ConcentrateHighlighter.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "support/Harness.h"

namespace mino {
namespace {

// A row laid out by its Layout, with four boxes, on the real interface.
class Highlight : public ::testing::Test {
 protected:
  Highlight() : hub(h.hub()), c(*hub.concentrateHighlighter) {
    row = hub.interfaceRoot->AddChild("testRow");
    row->setLocalPosition({0, -200, 0});
    row->layout().spacing = 20;
    for (int i = 0; i < 4; ++i) {
      boxes[i] = row->AddChild("box" + std::to_string(i));
      // The widths 100, 120, 140 and 160 differ, so a placeholder of the wrong size would shift
      // its neighbours.
      boxes[i]->setSizeDelta({100.f + 20 * i, 80});
    }
    // Settles the positions now, because tests read them before any frame is stepped.
    row->RebuildImmediate();
    other = hub.interfaceRoot->AddChild("other");
    other->setLocalPosition({0, 400, 0});
    other->setSizeDelta({300, 300});
  }

  // Has to stay declared before hub and c, which are bound to objects inside it: members are
  // initialised in declaration order.
  Harness h;
  TotalManager& hub;
  ConcentrateHighlighter& c;
  Node* row;
  Node* boxes[4];
  Node* other;
};

TEST_F(Highlight, ALiftedElementKeepsItsPlaceOnScreenAndItsPlaceholderKeepsTheLayout) {
  const Vec3 before[4] = {boxes[0]->position(), boxes[1]->position(), boxes[2]->position(), boxes[3]->position()};
  c.MakeHighLight(boxes[1]);
  EXPECT_EQ(boxes[1]->parent(), c.highlightParent);
  EXPECT_NEAR(boxes[1]->position().x, before[1].x, 1e-4f);
  EXPECT_NEAR(boxes[1]->position().y, before[1].y, 1e-4f);

  Node* placeholder = row->children()[1].get();
  EXPECT_NE(placeholder, boxes[1]);
  EXPECT_EQ(placeholder->sizeDelta(), boxes[1]->sizeDelta());
  row->RebuildImmediate();  // the layout around it does not shift
  for (int i : {0, 2, 3}) EXPECT_NEAR(boxes[i]->position().x, before[i].x, 1e-4f) << i;
  EXPECT_TRUE(c.gradientOn);
  ASSERT_EQ(c.highLightList.size(), 1u);
  EXPECT_EQ(c.highLightList[0].moveThing, boxes[1]);
  EXPECT_EQ(c.highLightList[0].originalParent, row);
}

TEST_F(Highlight, EndingPutsEachBackUnderItsOldParentAtItsOldPlaceInLiftingOrder) {
  c.MakeHighLight(boxes[2]);
  c.MakeHighLight(boxes[0]);
  c.MakeHighLight(other);
  c.EndHighLightAll();
  EXPECT_FALSE(c.gradientOn);
  EXPECT_TRUE(c.highLightList.empty());
  ASSERT_EQ(row->children().size(), 4u);
  // Box 2 was lifted before box 0, yet both return to their own index.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(row->children()[i].get(), boxes[i]) << i;
  EXPECT_EQ(other->parent(), hub.interfaceRoot);
  EXPECT_EQ(c.op->enabledList.size(), 0u);
  EXPECT_EQ(c.op->disabledList.size(), 3u);
}

TEST_F(Highlight, PlaceholdersComeBackFromThePoolOnTheNextPress) {
  for (int round = 0; round < 5; ++round) {
    c.MakeHighLight(boxes[0]);
    c.MakeHighLight(boxes[3]);
    c.EndHighLightAll();
  }
  // Only two elements are lifted at a time, so ten lifts need just two placeholders.
  EXPECT_EQ(c.op->size(), 2u);
}

TEST_F(Highlight, LiftingTheSameElementTwiceStillPutsItBack) {
  c.MakeHighLight(boxes[1]);
  // The box now sits under highlightParent; a second record would take that for its old parent.
  c.MakeHighLight(boxes[1]);
  EXPECT_EQ(c.highLightList.size(), 1u);
  c.EndHighLightAll();
  EXPECT_EQ(boxes[1]->parent(), row);
  EXPECT_EQ(boxes[1]->siblingIndex(), 1);
}

TEST_F(Highlight, WhileAnythingIsLiftedNoOtherElementCanBePressed) {
  const Vec2 otherAt = Harness::WorldOf(other);
  h.Press(otherAt);
  EXPECT_TRUE(hub.CheckIsClicked(other));
  h.Release(otherAt);

  c.MakeHighLight(boxes[0]);
  h.Press(otherAt);
  EXPECT_FALSE(hub.CheckIsClicked(other));
  EXPECT_FALSE(hub.CheckIsClicked(boxes[0]));
  EXPECT_TRUE(hub.CheckIsOverlapped(other));  // holding is not gated
  h.Release(otherAt);

  c.EndHighLightAll();
  h.Press(otherAt);
  EXPECT_TRUE(hub.CheckIsClicked(other));
  h.Release(otherAt);
}

TEST_F(Highlight, TheVeilIsFullyDarkAFifthOfASecondAfterTheLiftAndGoneAFifthAfterTheEnd) {
  EXPECT_FALSE(c.image->enabled);
  c.MakeHighLight(boxes[0]);
  h.Step();
  EXPECT_TRUE(c.image->enabled);
  EXPECT_GT(c.cg->alpha, 0);
  EXPECT_LT(c.cg->alpha, 1);
  // With the step above this makes 12 frames, 0.2 s at 60 frames a second.
  h.Step(11);  // 0.2 s
  EXPECT_EQ(c.cg->alpha, 1);
  h.Step(30);
  EXPECT_EQ(c.cg->alpha, 1);

  c.EndHighLightAll();
  // One frame short of 0.2 s the veil must still be visible; the twelfth frame switches its image
  // off.
  h.Step(11);
  EXPECT_TRUE(c.image->enabled);
  EXPECT_GT(c.cg->alpha, 0);
  h.Step();  // 0.2 s
  EXPECT_EQ(c.cg->alpha, 0);
  EXPECT_FALSE(c.image->enabled);
}

}  // namespace
}  // namespace mino
