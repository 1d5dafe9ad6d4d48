/*
 * Maintains the scene tree, in which each parent owns its children. World transforms are derived
 * from local ones on demand: a change marks the subtree dirty, and a later read recomputes through
 * the parents. Activity works the other way, flowing down the tree at once and telling the scene
 * about each node that changes. Layouts place children by writing their local positions when a
 * rebuild is requested.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/Behaviour.h"

namespace mino {

namespace {
Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * std::numbers::pi_v<float> / 180.f;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Node::Node(Scene* scene, std::string name) : sceneInner(scene), nameInner(std::move(name)) {}
Node::~Node() = default;

Node* Node::AddChild(std::string name) {
  auto child = std::make_unique<Node>(sceneInner, std::move(name));
  child->parentInner = this;
  // Copied without notifying the scene, since a new node has no behaviours yet. The returned
  // pointer survives later additions, because the vector moves only the owning pointers.
  child->activeInHierarchyInner = activeInHierarchyInner;
  childrenInner.push_back(std::move(child));
  return childrenInner.back().get();
}

Node* Node::Find(std::string_view childName) const {
  for (auto& c : childrenInner)
    if (c->nameInner == childName) return c.get();
  return nullptr;
}

void Node::SetParent(Node* newParent, bool keepWorldPosition) {
  assert(newParent && "a node must keep a parent; the root is the scene's own");
  if (!parentInner || newParent == parentInner) {
    // Reparenting to the current parent still moves the node to the end of its siblings.
    if (newParent == parentInner) SetAsLastSibling();
    return;
  }
  for (Node* p = newParent; p; p = p->parentInner)
    if (p == this) return;  // would make a cycle
  // The world values must be read before the move, while they still follow from the old parent.
  const Vec3 worldPos = position();
  const Vec2 worldScale = lossyScale();
  const float worldRot = worldRotation();
  auto& siblings = parentInner->childrenInner;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
  // Ownership is held here between the two lists; erasing the entry without moving it out first
  // would destroy this node.
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parentInner = newParent;
  newParent->childrenInner.push_back(std::move(self));
  MarkWorldDirty();
  if (keepWorldPosition) {
    const Vec2 ps = newParent->lossyScale();
    // Divides out the new parent's scale: a world scale of 3 under a parent scaled by 2 becomes
    // 1.5 locally. A zero parent scale cannot be divided out, so that axis falls back to 1.
    setLocalScale({ps.x != 0 ? worldScale.x / ps.x : 1, ps.y != 0 ? worldScale.y / ps.y : 1});
    setRotation(worldRot - newParent->worldRotation());
    setPosition(worldPos);
  }
  // Comes last, so callbacks triggered by the change see the node in its new place.
  RefreshActiveInHierarchy(newParent->activeInHierarchyInner);
}

int Node::siblingIndex() const {
  if (!parentInner) return 0;
  auto& s = parentInner->childrenInner;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parentInner) return;
  auto& s = parentInner->childrenInner;
  const int from = siblingIndex();
  // The upper bound is the last slot, which is still a valid insertion point after the node is
  // taken out. SetAsLastSibling relies on this clamp with its huge index.
  index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  std::unique_ptr<Node> self = std::move(s[from]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + index, std::move(self));
}

void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

void Node::SetActive(bool value) {
  if (activeSelfInner == value) return;
  activeSelfInner = value;
  RefreshActiveInHierarchy(parentInner ? parentInner->activeInHierarchyInner : true);
}

void Node::RefreshActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelfInner;
  // An unchanged node ends the descent, since its children depend only on this result and their
  // own switch.
  if (now == activeInHierarchyInner) return;
  // Set before the scene is told, so callbacks read the new state. The loop rereads the member
  // instead of `now`, as a callback may have toggled this node again.
  activeInHierarchyInner = now;
  sceneInner->NodeActivityChanged(*this, now);
  // By index: an OnEnable may add children.
  for (size_t i = 0; i < childrenInner.size(); ++i)
    childrenInner[i]->RefreshActiveInHierarchy(activeInHierarchyInner);
}

void Node::RecomputeWorld() const {
  if (!parentInner) {
    worldInner = {localPositionInner, localScaleInner, rotationInner};
  } else {
    const WorldTransform& p = parentInner->world();
    const Vec3 l = localPositionInner;
    // Scale first, then rotate: local (1, 0) under a parent at (10, 0), scaled by 2 and turned 90
    // degrees, gives offset (0, 2) and world (10, 2).
    const Vec2 offset = Rotate({l.x * p.scale.x, l.y * p.scale.y}, p.rotation);
    worldInner = {{p.position.x + offset.x, p.position.y + offset.y, p.position.z + l.z},
                  {p.scale.x * localScaleInner.x, p.scale.y * localScaleInner.y},
                  p.rotation + rotationInner};
  }
  worldDirty = false;
}

void Node::MarkSubtreeDirty() {
  worldDirty = true;
  for (auto& c : childrenInner) c->MarkWorldDirty();
}

void Node::setPosition(Vec3 world) {
  if (!parentInner) {
    setLocalPosition(world);
    return;
  }
  const Vec3 pp = parentInner->position();
  const Vec2 ps = parentInner->lossyScale();
  // Undoes RecomputeWorld in reverse order, rotating back before dividing by the scale. On an axis
  // where the parent's scale is 0, the local coordinate becomes 0.
  const Vec2 d = Rotate({world.x - pp.x, world.y - pp.y}, -parentInner->worldRotation());
  setLocalPosition({ps.x != 0 ? d.x / ps.x : 0, ps.y != 0 ? d.y / ps.y : 0, world.z - pp.z});
}

// Created on first access, so merely asking gives the node an image; the four accessors below work
// alike.
Image& Node::image() {
  if (!imageInner) imageInner = std::make_unique<Image>();
  return *imageInner;
}
Label& Node::label() {
  if (!labelInner) labelInner = std::make_unique<Label>();
  return *labelInner;
}
Button& Node::button() {
  if (!buttonInner) buttonInner = std::make_unique<Button>();
  return *buttonInner;
}
FadeGroup& Node::fadeGroup() {
  if (!fadeGroupInner) fadeGroupInner = std::make_unique<FadeGroup>();
  return *fadeGroupInner;
}
Layout& Node::layout() {
  if (!layoutInner) layoutInner = std::make_unique<Layout>();
  return *layoutInner;
}

void Node::RebuildImmediate() {
  // Tests the pointer because calling layout() would create one.
  if (!layoutInner) return;
  const Layout& l = *layoutInner;
  std::vector<Node*> items;  // layouts are rebuilt on changes, not per frame
  for (auto& c : childrenInner)
    if (c->activeSelfInner) items.push_back(c.get());
  if (items.empty()) return;
  auto extent = [](Node* n) {
    return Vec2{n->sizeInner.x * n->localScaleInner.x, n->sizeInner.y * n->localScaleInner.y};
  };
  if (l.kind == Layout::Kind::grid) {
    const int cols = std::max(1, l.columns);
    // Rounds up: 7 items in 3 columns need (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(items.size()) + cols - 1) / cols;
    // A single short row is centred by the columns it fills, not by the full column count.
    const int usedCols = std::min(cols, static_cast<int>(items.size()));
    const float w = usedCols * l.cellSize.x + (usedCols - 1) * l.spacing;
    const float h = rows * l.cellSize.y + (rows - 1) * l.spacing;
    const float x0 = l.centered ? -w / 2 : -sizeInner.x / 2;
    const float y0 = l.centered ? h / 2 : sizeInner.y / 2;
    for (size_t i = 0; i < items.size(); ++i) {
      const int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
      items[i]->localPositionInner.x = x0 + c * (l.cellSize.x + l.spacing) + l.cellSize.x / 2;
      items[i]->localPositionInner.y = y0 - r * (l.cellSize.y + l.spacing) - l.cellSize.y / 2;
      // The position was written directly, so the cached world transform must be invalidated by
      // hand.
      items[i]->MarkWorldDirty();
    }
    return;
  }
  const bool horizontal = l.kind == Layout::Kind::horizontal;
  float total = l.spacing * static_cast<float>(items.size() - 1);
  for (Node* n : items) total += horizontal ? extent(n).x : extent(n).y;
  // Centred widths 100 and 50 with spacing 10 total 160, so the cursor starts at -80 and the
  // centres land at -30 and 55.
  float cursor = l.centered ? -total / 2 : -(horizontal ? sizeInner.x : sizeInner.y) / 2;
  for (Node* n : items) {
    const float e = horizontal ? extent(n).x : extent(n).y;
    if (horizontal) {
      n->localPositionInner.x = cursor + e / 2;
      n->localPositionInner.y = 0;
    } else {
      // The cursor grows downwards while y points up, hence the sign; the cross axis is reset to
      // 0.
      n->localPositionInner.y = -(cursor + e / 2);
      n->localPositionInner.x = 0;
    }
    n->MarkWorldDirty();
    cursor += e + l.spacing;
  }
}

void Node::Attach(Behaviour* b) { behaviours.push_back(b); }

}  // namespace mino
