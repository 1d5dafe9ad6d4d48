/*
 * Ties a behaviour to its node's scene, which supplies the update list, the sequences, the clock
 * and the input. While the node is active, setEnabled pairs OnEnable with OnDisable through
 * enabledCalled. Delayed calls are ordinary sequences, so stopping those cancels them too.
 */
#include "engine/Behaviour.h"

#include "engine/Node.h"

namespace mino {

Scene& Behaviour::scene() const { return nodeInner->scene(); }

void Behaviour::setEnabled(bool value) {
  if (enabledInner == value) return;
  // Stored before the callbacks run, so a nested call with the same value returns at once.
  enabledInner = value;
  if (!awoken) return;  // not yet in the scene's update list; Awake puts it there
  scene().RefreshUpdating(*this);
  if (!nodeInner->activeInHierarchy()) return;
  if (value && !enabledCalled) {
    enabledCalled = true;
    OnEnable();
  } else if (!value && enabledCalled) {
    enabledCalled = false;
    OnDisable();
  }
}

bool Behaviour::isActiveAndEnabled() const { return enabledInner && nodeInner->activeInHierarchy(); }

void Behaviour::StartSequence(Sequence sequence) {
  if (!nodeInner->activeInHierarchy()) return;
  scene().sequences.Start(this, std::move(sequence));
}

void Behaviour::StopAllSequences() { scene().sequences.StopAll(this); }

namespace {
// Takes fn by value so the suspended coroutine owns it; a reference would dangle once Invoke
// returns.
Sequence InvokeAfter(std::function<void()> fn, float seconds) {
  co_await Seconds(seconds);
  fn();
}
}  // namespace

void Behaviour::Invoke(std::function<void()> fn, float seconds) {
  StartSequence(InvokeAfter(std::move(fn), seconds));
}

const Time& Behaviour::time() const { return scene().time; }
Input& Behaviour::input() const { return scene().input; }
Random& Behaviour::random() const { return scene().random; }
Random& Behaviour::cosmeticRandom() const { return scene().cosmeticRandom; }

}  // namespace mino
