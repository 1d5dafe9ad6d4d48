#include <gtest/gtest.h>

#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "scene/Look.h"
#include "support/Harness.h"

namespace mino {
namespace {

// The shadow is the sibling drawn just before the front label.
Node* ShadowOf(Node* front) {
  const auto& siblings = front->parent()->children();
  for (size_t i = 1; i < siblings.size(); ++i)
    if (siblings[i].get() == front) return siblings[i - 1].get();
  return nullptr;
}

TEST(TextShadow, TheShadowTakesEveryNewTextAndShowsOnlyWithItsText) {
  Scene scene;
  Node* front = look::ShadowedText(&scene.root(), "points", {}, {200, 80}, "+0", 64, look::textMain);
  Node* shadow = ShadowOf(front);
  ASSERT_NE(shadow, nullptr);
  scene.FlushAwake();
  front->label().setText("+120");
  scene.Step();
  EXPECT_EQ(shadow->label().text(), "+120");
  front->SetActive(false);
  EXPECT_FALSE(shadow->activeSelf());
  front->label().setText("+7");  // rewritten while hidden
  front->SetActive(true);
  EXPECT_TRUE(shadow->activeSelf());
  EXPECT_EQ(shadow->label().text(), "+7");
}

// A card's power casts its own shadow in the hand, and none in the inventory, where the count
// takes the power's place.
TEST(TextShadow, ACardShadowsItsOwnPowerAndNothingInTheInventory) {
  Harness h;
  auto* card = h.hub().tetrisCardManager->op->MakeFromPool<TetrisCardScript>();
  TetrisCardDataStruct d = card->currentCardData();
  d.minoPower = 27;
  card->setCurrentCardData(d);
  h.Step();
  Node* shadow = ShadowOf(card->cardPowerTextViewer);
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->label().text(), "27");
  card->setTetrisCardState(TetrisCardScript::TetrisCardState::onInventory);
  EXPECT_FALSE(shadow->activeInHierarchy());
}

}  // namespace
}  // namespace mino
