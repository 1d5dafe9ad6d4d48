/*
 * Checks the two ways in which behaviours get to run: lifecycle callbacks and coroutine sequences.
 * Recorder writes each callback to a shared log, so the tests can compare whole call orders. The
 * sequence tests start a coroutine on a behaviour, step the scene and look at what ran in which
 * frame. They also cover how a sequence ends: by finishing, by an explicit stop, or because its
 * node is hidden.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Node.h"

namespace mino {
namespace {

struct Recorder : Behaviour {
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void Awake() override { log->push_back(tag + ".Awake"); }
  void OnEnable() override { log->push_back(tag + ".OnEnable"); }
  void Start() override { log->push_back(tag + ".Start"); }
  void Update() override { log->push_back(tag + ".Update"); }
  void OnDisable() override { log->push_back(tag + ".OnDisable"); }
};

// Fills in log and tag after the behaviour is attached. This relies on Awake being deferred to a
// later step, flush or activation, since the callbacks write through log, which is null until
// then. The log must outlive the use of the recorder.
Recorder* AddRecorder(Node* n, std::vector<std::string>& log, std::string tag) {
  auto* r = n->AddBehaviour<Recorder>();
  r->log = &log;
  r->tag = std::move(tag);
  return r;
}

TEST(Behaviour, LifecycleRunsInCreationOrder) {
  Scene scene;
  std::vector<std::string> log;
  AddRecorder(scene.root().AddChild("a"), log, "a");
  AddRecorder(scene.root().AddChild("b"), log, "b");
  scene.Step();
  scene.Step();
  // Both nodes wake and enable before either one starts. Start then comes right before the first
  // Update of the same behaviour, and the second step adds just the two updates.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                                           "a.Update", "b.Start", "b.Update", "a.Update", "b.Update"}));
}

TEST(Behaviour, InactiveNodesNeitherUpdateNorAwakeUntilShown) {
  Scene scene;
  std::vector<std::string> log;
  Node* parent = scene.root().AddChild("parent");
  Node* child = parent->AddChild("child");
  AddRecorder(child, log, "c");
  parent->SetActive(false);
  scene.Step();
  EXPECT_TRUE(log.empty());
  // Showing the parent wakes the child at once, with no step in between.
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(log.back(), "c.OnDisable");
  // Hiding the parent changes the child's effective state but not its own flag, which is why
  // showing the parent alone brings the child back.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
}

struct Runner : Behaviour {};

// The parameters are references that the coroutine keeps across its waits, so the log and the
// clock must outlive the sequence.
Sequence Steps(std::vector<std::string>& log, const Time& time) {
  log.push_back("first@" + std::to_string(time.frameCount));
  co_await Frame();
  log.push_back("frame@" + std::to_string(time.frameCount));
  co_await Seconds(0.05);  // three frames of 1/60 s
  log.push_back("seconds@" + std::to_string(time.frameCount));
}

TEST(Sequence, FirstStepRunsAtOnceThenResumesByFrameAndSeconds) {
  Scene scene;
  auto* r = scene.root().AddChild("r")->AddBehaviour<Runner>();
  scene.FlushAwake();
  std::vector<std::string> log;
  scene.Step();  // frame 1
  // The body runs up to its first wait inside this call, so frame 1 is logged without another
  // step. The next step resumes it in frame 2, and 0.05 s is three frames of 1/60 s, which gives
  // frame 5.
  r->StartSequence(Steps(log, scene.time));
  EXPECT_EQ(log, std::vector<std::string>{"first@1"});
  for (int i = 0; i < 6; ++i) scene.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"first@1", "frame@2", "seconds@5"}));
  // A finished sequence must also leave the scene's list, not just stop logging.
  EXPECT_EQ(scene.sequences.count(), 0u);
}

Sequence Inner(std::vector<std::string>& log) {
  log.push_back("inner.a");
  co_await Frame();
  log.push_back("inner.b");
}

Sequence Outer(std::vector<std::string>& log, bool& go) {
  log.push_back("outer.a");
  // Control returns to the caller in the same step in which Inner ends. One step therefore logs
  // both inner.b and outer.b.
  co_await Inner(log);
  log.push_back("outer.b");
  // The condition reads go by reference, so the test can release the wait from outside.
  co_await Until([&] { return go; });
  log.push_back("outer.c");
}

TEST(Sequence, AwaitedSequencesRunInsideTheCallerAndUntilWaitsForItsCondition) {
  Scene scene;
  auto* r = scene.root().AddChild("r")->AddBehaviour<Runner>();
  scene.FlushAwake();
  std::vector<std::string> log;
  bool go = false;
  r->StartSequence(Outer(log, go));
  EXPECT_EQ(log, (std::vector<std::string>{"outer.a", "inner.a"}));
  scene.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"outer.a", "inner.a", "inner.b", "outer.b"}));
  scene.Step();
  // The size stays at four because go is still false: a step alone does not end the wait.
  EXPECT_EQ(log.size(), 4u);
  go = true;
  scene.Step();
  EXPECT_EQ(log.back(), "outer.c");
}

Sequence Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await Frame();
  }
}

TEST(Sequence, StopsWithItsOwnerAndWhenTheNodeIsHidden) {
  Scene scene;
  Node* n = scene.root().AddChild("r");
  auto* r = n->AddBehaviour<Runner>();
  scene.FlushAwake();
  int ticks = 0;
  r->StartSequence(Forever(ticks));
  scene.Step();
  // One tick comes from the start itself and one from the step.
  EXPECT_EQ(ticks, 2);
  n->SetActive(false);
  scene.Step();
  EXPECT_EQ(ticks, 2);
  // Showing the node again does not revive the old sequence. The new one adds its immediate tick,
  // making 3, and is stopped before the step could add a fourth.
  n->SetActive(true);
  r->StartSequence(Forever(ticks));
  r->StopAllSequences();
  scene.Step();
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(scene.sequences.count(), 0u);
}

struct SelfStopper : Behaviour {
  int after = 0;
  Sequence Run() {
    co_await Frame();
    // Hiding the node stops its sequences while this one is still executing. A coroutine may be
    // destroyed only while suspended, so the stop has to wait for the next co_await.
    node().SetActive(false);  // like a pooled effect returning itself mid-sequence
    ++after;                  // the rest of this step still runs; no later step does
    co_await Frame();
    ++after;
  }
};

TEST(Sequence, ASequenceMayHideItsOwnNode) {
  Scene scene;
  auto* s = scene.root().AddChild("s")->AddBehaviour<SelfStopper>();
  scene.FlushAwake();
  s->StartSequence(s->Run());
  // The first step hides the node and counts once; the other three show that nothing resumes
  // afterwards.
  for (int i = 0; i < 4; ++i) scene.Step();
  EXPECT_EQ(s->after, 1);
  EXPECT_EQ(scene.sequences.count(), 0u);
}

}  // namespace
}  // namespace mino
