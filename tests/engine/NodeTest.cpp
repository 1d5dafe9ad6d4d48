/*
 * Checks where layouts put their children and what a node keeps when it changes parent. The layout
 * tests set sizes, call RebuildImmediate and then read local positions, which are measured from
 * the parent's centre. The parenting tests compare world and local values before and after the
 * move.
 */
#include <gtest/gtest.h>

#include "engine/Node.h"

namespace mino {
namespace {

// Compares x and y only, with a tolerance for float rounding; z is ignored.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(Layout, HorizontalRowIsCentredAndSkipsHiddenChildren) {
  Scene scene;
  Node* row = scene.root().AddChild("row");
  row->layout().spacing = 10;
  Node* c[4];
  for (int i = 0; i < 4; ++i) {
    c[i] = row->AddChild("c");
    c[i]->setSizeDelta({100, 50});
  }
  c[2]->SetActive(false);
  row->RebuildImmediate();
  // Three visible children and two gaps make 3 * 100 + 2 * 10 = 320, so the row starts at -160 and
  // the first centre is at -110. The hidden child takes neither width nor a gap.
  ExpectNear(c[0]->localPosition(), {-110, 0});
  ExpectNear(c[1]->localPosition(), {0, 0});
  ExpectNear(c[3]->localPosition(), {110, 0});
}

TEST(Layout, VerticalColumnRunsTopDown) {
  Scene scene;
  Node* col = scene.root().AddChild("col");
  col->layout().kind = Layout::Kind::vertical;
  Node* a = col->AddChild("a");
  Node* b = col->AddChild("b");
  a->setSizeDelta({10, 100});
  b->setSizeDelta({10, 50});
  col->RebuildImmediate();
  // The heights add up to 150, so the column starts at 75: the first child spans 75 to -25, the
  // second -25 to -75.
  ExpectNear(a->localPosition(), {0, 25});
  ExpectNear(b->localPosition(), {0, -50});
}

TEST(Layout, GridFillsRowByRowFromTheTopLeft) {
  Scene scene;
  Node* grid = scene.root().AddChild("grid");
  Layout& l = grid->layout();
  l.kind = Layout::Kind::grid;
  l.columns = 4;
  l.cellSize = {100, 100};
  l.spacing = 20;
  Node* cells[16];
  for (auto*& cell : cells) cell = grid->AddChild("cell");
  grid->RebuildImmediate();
  // Each side is 4 * 100 + 3 * 20 = 460, so the first centre lies 230 - 50 = 180 from the middle,
  // and neighbours are 120 apart.
  ExpectNear(cells[0]->localPosition(), {-180, 180});
  ExpectNear(cells[3]->localPosition(), {180, 180});
  ExpectNear(cells[4]->localPosition(), {-180, 60});
  ExpectNear(cells[15]->localPosition(), {180, -180});
}

TEST(Node, SetParentKeepsTheWorldPositionUnlessAskedNotTo) {
  Scene scene;
  Node* from = scene.root().AddChild("from");
  from->setLocalPosition({10, 0, 0});
  from->setLocalScale({2, 2});
  Node* to = scene.root().AddChild("to");
  to->setLocalPosition({-5, 3, 0});
  to->setLocalScale({0.5f, 0.5f});
  to->setRotation(90);
  Node* n = from->AddChild("n");
  n->setLocalPosition({1, 1, 0});
  // The parent's scale doubles (1, 1) to (2, 2) before its position (10, 0) is added.
  ExpectNear(n->position(), {12, 2});

  n->SetParent(to);
  EXPECT_EQ(n->parent(), to);
  ExpectNear(n->position(), {12, 2});
  // The new parent halves its children, so the node's own scale has to become 4 to still appear as
  // 2.
  EXPECT_NEAR(n->lossyScale().x, 2, 1e-5f);
  EXPECT_NEAR(n->worldRotation(), 0, 1e-4f);

  const Vec3 local = n->localPosition();
  // With false the local values are carried over untouched, so the node may jump in the world.
  n->SetParent(from, false);
  EXPECT_EQ(n->localPosition(), local);
  EXPECT_EQ(n->siblingIndex(), 0);
}

TEST(Node, SetParentAppendsLastAndFollowsTheNewParentsActivity) {
  Scene scene;
  Node* hidden = scene.root().AddChild("hidden");
  hidden->AddChild("first");
  hidden->SetActive(false);
  Node* n = scene.root().AddChild("n");
  n->SetParent(hidden);
  EXPECT_EQ(n->siblingIndex(), 1);
  EXPECT_FALSE(n->activeInHierarchy());
  // Only the hidden parent switches the node off; its own flag is left as it was.
  EXPECT_TRUE(n->activeSelf());
}

}  // namespace
}  // namespace mino
