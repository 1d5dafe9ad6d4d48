#pragma once
#include <cstddef>
#include <functional>

#include "engine/Sequence.h"

namespace mino {

class Node;
class Scene;
class Input;
class Random;
struct Time;

// Base of every manager and script. The scene calls, in creation order: Awake once (when the
// node is first active, after the builder has wired it), OnEnable whenever the node becomes
// active in hierarchy, Start before the first Update, Update once per frame while active and
// enabled, OnDisable when it stops being active. Going inactive stops the behaviour's sequences.
class Behaviour {
 public:
  virtual ~Behaviour() = default;

  Node& node() const { return *nodeInner; }
  Scene& scene() const;

  bool enabled() const { return enabledInner; }
  void setEnabled(bool value);
  bool isActiveAndEnabled() const;

  // Runs the sequence at once up to its first wait. Refused (dropped) while inactive.
  void StartSequence(Sequence sequence);
  void StopAllSequences();
  // Calls fn after `seconds` of scaled time, unless the behaviour is stopped first.
  void Invoke(std::function<void()> fn, float seconds);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}

 protected:
  const Time& time() const;
  Input& input() const;
  Random& random() const;
  Random& cosmeticRandom() const;  // for per-frame jitter that changes nothing but the look

 private:
  friend class Scene;
  friend class Node;
  Node* nodeInner = nullptr;
  bool enabledInner = true;
  bool awoken = false;
  bool started = false;
  bool enabledCalled = false;  // OnEnable ran without a matching OnDisable
  bool updating = false;       // awoken, enabled and active in hierarchy: in the scene's update list
  size_t order = 0;            // creation order in the scene
};

}  // namespace mino
