/*
 * Resumes suspended coroutines and recycles their tasks. Start and ResumeAll both go through Run,
 * which resumes a task's leaf until it suspends or ends, and Collect then moves ended or stopped
 * tasks to the spare list. A resumed sequence may call back into Start or StopAll, so Collect
 * waits until walking is zero, and a task that is running is only marked stopped.
 */
#include "engine/SequenceRunner.h"

#include <algorithm>

#include "engine/Time.h"

namespace mino {

SequenceRunner::~SequenceRunner() { Clear(); }

void SequenceRunner::Clear() {
  for (auto& t : tasks) t->root = Sequence();
  tasks.clear();
}

void SequenceRunner::Start(Behaviour* owner, Sequence sequence) {
  if (!sequence.valid()) return;
  std::unique_ptr<SequenceTask> task;
  if (!spare.empty()) {
    task = std::move(spare.back());
    spare.pop_back();
  } else {
    task = std::make_unique<SequenceTask>();
  }
  task->root = std::move(sequence);
  task->leaf = task->root.handle;
  task->root.handle.promise().task = task.get();
  task->owner = owner;
  task->runner = this;
  task->stopped = false;
  task->wait = {};
  // Refers to the heap object, not the vector slot, so it stays valid when the first step starts
  // more sequences and the vector grows.
  SequenceTask& ref = *task;
  tasks.push_back(std::move(task));
  // Every task ever made fits in the spare list, so returning finished ones never grows it.
  if (spare.capacity() < tasks.capacity()) spare.reserve(tasks.capacity());
  Run(ref);
  if (walking == 0) Collect();
}

void SequenceRunner::Run(SequenceTask& task) {
  task.running = true;
  // Cleared before the resume, because the awaiters record the next wait while the coroutine runs.
  task.wait = {};
  task.leaf.resume();
  task.running = false;
  if (task.stopped) task.root = Sequence();  // now suspended, so safe to destroy
}

void SequenceRunner::StopAll(const Behaviour* owner) {
  for (auto& t : tasks) {
    if (t->owner != owner || t->stopped) continue;
    t->stopped = true;
    if (!t->running) t->root = Sequence();
  }
  if (walking == 0) Collect();
}

void SequenceRunner::ResumeAll() {
  ++walking;
  const size_t n = tasks.size();  // sequences started during this pass already ran their first step
  for (size_t i = 0; i < n; ++i) {
    SequenceTask& t = *tasks[i];
    if (t.stopped || t.root.done()) continue;
    const SequenceWait& w = t.wait;
    // A wait begun in frame 10 is first looked at in frame 11, so even Seconds(0) takes a frame.
    if (time.frameCount <= w.sinceFrame) continue;
    bool ready = true;
    if (w.kind == SequenceWait::Kind::seconds)
      ready = time.time - w.sinceTime >= w.seconds - 1e-6;  // steps of 1/60 must add up exactly
    else if (w.kind == SequenceWait::Kind::until)
      ready = w.check(w.context);
    if (ready) Run(t);
  }
  --walking;
  if (walking == 0) Collect();
}

void SequenceRunner::Collect() {
  for (size_t i = 0; i < tasks.size();) {
    const SequenceTask& t = *tasks[i];
    // A first step that starts or stops sequences gets here with its own task still running, and
    // that task has to stay.
    if (!t.running && (t.stopped || t.root.done())) {
      tasks[i]->root = Sequence();
      spare.push_back(std::move(tasks[i]));
      tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

size_t SequenceRunner::count() const {
  return static_cast<size_t>(std::count_if(tasks.begin(), tasks.end(),
                                           [](auto& t) { return !t->stopped && !t->root.done(); }));
}

}  // namespace mino
