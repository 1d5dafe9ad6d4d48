/*
 * Checks that a pooled burst effect grows, fades and goes back to its pool without outside help.
 * The factory builds the node with a pooled script and a burst script that both last 0.5 s, so the
 * fade and the return coincide. A second request must then hand out the same node with its scale
 * and alpha reset.
 */
#include <gtest/gtest.h>

#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "engine/Node.h"
#include "fx/BurstEffectScript.h"
#include "fx/FxSteps.h"

namespace mino {
namespace {

TEST(BurstEffectScript, GrowsFadesAndReturnsToItsPoolByItselfThenStartsFreshWhenReused) {
  Scene scene;
  auto* pool = scene.root().AddChild("fireEffectOp")->AddBehaviour<ObjectPooler>();
  pool->pooledObject = [](Node* parent) {
    Node* n = parent->AddChild("fire");
    auto* pooled = n->AddBehaviour<ObjectPooledScript>();
    pooled->autoDisable = true;
    pooled->autoDisableTime = 0.5f;
    auto* burst = n->AddBehaviour<BurstEffectScript>();
    burst->lifeTime = 0.5f;
    burst->startScale = 0.5f;
    burst->endScale = 1.5f;
    return pooled;
  };
  scene.FlushAwake();
  Node& fx = pool->MakeObjectFromPool()->node();
  EXPECT_FLOAT_EQ(fx.localScale().x, 0.5f);
  EXPECT_EQ(fx.fadeGroup().alpha, 1);
  test::StepSeconds(scene, 0.25);
  // Halfway through, a linear growth from 0.5 to 1.5 would stand at 1. Being above that while the
  // alpha is still over 0.5 means that growth runs ahead and the fade lags behind.
  EXPECT_GT(fx.localScale().x, 1);
  EXPECT_LT(fx.fadeGroup().alpha, 1);
  EXPECT_GT(fx.fadeGroup().alpha, 0.5f);
  // Brings the total to 0.55 s, just past the 0.5 s lifetime.
  test::StepSeconds(scene, 0.3);
  EXPECT_FALSE(fx.activeSelf());
  EXPECT_EQ(pool->disabledList.size(), 1u);

  Node& again = pool->MakeObjectFromPool()->node();
  EXPECT_EQ(&again, &fx);
  EXPECT_FLOAT_EQ(again.localScale().x, 0.5f);
  EXPECT_EQ(again.fadeGroup().alpha, 1);
}

}  // namespace
}  // namespace mino
