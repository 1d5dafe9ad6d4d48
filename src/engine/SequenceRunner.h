#pragma once
#include <memory>
#include <vector>

#include "engine/Sequence.h"

namespace mino {

class Behaviour;
struct Time;

// One running sequence: its root coroutine, the innermost part now suspended, and its wait.
struct SequenceTask {
  Sequence root;
  Sequence::Handle leaf;
  SequenceWait wait;
  Behaviour* owner = nullptr;
  SequenceRunner* runner = nullptr;
  bool running = false;
  bool stopped = false;
};

// Resumes sequences once per frame in the order they were started. Stopping a sequence that is
// running right now (a sequence whose owner returns itself to its pool) is deferred until it
// next suspends, because a running coroutine frame must not be destroyed.
class SequenceRunner {
 public:
  explicit SequenceRunner(const Time& time) : time(time) {}
  ~SequenceRunner();

  void Start(Behaviour* owner, Sequence sequence);
  void StopAll(const Behaviour* owner);
  void ResumeAll();
  void Clear();  // ends every sequence; only for the scene's own end
  size_t count() const;

  const Time& time;

 private:
  void Run(SequenceTask& task);
  void Collect();
  std::vector<std::unique_ptr<SequenceTask>> tasks;
  std::vector<std::unique_ptr<SequenceTask>> spare;  // reused so starting allocates nothing
  int walking = 0;
};

}  // namespace mino
