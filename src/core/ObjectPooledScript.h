#pragma once
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Node.h"

namespace mino {

class ObjectPooler;

// Attached to the root node of every pooled element: knows its pool, runs its
// handlers when handed out and returned, and can return itself after a time.
class ObjectPooledScript : public Behaviour {
 public:
  ObjectPooler* poolMaster = nullptr;
  Event<> OnThisInitialized;  // each time the member is handed out (and on InitializeFromPool)
  Event<> OnThisDisabled;     // each time the member is returned
  bool autoDisable = false;
  float autoDisableTime = 0;   // seconds shown before returning by itself
  float autoDisableTimer = 0;  // seconds shown so far; reset each time it is shown
  bool renewOnReturn = false;  // in use when its pool was renewed: rests among the renewed

  // Returns the member to its pool and hides it, which also stops the sequences of every
  // behaviour on the element. Must be called only while the member is in use: a second return
  // (or a return of a member not from a pool) is ignored and asserted in debug builds.
  void DisableThisToPool();
  // Runs the OnThisInitialized handlers again, without any pool bookkeeping.
  void InitializeFromPool() { OnThisInitialized.Raise(); }

  // The element's own behaviour of type T, on the same node (a few pointers to look through).
  template <class T>
  T* Get() const {
    return node().GetBehaviour<T>();
  }

  void OnEnable() override;
  void Update() override;
};

}  // namespace mino
