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
  int updates = 0;
  void OnEnable() override { ++shown; }
  void Update() override { ++updates; }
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

// Hands out a member in its Update, as a manager launching a fragment does.
struct Launcher : Behaviour {
  ObjectPooler* pool = nullptr;
  ObjectPooledScript* handed = nullptr;
  bool fire = false;
  void Update() override {
    if (fire) handed = pool->MakeObjectFromPool();
    fire = false;
  }
};

// A member at rest when the pool was renewed, or in use then and returned since, is handed out
// as a new copy would be: only once no member returned since is at rest, on top of its
// siblings, and (handed out in an earlier behaviour's Update) first updated in the next frame,
// where a plain reused member updates in the frame it was handed out.
TEST_F(Pool, ARenewedMemberIsHandedOutAsANewCopyWouldBe) {
  auto* launcher = scene.root().AddChild("launcher")->AddBehaviour<Launcher>();
  launcher->pool = pool;
  scene.FlushAwake();
  auto handOutInAFrame = [&] {
    launcher->fire = true;
    scene.Step();
    return launcher->handed;
  };
  ObjectPooledScript* a = pool->MakeObjectFromPool();
  ObjectPooledScript* b = pool->MakeObjectFromPool();
  ObjectPooledScript* c = pool->MakeObjectFromPool();
  a->DisableThisToPool();
  EXPECT_EQ(handOutInAFrame(), a);
  EXPECT_EQ(a->Get<Element>()->updates, 1) << "a plain reused member updates in its hand-out frame";
  EXPECT_EQ(handOutInAFrame()->Get<Element>()->updates, 0) << "a new copy waits for the next frame";

  a->DisableThisToPool();
  pool->RenewMembers();  // a at rest; b, c and the new copy in use
  b->DisableThisToPool();
  EXPECT_EQ(pool->renewedList, (List{a, b}));
  EXPECT_TRUE(pool->disabledList.empty());
  const int before = a->Get<Element>()->updates;
  EXPECT_EQ(handOutInAFrame(), a);
  EXPECT_EQ(a->Get<Element>()->updates, before) << "renewed: no update in its hand-out frame";
  scene.Step();
  EXPECT_EQ(a->Get<Element>()->updates, before + 1);
  EXPECT_EQ(a->node().parent()->children().back().get(), &a->node());

  a->DisableThisToPool();  // renewed once: it rests as any member again
  EXPECT_EQ(pool->disabledList, List{a});
  EXPECT_EQ(pool->MakeObjectFromPool(), a);  // returned since the renewal: before the renewed
  EXPECT_EQ(pool->MakeObjectFromPool(), b);
  c->DisableThisToPool();
  EXPECT_EQ(pool->renewedList, List{c});
  EXPECT_EQ(pool->MakeObjectFromPool(), c);
  EXPECT_EQ(pool->size(), 4u);  // renewed, not grown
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
