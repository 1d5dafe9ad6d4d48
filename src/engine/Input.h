#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/Event.h"
#include "engine/Vec.h"

namespace mino {

// The one primary pointer. Backends (mouse, touch, the bot, tests) push events in reference
// screen pixels (1080 x 1920, origin top left, y down); each simulation step takes queued events
// up to and including one press or release, so no edge is lost when a frame is slow.
class Input {
 public:
  struct PointerEvent {
    enum class Kind { down, move, up };
    Kind kind;
    Vec2 screen;

    // "down", "move", "up": how the tapes write a kind.
    static const char* NameOf(Kind kind);
    static std::optional<Kind> KindNamed(std::string_view name);
  };

  // A full queue drops its oldest event: only a stalled game could fill it.
  void Push(PointerEvent e);
  void PushDown(Vec2 screen) { Push({PointerEvent::Kind::down, screen}); }
  void PushMove(Vec2 screen) { Push({PointerEvent::Kind::move, screen}); }
  void PushUp(Vec2 screen) { Push({PointerEvent::Kind::up, screen}); }
  bool pending() const { return count > 0; }
  // The events pushed and not yet taken by a step, oldest first.
  size_t queued() const { return count; }
  const PointerEvent& queuedAt(size_t i) const { return queue[(head + i) % queue.size()]; }
  // Raised with every event pushed, before any step takes it: what a run's tape records.
  Event<const PointerEvent&> pushed;

  Vec2 mousePosition() const { return position; }
  bool GetMouseButtonDown() const { return wentDown; }  // pressed this frame
  bool GetMouseButton() const { return held; }          // held this frame
  bool GetMouseButtonUp() const { return wentUp; }      // released this frame

  // Called by the scene at the start of each step.
  void BeginStep();

 private:
  std::array<PointerEvent, 256> queue{};  // a ring, so feeding the pointer never allocates
  size_t head = 0, count = 0;
  Vec2 position{-1, -1};
  bool wentDown = false, held = false, wentUp = false;
};

}  // namespace mino
