/*
 * Checks where a node's layout places its children and how local values combine into world
 * position, scale and rotation. Each test builds a small tree under a fresh scene root, changes it
 * and compares the results with values worked out by hand. The layout tests set sizes first and
 * then call RebuildImmediate, so no frame has to run. The transform tests read world values both
 * before and after a change, because a value read earlier could otherwise linger and go unnoticed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Node.h"

namespace mino {
namespace {

// Compares x and y within 1e-4 and leaves z out, so a wrong depth does not fail a test that uses
// this.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// Three visible widths of 100 and two gaps of 10 make 320, so the row starts at -160 and the first
// centre is at -110. The hidden third child takes neither width nor gap: the fourth follows the
// second by a single step of 110.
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
  ExpectNear(c[0]->localPosition(), {-110, 0});
  ExpectNear(c[1]->localPosition(), {0, 0});
  ExpectNear(c[3]->localPosition(), {110, 0});
}

// The heights add up to 150, so the column's top is at 75. The first child, 100 high, is centred
// at 25; the second hangs from the edge at -25 and is centred at -50.
TEST(Layout, VerticalColumnRunsTopDown) {
  Scene scene;
  Node* col = scene.root().AddChild("col");
  col->layout().kind = Layout::Kind::vertical;
  Node* a = col->AddChild("a");
  Node* b = col->AddChild("b");
  a->setSizeDelta({10, 100});
  b->setSizeDelta({10, 50});
  col->RebuildImmediate();
  ExpectNear(a->localPosition(), {0, 25});
  ExpectNear(b->localPosition(), {0, -50});
}

// Four cells of 100 and three gaps of 20 make 460 each way, so the first centre is 230 - 50 = 180
// from the middle on both axes. Neighbours are 120 apart, which puts the fifth cell, first of the
// second row, at y = 60.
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
  ExpectNear(n->position(), {12, 2});

  // The new parent is turned by 90 and scaled by a half, so keeping the world values means
  // rewriting the local ones: the local scale, for one, has to become 2 / 0.5 = 4.
  n->SetParent(to);
  EXPECT_EQ(n->parent(), to);
  ExpectNear(n->position(), {12, 2});
  EXPECT_NEAR(n->lossyScale().x, 2, 1e-5f);
  EXPECT_NEAR(n->worldRotation(), 0, 1e-4f);

  const Vec3 local = n->localPosition();
  // With false the local values stay exactly as they are and the world position may jump, hence
  // the exact comparison below.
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
  EXPECT_TRUE(n->activeSelf());
}

// World transforms are kept between requests: every change on the chain above must reach the
// kept values of the whole subtree, however deep and whatever was read before.
TEST(Node, KeptWorldTransformsFollowEveryChangeAbove) {
  struct Case {
    const char* what;
    std::function<void(Node& grand, Node& parent, Node& other)> change;
    Vec3 position;  // of the grandchild afterwards
    float scale;
    float rotation;
  };
  // Before a change the child is at 10 + 2 * 1 = 12 and 2 * 1 = 2. Turning the grandparent by 90,
  // for example, takes the scaled offset (2, 2) to (-2, 2), which gives (8, 2).
  const Case cases[] = {
      {"the parent moves", [](Node&, Node& p, Node&) { p.setLocalPosition({5, 0, 0}); }, {22, 2, 0}, 2, 0},
      {"the grandparent scales", [](Node& g, Node&, Node&) { g.setLocalScale({4, 4}); }, {14, 4, 0}, 4, 0},
      {"the grandparent turns", [](Node& g, Node&, Node&) { g.setRotation(90); }, {8, 2, 0}, 2, 90},
      {"the parent is set by its world position", [](Node&, Node& p, Node&) { p.setPosition({0, 0, 0}); }, {2, 2, 0}, 2, 0},
      {"the parent moves to another parent, keeping its place",
       [](Node&, Node& p, Node& o) { p.SetParent(&o); }, {12, 2, 0}, 2, 0},
      {"the parent moves to another parent, keeping its local values",
       [](Node&, Node& p, Node& o) { p.SetParent(&o, false); }, {-4, 1, 0}, 1, 90},
      {"the grandparent's layout places the parent",
       [](Node& g, Node&, Node&) {
         g.setSizeDelta({100, 300});
         g.layout().kind = Layout::Kind::vertical;
         g.layout().centered = false;  // the parent goes to the top, 100 above the middle
         g.RebuildImmediate();
       },
       {12, 202, 0}, 2, 0},
      {"two changes in a row, the lower one first",
       [](Node& g, Node& p, Node&) {
         p.setLocalPosition({0, 1, 0});
         g.setLocalPosition({0, 0, 0});
       },
       {2, 4, 0}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    Node* grand = scene.root().AddChild("grand");
    grand->setLocalPosition({10, 0, 0});
    grand->setLocalScale({2, 2});
    Node* parent = grand->AddChild("parent");
    Node* child = parent->AddChild("child");
    child->setLocalPosition({1, 1, 0});
    Node* other = scene.root().AddChild("other");
    other->setLocalPosition({-3, 0, 0});
    other->setRotation(90);
    ExpectNear(child->position(), {12, 2, 0});  // the kept values are now filled in
    ExpectNear(parent->position(), {10, 0, 0});
    c.change(*grand, *parent, *other);
    ExpectNear(child->position(), c.position);
    EXPECT_NEAR(child->lossyScale().x, c.scale, 1e-5f);
    EXPECT_NEAR(child->worldRotation(), c.rotation, 1e-4f);
  }
}

TEST(Node, GivingANodeTheValuesItHoldsKeepsItFollowingItsParent) {
  Scene scene;
  Node* parent = scene.root().AddChild("parent");
  Node* child = parent->AddChild("child");
  child->setLocalPosition({1, 0, 0});
  ExpectNear(child->position(), {1, 0, 0});
  parent->setLocalPosition({0, 5, 0});
  // The same values again, as a resting script writes them every frame: the move above must
  // still reach the child.
  child->setLocalPosition({1, 0, 0});
  child->setLocalScale({1, 1});
  child->setRotation(0);
  ExpectNear(child->position(), {1, 5, 0});
  parent->setLocalScale({3, 3});
  // The world position is (3, 5) by now; writing it back must be converted through the parent's
  // scale of 3 to the local (1, 0), or the child would move.
  child->setPosition(child->position());
  ExpectNear(child->position(), {3, 5, 0});
  EXPECT_NEAR(child->lossyScale().x, 3, 1e-5f);
}

}  // namespace
}  // namespace mino
