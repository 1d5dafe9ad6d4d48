#include "engine/Sequence.h"

#include <array>
#include <new>
#include <vector>

#include "engine/SequenceRunner.h"
#include "engine/Time.h"

namespace mino {

namespace {
// Coroutine frames by size class of 64 bytes; larger frames go to the heap as usual.
constexpr std::size_t kClass = 64, kClasses = 64;
// Never destroyed: frames freed during static destruction still have a list to go to, and the
// parked frames stay reachable, so leak checkers do not report them.
std::array<std::vector<void*>, kClasses>& FreeFrames() {
  static auto* lists = new std::array<std::vector<void*>, kClasses>();
  return *lists;
}
std::size_t ClassOf(std::size_t size) { return (size + kClass - 1) / kClass; }
}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  auto& list = FreeFrames()[c];
  if (!list.empty()) {
    void* p = list.back();
    list.pop_back();
    return p;
  }
  return ::operator new(c * kClass);
}

void Sequence::promise_type::operator delete(void* p, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator delete(p);
  FreeFrames()[c].push_back(p);  // the list keeps its capacity, so this rarely allocates
}

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& promise = h.promise();
  if (promise.parent) {
    promise.task->leaf = promise.parent;
    return promise.parent;
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::await_suspend(Handle caller) noexcept {
  auto& child = handle.promise();
  child.task = caller.promise().task;
  child.parent = caller;
  child.task->leaf = handle;
  return handle;
}

namespace detail {
void BeginWait(Sequence::Handle h, SequenceWait w) {
  SequenceTask* task = h.promise().task;
  w.sinceFrame = task->runner->time.frameCount;
  w.sinceTime = task->runner->time.time;
  task->wait = w;
}
}  // namespace detail

}  // namespace mino
