#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Vec.h"
#include "engine/Widgets.h"

namespace mino {

class Scene;
class Behaviour;

// A scene element: name, parent, ordered children, an active flag, a local transform and a
// rectangle, with optional visual parts. A parent owns its children; every other link is a
// plain pointer. Nodes are created through Scene or AddChild and never destroyed mid-game.
class Node {
 public:
  Node(Scene* scene, std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& name() const { return nameInner; }
  Scene& scene() const { return *sceneInner; }

  // Tree. Children are drawn and hit-tested in sibling order, later ones over earlier ones.
  Node* AddChild(std::string name);
  Node* parent() const { return parentInner; }
  const std::vector<std::unique_ptr<Node>>& children() const { return childrenInner; }
  Node* Find(std::string_view childName) const;  // a direct child by name, or null
  // Moves this node under newParent (appended last). Keeps the world position when asked.
  void SetParent(Node* newParent, bool keepWorldPosition = true);
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  // Active flags. Changing them runs OnEnable/OnDisable on the behaviours whose
  // active-in-hierarchy changes, parents before children.
  void SetActive(bool value);
  bool activeSelf() const { return activeSelfInner; }
  bool activeInHierarchy() const { return activeInHierarchyInner; }

  // Transform: local values relative to the parent; world values through the parent chain,
  // kept from one request to the next until a local value on the chain changes. Many scripts
  // set the value they already hold every frame (a card resting in its holder): that keeps the
  // world values of the whole subtree.
  Vec3 localPosition() const { return localPositionInner; }
  void setLocalPosition(Vec3 p) { SetLocal(localPositionInner, p); }
  Vec2 localScale() const { return localScaleInner; }
  void setLocalScale(Vec2 s) { SetLocal(localScaleInner, s); }
  float rotation() const { return rotationInner; }  // degrees, counter-clockwise, local
  void setRotation(float degrees) { SetLocal(rotationInner, degrees); }
  Vec3 position() const { return world().position; }  // world
  void setPosition(Vec3 world);
  Vec2 lossyScale() const { return world().scale; }        // world scale
  float worldRotation() const { return world().rotation; }  // degrees

  Vec2 sizeDelta() const { return sizeInner; }  // rectangle in local units, centred on the pivot
  void setSizeDelta(Vec2 s) { sizeInner = s; }

  // Optional visual parts, created on first request and owned by the node.
  Image& image();
  Label& label();
  Button& button();
  FadeGroup& fadeGroup();
  Layout& layout();
  Image* imageIf() const { return imageInner.get(); }
  Label* labelIf() const { return labelInner.get(); }
  Button* buttonIf() const { return buttonInner.get(); }
  FadeGroup* fadeGroupIf() const { return fadeGroupInner.get(); }
  Layout* layoutIf() const { return layoutInner.get(); }

  // Places the active children as the node's Layout says, at once.
  void RebuildImmediate();

  // Behaviours attached to this node, in creation order. The scene owns them.
  template <class T, class... Args>
  T* AddBehaviour(Args&&... args);
  template <class T>
  T* GetBehaviour() const {
    for (Behaviour* b : behaviours)
      if (auto* t = dynamic_cast<T*>(b)) return t;
    return nullptr;
  }
  // The first behaviour of type T here or in any descendant, depth-first.
  template <class T>
  T* GetBehaviourInChildren() const;
  const std::vector<Behaviour*>& attached() const { return behaviours; }

 private:
  friend class Scene;
  void RefreshActiveInHierarchy(bool parentActive);
  void Attach(Behaviour* b);

  struct WorldTransform {
    Vec3 position;
    Vec2 scale;
    float rotation = 0;
  };
  const WorldTransform& world() const {
    if (worldDirty) RecomputeWorld();
    return worldInner;
  }
  void RecomputeWorld() const;
  // A node whose world transform is stale has only stale descendants, so marking stops there.
  void MarkWorldDirty() {
    if (!worldDirty) MarkSubtreeDirty();
  }
  void MarkSubtreeDirty();
  template <class T>
  void SetLocal(T& field, T value) {
    if (field == value) return;
    field = value;
    MarkWorldDirty();
  }

  Scene* sceneInner;
  std::string nameInner;
  Node* parentInner = nullptr;
  std::vector<std::unique_ptr<Node>> childrenInner;
  std::vector<Behaviour*> behaviours;
  bool activeSelfInner = true;
  bool activeInHierarchyInner = true;
  Vec3 localPositionInner;
  Vec2 localScaleInner{1, 1};
  float rotationInner = 0;
  Vec2 sizeInner{100, 100};
  mutable WorldTransform worldInner;
  mutable bool worldDirty = true;
  std::unique_ptr<Image> imageInner;
  std::unique_ptr<Label> labelInner;
  std::unique_ptr<Button> buttonInner;
  std::unique_ptr<FadeGroup> fadeGroupInner;
  std::unique_ptr<Layout> layoutInner;
};

}  // namespace mino

#include "engine/Scene.h"

namespace mino {

template <class T, class... Args>
T* Node::AddBehaviour(Args&&... args) {
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = owned.get();
  sceneInner->Adopt(this, std::move(owned));
  return raw;
}

template <class T>
T* Node::GetBehaviourInChildren() const {
  if (auto* t = GetBehaviour<T>()) return t;
  for (auto& c : childrenInner)
    if (auto* t = c->GetBehaviourInChildren<T>()) return t;
  return nullptr;
}

}  // namespace mino
