#include "core/ObjectPooler.h"

#include <algorithm>
#include <cassert>

#include "core/ObjectPooledScript.h"
#include "engine/Node.h"

namespace mino {

ObjectPooledScript* ObjectPooler::MakeObjectFromPool() {
  if (disabledList.empty()) {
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
  ObjectPooledScript* member = disabledList.front();
  member->node().SetActive(true);
  disabledList.erase(disabledList.begin());
  enabledList.push_back(member);
  member->OnThisInitialized.Raise();
  return member;
}

bool ObjectPooler::TakeBack(ObjectPooledScript* member) {
  auto it = std::find(enabledList.begin(), enabledList.end(), member);
  if (it == enabledList.end()) return false;
  member->OnThisDisabled.Raise();
  // The handlers may have handed out or returned other members: look the member up again.
  it = std::find(enabledList.begin(), enabledList.end(), member);
  if (it == enabledList.end()) return true;  // a handler returned it already
  disabledList.push_back(member);
  enabledList.erase(it);
  member->node().SetActive(false);
  return true;
}

}  // namespace mino
