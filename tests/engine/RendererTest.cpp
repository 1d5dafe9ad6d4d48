/*
 * Checks in which order and with which alpha a scene tree reaches the renderer. The fixture builds
 * a small tree, a with a1 and a2 and then b with b1, and draws it into a recording renderer. Tests
 * change the tree, draw again and compare the recorded pictures, matched back to node names, with
 * the expected order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/RecordingRenderer.h"

namespace mino {
namespace {

// The order the game relies on: depth-first, in sibling order, later siblings over earlier ones.
class DrawOrder : public ::testing::Test {
 protected:
  DrawOrder() {
    a = Add(&scene.root(), "a");
    a1 = Add(a, "a1");
    a2 = Add(a, "a2");
    b = Add(&scene.root(), "b");
    b1 = Add(b, "b1");
  }
  Node* Add(Node* parent, const char* name) {
    Node* n = parent->AddChild(name);
    // Called for its effect: the node needs a picture, or there would be nothing for Drawn to
    // match to its name.
    n->image();
    nodes.push_back(n);
    return n;
  }
  // The names of the drawn pictures, in drawing order.
  std::vector<std::string> Drawn() {
    // Without the clear, records of an earlier pass would stay in the list and their names would
    // be returned again.
    renderer.Clear({});
    scene.Draw(renderer);
    std::vector<std::string> names;
    for (auto& d : renderer.draws)
      for (Node* n : nodes)
        if (d.image == n->imageIf()) names.push_back(n->name());
    return names;
  }
  // Reads the records of the last pass, so a draw must come first and n must have been part of it:
  // IndexOf gives -1 for something that was not drawn.
  float AlphaOf(Node* n) const { return renderer.draws[renderer.IndexOf(n->imageIf())].alpha; }

  Scene scene;
  RecordingRenderer renderer;
  std::vector<Node*> nodes;
  Node *a, *a1, *a2, *b, *b1;
};

using Names = std::vector<std::string>;

TEST_F(DrawOrder, IsDepthFirstInSiblingOrder) { EXPECT_EQ(Drawn(), (Names{"a", "a1", "a2", "b", "b1"})); }

TEST_F(DrawOrder, FollowsSiblingIndexChanges) {
  a2->SetSiblingIndex(0);
  EXPECT_EQ(Drawn(), (Names{"a", "a2", "a1", "b", "b1"}));
  // Moving a node takes its subtree along, and a2 stays ahead of a1 from the change above.
  a->SetAsLastSibling();
  EXPECT_EQ(Drawn(), (Names{"b", "b1", "a", "a2", "a1"}));
  a->SetAsFirstSibling();
  EXPECT_EQ(Drawn(), (Names{"a", "a2", "a1", "b", "b1"}));
}

TEST_F(DrawOrder, SkipsInactiveSubtreesAndTransparentGroups) {
  b->SetActive(false);
  EXPECT_EQ(Drawn(), (Names{"a", "a1", "a2"}));
  b->SetActive(true);
  a->fadeGroup().alpha = 0;
  EXPECT_EQ(Drawn(), (Names{"b", "b1"}));
  a->fadeGroup().alpha = 1;
  a1->image().enabled = false;  // a switched-off picture is skipped, its children are not
  EXPECT_EQ(Drawn(), (Names{"a", "a2", "b", "b1"}));
}

TEST_F(DrawOrder, MultipliesTheAlphaOfEveryGroupAbove) {
  a->fadeGroup().alpha = 0.5f;
  a1->fadeGroup().alpha = 0.5f;
  // The names are not needed here; the call fills the records that AlphaOf reads.
  Drawn();
  EXPECT_FLOAT_EQ(AlphaOf(a), 0.5f);
  EXPECT_FLOAT_EQ(AlphaOf(a1), 0.25f);
  EXPECT_FLOAT_EQ(AlphaOf(a2), 0.5f);
  EXPECT_FLOAT_EQ(AlphaOf(b), 1.f);
}

TEST_F(DrawOrder, DrawsAPictureBeforeTheTextOfTheSameNode) {
  a->label().setText("글");
  renderer.Clear({});
  scene.Draw(renderer);
  // The +1 asks for the text directly after its own picture, so before the pictures of the
  // children a1 and a2.
  EXPECT_EQ(renderer.IndexOf(a->imageIf()) + 1, renderer.IndexOf(a->labelIf()));
  a->label().setText("");  // empty texts are not drawn
  renderer.Clear({});
  scene.Draw(renderer);
  EXPECT_EQ(renderer.IndexOf(a->labelIf()), -1);
}

}  // namespace
}  // namespace mino
