#include "engine/Scene.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "engine/Renderer.h"

namespace mino {

Scene::Scene(uint64_t seed) : random(seed), cosmeticRandom(~seed), rootInner(std::make_unique<Node>(this, "root")) {}

Scene::~Scene() {
  // Sequences refer to behaviours, behaviours to nodes: end them in that order.
  sequences.Clear();
  rootInner.reset();
  behaviours.clear();
}

void Scene::Adopt(Node* node, std::unique_ptr<Behaviour> behaviour) {
  behaviour->nodeInner = node;
  behaviour->order = nextOrder++;
  node->Attach(behaviour.get());
  pendingAwake.push_back(behaviour.get());
  behaviours.push_back(std::move(behaviour));
}

void Scene::FlushAwake() {
  // By index: an Awake may create behaviours, which join the end of the list.
  for (size_t i = 0; i < pendingAwake.size(); ++i) {
    Behaviour* b = pendingAwake[i];
    if (b->awoken || !b->nodeInner->activeInHierarchy()) continue;
    b->awoken = true;
    RefreshUpdating(*b);
    b->Awake();
    if (b->enabledInner && b->nodeInner->activeInHierarchy() && !b->enabledCalled) {
      b->enabledCalled = true;
      b->OnEnable();
    }
  }
  // The ones left asleep are on inactive nodes: their Awake runs when the node becomes active.
  pendingAwake.clear();
}

void Scene::RefreshUpdating(Behaviour& b) {
  const bool now = b.awoken && b.enabledInner && b.nodeInner->activeInHierarchy();
  if (now == b.updating) return;
  b.updating = now;
  const auto at = updating.begin() + static_cast<std::ptrdiff_t>(UpdatingPlace(b.order));
  if (now) updating.insert(at, &b);
  else updating.erase(at);
  ++updatingChanges;
}

size_t Scene::UpdatingPlace(size_t order) const {
  const auto at = std::lower_bound(updating.begin(), updating.end(), order,
                                   [](const Behaviour* b, size_t o) { return b->order < o; });
  return static_cast<size_t>(at - updating.begin());
}

void Scene::NodeActivityChanged(Node& node, bool nowActive) {
  // By index: OnEnable of one behaviour may attach another to the same node.
  for (size_t i = 0; i < node.behaviours.size(); ++i) {
    Behaviour* b = node.behaviours[i];
    RefreshUpdating(*b);
    if (nowActive) {
      if (!b->awoken) {
        b->awoken = true;
        RefreshUpdating(*b);
        b->Awake();
      }
      if (b->enabledInner && !b->enabledCalled && node.activeInHierarchy()) {
        b->enabledCalled = true;
        b->OnEnable();
      }
    } else {
      sequences.StopAll(b);
      if (b->enabledCalled) {
        b->enabledCalled = false;
        b->OnDisable();
      }
    }
  }
}

namespace {
constexpr float kMaxWholeSpeed = 16;

// A whole time scale of 2 or more (the game speeds 2x and 4x): how many steps a frame takes.
int WholeSpeed(float timeScale) {
  if (timeScale < 2 || timeScale > kMaxWholeSpeed || timeScale != std::floor(timeScale)) return 1;
  return static_cast<int>(timeScale);
}
}  // namespace

void Scene::Step() {
  // At a whole speed the world takes that many ordinary steps in one frame instead of one long
  // one. A long step would bunch what happens within it (two flights landing in the same step
  // land in creation order, not in the order of their arrival), so a seed would play differently
  // at another speed; ordinary steps play it exactly as at 1x, only sooner.
  const int steps = WholeSpeed(time.timeScale);
  for (int i = 0; i < steps; ++i) {
    stepsLeftInFrameInner = steps - 1 - i;
    StepOneOf(steps);
  }
  stepsLeftInFrameInner = 0;
}

void Scene::StepOnce() { StepOneOf(WholeSpeed(time.timeScale)); }

void Scene::StepOneOf(int steps) {
  time.unscaledDeltaTime = Time::fixedStep / static_cast<float>(steps);
  time.deltaTime = steps > 1 ? Time::fixedStep : Time::fixedStep * time.timeScale;
  time.unscaledTime += time.unscaledDeltaTime;
  time.time += time.deltaTime;
  ++time.frameCount;
  input.BeginStep();
  FlushAwake();
  DispatchButtons();
  UpdateBehaviours();
  sequences.ResumeAll();
  tweens.Update(time.deltaTime);
}

void Scene::UpdateBehaviours() {
  const size_t n = nextOrder;  // behaviours created during the walk start next frame
  size_t i = 0;
  while (i < updating.size() && updating[i]->order < n) {
    Behaviour* b = updating[i];
    const size_t changes = updatingChanges;
    if (!b->started) {
      b->started = true;
      b->Start();
    }
    if (b->updating) b->Update();
    // A behaviour that woke or went to sleep moved the list: go on after this one's place.
    i = updatingChanges == changes ? i + 1 : UpdatingPlace(b->order + 1);
  }
}

namespace {
void CollectBehaviours(const Node& node, std::vector<Behaviour*>& found) {
  found.insert(found.end(), node.attached().begin(), node.attached().end());
  for (const auto& child : node.children()) CollectBehaviours(*child, found);
}
}  // namespace

void Scene::UpdateAsNew(Node& node) {
  assert(!node.activeInHierarchy() && "only a hidden element is moved in the update order");
  std::vector<Behaviour*> moved;
  CollectBehaviours(node, moved);
  std::sort(moved.begin(), moved.end(), [](const Behaviour* a, const Behaviour* b) { return a->order < b->order; });
  for (Behaviour* b : moved) b->order = nextOrder++;
}

void Scene::Draw(Renderer& renderer) const { DrawTree(*rootInner, camera, renderer); }

namespace {
// A press reaches a node only if no fade group above it turns input off.
bool TakesInput(const Node& n, bool& interactable) {
  interactable = true;
  for (const Node* p = &n; p; p = p->parent()) {
    if (const FadeGroup* g = p->fadeGroupIf()) {
      if (!g->blocksRaycasts) return false;
      if (!g->interactable) interactable = false;
    }
  }
  return true;
}

bool Contains(const Node& n, Vec2 world) {
  const Vec2 p = n.position().xy();
  const Vec2 s = n.lossyScale();
  const float hw = n.sizeDelta().x * s.x / 2, hh = n.sizeDelta().y * s.y / 2;
  return world.x > p.x - hw && world.x < p.x + hw && world.y > p.y - hh && world.y < p.y + hh;
}

Node* Topmost(Node& n, Vec2 world) {
  if (!n.activeInHierarchy()) return nullptr;
  const auto& kids = n.children();
  for (size_t i = kids.size(); i-- > 0;)
    if (Node* hit = Topmost(*kids[i], world)) return hit;
  const bool target = n.buttonIf() || (n.imageIf() && n.imageIf()->enabled && n.imageIf()->raycastTarget);
  if (target && Contains(n, world)) {
    bool interactable;
    if (TakesInput(n, interactable)) return &n;
  }
  return nullptr;
}
}  // namespace

Node* Scene::TopmostTarget(Vec2 world) const { return Topmost(*rootInner, world); }

void Scene::DispatchButtons() {
  if (!input.GetMouseButtonDown() && !input.GetMouseButtonUp()) return;
  const Vec2 world = camera.ScreenToWorld(input.mousePosition());
  Node* hit = TopmostTarget(world);
  if (input.GetMouseButtonDown()) {
    pressedButton = hit && hit->buttonIf() ? hit : nullptr;
    return;
  }
  Node* pressed = pressedButton;
  pressedButton = nullptr;
  if (!pressed || hit != pressed) return;
  bool interactable;
  TakesInput(*pressed, interactable);
  Button& b = pressed->button();
  if (!interactable) return;
  if (b.interactable) b.onClick.Raise();
  else OnRefusedPress.Raise(b);
}

}  // namespace mino
