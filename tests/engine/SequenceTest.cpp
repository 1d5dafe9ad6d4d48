/*
 * Records the order in which a scene wakes, starts, updates and disables its behaviours, and when
 * their coroutine sequences resume. Behaviours and sequences append tags to a log owned by the
 * test, which is compared after chosen calls to Step. Waking is a separate pass ahead of the
 * update walk; FlushAwake runs it without a frame, so that a sequence can be started before the
 * first Step. Sequences belong to the behaviour that started them and stop when its node is
 * hidden.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Node.h"

namespace mino {
namespace {

// The log pointer must be set before the scene wakes the behaviour, since each hook writes through
// it unchecked.
struct Recorder : Behaviour {
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void Awake() override { log->push_back(tag + ".Awake"); }
  void OnEnable() override { log->push_back(tag + ".OnEnable"); }
  void Start() override { log->push_back(tag + ".Start"); }
  void Update() override { log->push_back(tag + ".Update"); }
  void OnDisable() override { log->push_back(tag + ".OnDisable"); }
};

// Filling in the log after AddBehaviour works because Awake does not run inside that call: it
// waits for the next Step, FlushAwake or activation.
Recorder* AddRecorder(Node* n, std::vector<std::string>& log, std::string tag) {
  auto* r = n->AddBehaviour<Recorder>();
  r->log = &log;
  r->tag = std::move(tag);
  return r;
}

// Both behaviours are awake and enabled before either starts, so a Start may rely on what
// another's Awake prepared. Start itself comes right before the behaviour's own first Update, not
// in a pass of its own: a has updated before b starts.
TEST(Behaviour, LifecycleRunsInCreationOrder) {
  Scene scene;
  std::vector<std::string> log;
  AddRecorder(scene.root().AddChild("a"), log, "a");
  AddRecorder(scene.root().AddChild("b"), log, "b");
  scene.Step();
  scene.Step();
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
  parent->SetActive(true);
  // No Step lies between showing the parent and this check: waking happens inside SetActive, and
  // so does the OnDisable below.
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(log.back(), "c.OnDisable");
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
}

// Runs a change of the scene from its Update, once, on the frame it is asked to.
struct Actor : Behaviour {
  std::vector<std::string>* log = nullptr;
  std::string tag;
  std::function<void()> act;
  void Start() override { log->push_back(tag + ".Start"); }
  void Update() override {
    log->push_back(tag + ".Update");
    // The exchange empties act before the call, so the change runs once, and the function being
    // run lives in a temporary that nothing done to act meanwhile can destroy.
    if (act) std::exchange(act, nullptr)();
  }
};

// The frame walks only the behaviours that are awake, enabled and shown; one that changes
// another's state mid-walk must see the same frame as a walk over every behaviour would.
TEST(Behaviour, ChangesDuringTheUpdateWalkTakeEffectInCreationOrder) {
  struct Case {
    const char* what;
    // Given the three actors a, b, c (created in that order) and c's node, sets a's act.
    std::function<void(Actor& a, Actor& b, Actor& c, Node& cNode)> arrange;
    std::vector<std::string> frame2;  // the log of the second frame, when a acts
    std::vector<std::string> frame3;
  };
  // Each act runs inside a's Update, after a has logged itself, so a.Update is in the second frame
  // even where a switches itself off. The third frame shows the state that remains.
  const Case cases[] = {
      {"an earlier behaviour disables a later one: it misses this frame",
       [](Actor& a, Actor& b, Actor&, Node&) { a.act = [&b] { b.setEnabled(false); }; },
       {"a.Update", "c.Update"},
       {"a.Update", "c.Update"}},
      {"a later behaviour re-enables an earlier one: it waits for the next frame",
       [](Actor& a, Actor& b, Actor&, Node&) {
         // b gets its own act here and runs it later in the same walk, when a's place has already
         // passed. That a updates once in the third frame shows the re-enabling was not lost.
         a.act = [&a, &b] {
           a.setEnabled(false);
           b.act = [&a] { a.setEnabled(true); };
         };
       },
       {"a.Update", "b.Update", "c.Update"},
       {"a.Update", "b.Update", "c.Update"}},
      {"an earlier behaviour shows a later one's node: it updates this frame",
       [](Actor& a, Actor&, Actor&, Node& cNode) {
         // Hidden between the frames, c is shown again while the walk is still at a. Its turn is
         // yet to come, so it updates, and without a second Start because it started in the first
         // frame.
         cNode.SetActive(false);
         a.act = [&cNode] { cNode.SetActive(true); };
       },
       {"a.Update", "b.Update", "c.Update"},
       {"a.Update", "b.Update", "c.Update"}},
      {"a behaviour hides its own node: the walk goes on with the next one",
       [](Actor& a, Actor& b, Actor&, Node&) { a.act = [&a] { a.node().SetActive(false); }; },
       {"a.Update", "b.Update", "c.Update"},
       {"b.Update", "c.Update"}},
      {"a behaviour disables itself and the next one: the walk skips both",
       [](Actor& a, Actor& b, Actor&, Node&) {
         a.act = [&a, &b] {
           a.setEnabled(false);
           b.setEnabled(false);
         };
       },
       {"a.Update", "c.Update"},
       {"c.Update"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    std::vector<std::string> log;
    Actor* actors[3];
    const char* tags[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
      actors[i] = scene.root().AddChild(tags[i])->AddBehaviour<Actor>();
      actors[i]->log = &log;
      actors[i]->tag = tags[i];
    }
    // The first frame uses up the three Starts, so the logs compared below hold the updates alone.
    scene.Step();
    log.clear();
    c.arrange(*actors[0], *actors[1], *actors[2], actors[2]->node());
    scene.Step();
    EXPECT_EQ(log, c.frame2);
    log.clear();
    scene.Step();
    EXPECT_EQ(log, c.frame3);
  }
}

TEST(Behaviour, OneAddedOrShownForTheFirstTimeMidWalkStartsWhenItsTurnComes) {
  Scene scene;
  std::vector<std::string> log;
  Node* hidden = scene.root().AddChild("hidden");
  Actor* a = scene.root().AddChild("a")->AddBehaviour<Actor>();
  a->log = &log;
  a->tag = "a";
  hidden->SetActive(false);
  // The order follows the creation of behaviours, not of nodes: hidden is the older node, yet late
  // comes after a.
  Actor* late = hidden->AddBehaviour<Actor>();  // created after a, never awake yet
  late->log = &log;
  late->tag = "late";
  scene.Step();
  log.clear();
  a->act = [&] {
    hidden->SetActive(true);  // wakes late, whose turn is after a's
    // Unlike late, which SetActive wakes on the spot, born has not been woken when the walk goes
    // on. It waits for the next Step and starts there.
    Actor* born = scene.root().AddChild("born")->AddBehaviour<Actor>();
    born->log = &log;
    born->tag = "born";
  };
  scene.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "late.Start", "late.Update"}));
  log.clear();
  scene.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "late.Update", "born.Start", "born.Update"}));
}

TEST(Behaviour, OneDisabledBeforeItWakesAwakesButWaitsForItsEnableToUpdate) {
  Scene scene;
  std::vector<std::string> log;
  Recorder* r = AddRecorder(scene.root().AddChild("r"), log, "r");
  // Disabling holds back OnEnable, Start and Update but not Awake, which depends on the node being
  // active.
  r->setEnabled(false);  // wired off by its builder, before the scene has woken it
  scene.Step();
  EXPECT_EQ(log, std::vector<std::string>{"r.Awake"});
  r->setEnabled(true);
  scene.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

// Has no hooks, so a test can own sequences without extra log entries.
struct Runner : Behaviour {};

// The parameters are references kept in the coroutine's own frame, so the log and the clock must
// outlive the sequence.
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
  r->StartSequence(Steps(log, scene.time));
  EXPECT_EQ(log, std::vector<std::string>{"first@1"});
  // The sequence resumes in frame 2 and then waits 0.05 s, which is three frames, so it ends in
  // frame 5. The sixth and seventh frames show that nothing runs again, and the count of 0 that
  // the finished sequence was dropped.
  for (int i = 0; i < 6; ++i) scene.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"first@1", "frame@2", "seconds@5"}));
  EXPECT_EQ(scene.sequences.count(), 0u);
}

Sequence Inner(std::vector<std::string>& log) {
  log.push_back("inner.a");
  co_await Frame();
  log.push_back("inner.b");
}

Sequence Outer(std::vector<std::string>& log, bool& go) {
  log.push_back("outer.a");
  co_await Inner(log);
  log.push_back("outer.b");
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
  // One Step logs both entries: when the inner sequence ends, the outer one carries on in the same
  // frame up to its next wait.
  EXPECT_EQ(log, (std::vector<std::string>{"outer.a", "inner.a", "inner.b", "outer.b"}));
  scene.Step();
  // The condition is looked at again in this frame and is still false, so the log keeps its four
  // entries.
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
  // One tick came from StartSequence, which runs up to the first wait, and one from the frame.
  EXPECT_EQ(ticks, 2);
  n->SetActive(false);
  scene.Step();
  EXPECT_EQ(ticks, 2);
  n->SetActive(true);
  r->StartSequence(Forever(ticks));
  r->StopAllSequences();
  scene.Step();
  // The third tick is the restarted sequence's immediate first step; it was stopped before a frame
  // could resume it.
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(scene.sequences.count(), 0u);
}

struct SelfStopper : Behaviour {
  int after = 0;
  Sequence Run() {
    co_await Frame();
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
  for (int i = 0; i < 4; ++i) scene.Step();
  // C++ allows a coroutine to be destroyed only while it is suspended, so a stop asked for from
  // inside has to wait for the second co_await. The first increment is therefore reached and the
  // second is not.
  EXPECT_EQ(s->after, 1);
  EXPECT_EQ(scene.sequences.count(), 0u);
}

}  // namespace
}  // namespace mino
