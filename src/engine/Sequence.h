#pragma once
#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

namespace mino {

class SequenceRunner;
struct SequenceTask;

// A timed sequence: a coroutine returning Sequence. Started through Behaviour::StartSequence, it
// runs at once up to its first wait, then resumes once per frame after every Update:
//   co_await Frame();          next frame
//   co_await Seconds(t);       first frame at which t seconds of scaled time have passed
//   co_await Until(pred);      first frame (from the next) at which pred() holds
//   co_await OtherSequence();  runs the other one inside this one and waits for its end
// A sequence is stopped with its owner (StopAllSequences, or its node leaving the hierarchy).
class Sequence {
 public:
  struct promise_type {
    SequenceTask* task = nullptr;
    std::coroutine_handle<promise_type> parent;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    // Frames come from a free list, so sequences started in play allocate nothing once warm.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle(h) {}
  Sequence(Sequence&& o) noexcept : handle(std::exchange(o.handle, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) { Reset(); handle = std::exchange(o.handle, {}); }
    return *this;
  }
  ~Sequence() { Reset(); }

  bool valid() const { return static_cast<bool>(handle); }
  bool done() const { return !handle || handle.done(); }

  // Awaiting a sequence from inside another runs it as a part of the caller.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(Handle caller) noexcept;
  void await_resume() noexcept {}

 private:
  friend class SequenceRunner;
  void Reset() {
    if (handle) handle.destroy();
    handle = {};
  }
  Handle handle;
};

// What a suspended sequence waits for. Kept in its task; filled by the awaiters below.
struct SequenceWait {
  enum class Kind { none, frame, seconds, until };
  Kind kind = Kind::none;
  long long sinceFrame = 0;  // frame in which the wait began
  double sinceTime = 0;      // scaled time at which the wait began
  double seconds = 0;
  bool (*check)(void*) = nullptr;  // Until: type-erased predicate living in the awaiter
  void* context = nullptr;
};

namespace detail {
// Stores the wait in the sequence's task, stamped with the frame and time at which it began.
void BeginWait(Sequence::Handle h, SequenceWait w);
}  // namespace detail

struct FrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) {
    SequenceWait w;
    w.kind = SequenceWait::Kind::frame;
    detail::BeginWait(h, w);
  }
  void await_resume() const noexcept {}
};

struct SecondsAwaiter {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) {
    SequenceWait w;
    w.kind = SequenceWait::Kind::seconds;
    w.seconds = seconds;
    detail::BeginWait(h, w);
  }
  void await_resume() const noexcept {}
};

template <class Pred>
struct UntilAwaiter {
  Pred pred;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) {
    SequenceWait w;
    w.kind = SequenceWait::Kind::until;
    w.check = [](void* p) { return static_cast<bool>((*static_cast<Pred*>(p))()); };
    w.context = &pred;
    detail::BeginWait(h, w);
  }
  void await_resume() const noexcept {}
};

inline FrameAwaiter Frame() { return {}; }
inline SecondsAwaiter Seconds(double t) { return {t}; }
template <class Pred>
UntilAwaiter<Pred> Until(Pred pred) { return {std::move(pred)}; }

}  // namespace mino
