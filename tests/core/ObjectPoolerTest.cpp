/*
 * Checks the life of pooled objects: handing out, growing, returning by hand or by timer, and the
 * events raised on the way. The fixture builds a scene with one pool and gives it a factory that
 * makes a child node with the pool's member script and a small counting script. Handing out takes
 * the member that has rested longest, or makes a new one when none rests; returning puts it at the
 * end of the resting list. Tests compare both lists and the counters, and move time by stepping
 * the scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "engine/Node.h"

namespace mino {
namespace {

// A pooled element's own script: counts how often it was shown and can run a sequence.
struct Element : Behaviour {
  int shown = 0;
  int ticks = 0;
  void OnEnable() override { ++shown; }
  // Counts before it waits, so the first tick falls at the start of the sequence and one more
  // follows per frame.
  Sequence Tick() {
    for (;;) {
      ++ticks;
      co_await Frame();
    }
  }
};

class Pool : public ::testing::Test {
 protected:
  Pool() {
    pool = scene.root().AddChild("pool")->AddBehaviour<ObjectPooler>();
    // The factory reads autoDisable when a member is made, so a test must set it before the first
    // hand-out. The handlers are subscribed here once per member, and reuse must not add to them.
    pool->pooledObject = [this](Node* parent) {
      Node* n = parent->AddChild("element");
      auto* member = n->AddBehaviour<ObjectPooledScript>();
      n->AddBehaviour<Element>();
      member->autoDisable = autoDisable;
      member->autoDisableTime = 1;
      member->OnThisInitialized.Subscribe([this] { ++initialized; });
      member->OnThisDisabled.Subscribe([this] { ++disabled; });
      return member;
    };
    scene.FlushAwake();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) scene.Step();
  }
  using List = std::vector<ObjectPooledScript*>;

  Scene scene;
  ObjectPooler* pool;
  bool autoDisable = false;
  int initialized = 0, disabled = 0;
};

TEST_F(Pool, AHandOutFromAnEmptyPoolAddsExactlyOneShownMember) {
  ObjectPooledScript* a = pool->MakeObjectFromPool();
  EXPECT_EQ(pool->enabledList, List{a});
  EXPECT_TRUE(pool->disabledList.empty());
  EXPECT_EQ(a->poolMaster, pool);
  EXPECT_TRUE(a->node().activeInHierarchy());
  EXPECT_EQ(a->node().parent(), &pool->node());
  EXPECT_EQ(a->Get<Element>()->shown, 1);  // its when-shown work ran before it was handed out
  EXPECT_EQ(initialized, 1);

  ObjectPooledScript* b = pool->MakeObjectFromPool();  // every member in use: grow by one
  EXPECT_NE(a, b);
  EXPECT_EQ(pool->enabledList, (List{a, b}));
  EXPECT_TRUE(pool->disabledList.empty());
}

TEST_F(Pool, MembersAtRestComeBackInTheOrderTheyWereReturned) {
  ObjectPooledScript* a = pool->MakeObjectFromPool();
  ObjectPooledScript* b = pool->MakeObjectFromPool();
  ObjectPooledScript* c = pool->MakeObjectFromPool();
  // Returned as b then a, against the order they were made in, so the test tells first returned
  // from first created.
  b->DisableThisToPool();
  a->DisableThisToPool();
  EXPECT_EQ(pool->enabledList, List{c});
  EXPECT_EQ(pool->disabledList, (List{b, a}));
  EXPECT_FALSE(a->node().activeSelf());
  EXPECT_EQ(disabled, 2);

  EXPECT_EQ(pool->MakeObjectFromPool(), b);
  EXPECT_EQ(pool->MakeObjectFromPool(), a);
  EXPECT_EQ(pool->enabledList, (List{c, b, a}));
  EXPECT_TRUE(pool->disabledList.empty());
  EXPECT_TRUE(a->node().activeSelf());
  EXPECT_EQ(a->Get<Element>()->shown, 2);
  // Three new members and two reused ones: the event is raised at every hand-out, not just at
  // creation.
  EXPECT_EQ(initialized, 5);
  EXPECT_EQ(pool->size(), 3u);  // reused, not grown
}

TEST_F(Pool, InitializeFromPoolRunsTheHandlersWithoutBookkeeping) {
  ObjectPooledScript* a = pool->MakeObjectFromPool();
  // Called directly, this raises the event a second time but must not list the member twice.
  a->InitializeFromPool();
  EXPECT_EQ(initialized, 2);
  EXPECT_EQ(pool->enabledList, List{a});
  EXPECT_TRUE(pool->disabledList.empty());
}

TEST_F(Pool, AnAutoDisablingMemberReturnsOnTheFirstFrameItWasShownMoreThanItsTime) {
  autoDisable = true;  // autoDisableTime 1
  // The second round reuses the member of the first, so it also shows that the timer starts again
  // from 0.
  for (int round = 0; round < 2; ++round) {
    ObjectPooledScript* a = pool->MakeObjectFromPool();
    EXPECT_EQ(a->autoDisableTimer, 0) << "round " << round;
    // Sixty steps make one second, and the limit has to be exceeded, not reached, so the return
    // comes on step 61.
    Steps(60);  // shown exactly 1 s: not more than its time
    EXPECT_EQ(pool->enabledList, List{a}) << "round " << round;
    scene.Step();
    EXPECT_EQ(pool->disabledList, List{a}) << "round " << round;
    EXPECT_FALSE(a->node().activeSelf());
  }
  EXPECT_EQ(pool->size(), 1u);
}

TEST_F(Pool, AutoDisableRunsOnTheGamesScaledTime) {
  autoDisable = true;
  ObjectPooledScript* a = pool->MakeObjectFromPool();
  scene.time.timeScale = 0.5f;
  // At half speed 120 steps add up to the same one second of game time.
  Steps(120);
  EXPECT_EQ(pool->enabledList, List{a});
  scene.Step();
  EXPECT_EQ(pool->disabledList, List{a});
}

TEST_F(Pool, ReturningAMemberStopsItsSequences) {
  ObjectPooledScript* a = pool->MakeObjectFromPool();
  Element* e = a->Get<Element>();
  e->StartSequence(e->Tick());
  Steps(2);
  // One tick at the start and one for each of the two steps.
  EXPECT_EQ(e->ticks, 3);
  a->DisableThisToPool();
  // The sequence is gone from the scene, not merely paused while its node is hidden.
  EXPECT_EQ(scene.sequences.count(), 0u);
  Steps(3);
  EXPECT_EQ(e->ticks, 3);
}

TEST_F(Pool, MakeFromPoolFindsTheMembersOwnBehaviour) {
  Element* e = pool->MakeFromPool<Element>();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(pool->enabledList.front()->Get<Element>(), e);
}

TEST_F(Pool, CopiesGoUnderTheConfiguredParent) {
  Node* layer = scene.root().AddChild("layer");
  pool->pooledObjectParent = layer;
  EXPECT_EQ(pool->MakeObjectFromPool()->node().parent(), layer);
}

using PoolDeathTest = Pool;

TEST_F(PoolDeathTest, ReturningAMemberTwiceIsIgnoredAndAssertedInDebugBuilds) {
  ObjectPooledScript* a = pool->MakeObjectFromPool();
  ObjectPooledScript* b = pool->MakeObjectFromPool();
  a->DisableThisToPool();
  // In debug builds the call dies in a child process and leaves this one untouched; in release
  // builds it runs here and must change nothing. The checks below therefore hold for both.
  EXPECT_DEBUG_DEATH(a->DisableThisToPool(), "not in use");
  EXPECT_EQ(pool->disabledList, List{a});
  EXPECT_EQ(pool->enabledList, List{b});
  EXPECT_EQ(disabled, 1);
  EXPECT_EQ(pool->MakeObjectFromPool(), a);
  EXPECT_EQ(pool->MakeObjectFromPool()->poolMaster, pool);  // a new one: a was listed once
  // That is a, b and the new one; a second listing of a would have been handed out again instead.
  EXPECT_EQ(pool->size(), 3u);
}

}  // namespace
}  // namespace mino
