#include "core/ObjectPooler.h"

#include <algorithm>
#include <cassert>

#include "core/ObjectPooledScript.h"
#include "engine/Node.h"

namespace mino {

ObjectPooledScript* ObjectPooler::MakeObjectFromPool() {
  if (!disabledList.empty()) {
    ObjectPooledScript* member = disabledList.front();
    disabledList.erase(disabledList.begin());
    return HandOut(member);
  }
  if (!renewedList.empty()) {
    ObjectPooledScript* member = renewedList.front();
    renewedList.erase(renewedList.begin());
    // Where a new copy would stand.
    scene().UpdateAsNew(member->node());
    member->node().SetAsLastSibling();
    return HandOut(member);
  }
  assert(pooledObject && "ObjectPooler has no template: set pooledObject when wiring the scene");
  Node* parent = pooledObjectParent ? pooledObjectParent : &node();
  ObjectPooledScript* copy = pooledObject(parent);
  assert(copy && copy->node().activeSelf() && "a pool template must build a shown element");
  // The copy starts in the template's (shown) state: its Awake and OnEnable run now, so its
  // when-shown work (a fragment counting itself) has happened before it is handed out.
  scene().FlushAwake();
  enabledList.push_back(copy);
  copy->OnThisInitialized.Raise();
  copy->poolMaster = this;
  return copy;
}

ObjectPooledScript* ObjectPooler::HandOut(ObjectPooledScript* member) {
  member->node().SetActive(true);
  enabledList.push_back(member);
  member->OnThisInitialized.Raise();
  return member;
}

void ObjectPooler::RenewMembers() {
  for (ObjectPooledScript* member : enabledList) member->renewOnReturn = true;
  renewedList.insert(renewedList.end(), disabledList.begin(), disabledList.end());
  disabledList.clear();
}

void ObjectPooler::RenewEveryPool(Node& root) {
  for (Behaviour* b : root.attached())
    if (auto* pool = dynamic_cast<ObjectPooler*>(b)) pool->RenewMembers();
  for (const auto& child : root.children()) RenewEveryPool(*child);
}

bool ObjectPooler::TakeBack(ObjectPooledScript* member) {
  auto it = std::find(enabledList.begin(), enabledList.end(), member);
  if (it == enabledList.end()) return false;
  member->OnThisDisabled.Raise();
  // The handlers may have handed out or returned other members: look the member up again.
  it = std::find(enabledList.begin(), enabledList.end(), member);
  if (it == enabledList.end()) return true;  // a handler returned it already
  (member->renewOnReturn ? renewedList : disabledList).push_back(member);
  member->renewOnReturn = false;
  enabledList.erase(it);
  member->node().SetActive(false);
  return true;
}

}  // namespace mino
