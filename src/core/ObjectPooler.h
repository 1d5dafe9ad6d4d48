#pragma once
#include <functional>
#include <vector>

#include "engine/Behaviour.h"

namespace mino {

class Node;
class ObjectPooledScript;

// A pool of one kind of reusable scene element. Members are handed out shown and
// taken back hidden, never destroyed; the pool grows by one whenever every member is in use.
// Lives on its own node; the scene owns it, the hub and the managers hold plain pointers.
class ObjectPooler : public Behaviour {
 public:
  // The template, in C++ form: builds one shown element under `parent` and returns the
  // ObjectPooledScript on the element's root node. Set the copy's autoDisable, autoDisableTime
  // and handlers here (they are "set on the template with the scene").
  using Factory = std::function<ObjectPooledScript*(Node* parent)>;

  Factory pooledObject;
  Node* pooledObjectParent = nullptr;  // null: copies go under the pool's own node
  std::vector<ObjectPooledScript*> enabledList;   // in use (shown), in order of handing out
  std::vector<ObjectPooledScript*> disabledList;  // at rest (hidden), oldest-returned first
  std::vector<ObjectPooledScript*> renewedList;   // at rest since before RenewMembers, oldest first

  // Hands out a shown member: the oldest-returned one at rest, else a renewed one, or a new copy
  // of the template.
  ObjectPooledScript* MakeObjectFromPool();

  // Every member there is now, at rest or in use, is handed out from its next return on as a
  // new copy would be: only when no other member is at rest, last in the update order and among
  // its siblings. A reused member keeps its place in the frame's order (a fragment handed out by
  // a manager moves in that frame, a new one from the next), so a new run renews every pool
  // (RenewEveryPool) and plays the same whatever earlier runs left in them.
  void RenewMembers();
  // Every pool in the tree under `root`.
  static void RenewEveryPool(Node& root);

  // Hands out a member and returns its own behaviour of type T (on the element's root node),
  // or null when the element has none. For pool owners: `op->MakeFromPool<TextAlarmScript>()`.
  template <class T>
  T* MakeFromPool();

  // Members at rest and in use, for checks and tests.
  size_t size() const { return enabledList.size() + disabledList.size() + renewedList.size(); }

 private:
  friend class ObjectPooledScript;
  // The return bookkeeping of ObjectPooledScript::DisableThisToPool. False when `member` is not
  // in use here (it was returned already, or never handed out): then nothing changes.
  bool TakeBack(ObjectPooledScript* member);
  ObjectPooledScript* HandOut(ObjectPooledScript* member);
};

}  // namespace mino

#include "core/ObjectPooledScript.h"

namespace mino {

template <class T>
T* ObjectPooler::MakeFromPool() {
  return MakeObjectFromPool()->template Get<T>();
}

}  // namespace mino
