/*
 * Checks the hub's effect pools and its floating text pool in a running Harness. The parameterised
 * test takes one element from a pool, inspects how it is set up, waits out its own lifetime and
 * then asks the same pool again, expecting the same object back. The second test follows one text
 * from its oversized first moment to its disappearance.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ContentLoader.h"
#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "support/CaseName.h"
#include "support/Harness.h"
#include "text/TextAlarmScript.h"

namespace mino {
namespace {

struct EffectPool {
  const char* name;
  // A pointer to member, since the table of cases is built before any Harness has a hub; each test
  // applies it to its own hub.
  ObjectPooler* TotalManager::*pool;
};

class EffectPools : public ::testing::TestWithParam<EffectPool> {};

TEST_P(EffectPools, AnEffectShowsAKnownIconUnderTheFxLayerAndReturnsByItself) {
  Harness h;
  TotalManager& hub = h.hub();
  ObjectPooler& pool = *(hub.*GetParam().pool);
  ObjectPooledScript* member = pool.MakeObjectFromPool();
  Node& n = member->node();
  EXPECT_EQ(n.parent(), hub.interfaceRoot->Find("fx"));
  ASSERT_NE(n.imageIf(), nullptr);
  EXPECT_TRUE(hub.content->icons.contains(n.image().sprite)) << n.image().sprite;
  EXPECT_TRUE(member->autoDisable);
  EXPECT_GT(member->autoDisableTime, 0.3f);
  EXPECT_LT(member->autoDisableTime, 1.f);  // a quick burst, never lingering over the field
  // The extra 0.05 passes the element's own limit, so the checks below don't land exactly on the
  // moment it expires.
  h.Hold(member->autoDisableTime + 0.05f);
  EXPECT_FALSE(n.activeSelf());
  EXPECT_TRUE(pool.enabledList.empty());
  EXPECT_EQ(pool.MakeObjectFromPool(), member);  // reused, not made again
}

INSTANTIATE_TEST_SUITE_P(
    Pools, EffectPools,
    ::testing::Values(EffectPool{"cardDisappear", &TotalManager::cardDisappearEffectOp},
                      EffectPool{"skill", &TotalManager::skillEffectOp},
                      EffectPool{"harmful", &TotalManager::harmfulEffectOp},
                      EffectPool{"fire", &TotalManager::fireEffectOp},
                      EffectPool{"ice", &TotalManager::iceEffectOp},
                      EffectPool{"elec", &TotalManager::elecEffectOp},
                      EffectPool{"tokenDisappear", &TotalManager::tokenDisappearEffectOp},
                      EffectPool{"lockBreak", &TotalManager::lockBreakEffectOp}),
    CaseName());

TEST(TextAlarmPool, AFloatingTextPopsInWithItsShadowAndLeavesAfterTwoSeconds) {
  Harness h;
  TotalManager& hub = h.hub();
  auto* alarm = hub.textAlarmOp->MakeFromPool<TextAlarmScript>();
  ASSERT_NE(alarm, nullptr);
  alarm->InitializeTextAlarm("-4", {0, 0}, {1, 0, 0, 1});
  ASSERT_NE(alarm->shadowViewer, nullptr);
  EXPECT_EQ(alarm->shadowViewer->text(), "-4");
  EXPECT_GE(alarm->textViewer->fontSize, 36);
  // Read before any step, while the scale is still the starting one; ten steps later it must have
  // settled to 1.
  EXPECT_GT(alarm->node().localScale().x, 1.5f);  // pops in
  h.Step(10);
  EXPECT_NEAR(alarm->node().localScale().x, 1, 0.01f);
  h.Hold(2);
  EXPECT_FALSE(alarm->node().activeSelf());
}

}  // namespace
}  // namespace mino
