#pragma once
#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/SequenceRunner.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/Tweens.h"

namespace mino {

struct Button;

class Behaviour;
struct GameEvent;  // core/GameEvent.h
class Node;
class Renderer;

// The world the game runs in: the element tree, its behaviours, the clock, the pointer, the
// camera, the random source and the platform services. One Step() is one fixed frame:
//   1. time advances by 1/60 s (scaled by timeScale); the pointer takes its next events
//      (a whole timeScale of 2 or more runs that many ordinary steps in the frame,
//      each 1/60 s of game time: the game then plays exactly as at 1x, only faster)
//   2. pending Awake/OnEnable calls run, in creation order
//   3. buttons hear presses and releases (topmost hit first)
//   4. Start, then Update, on every enabled behaviour active in hierarchy, in creation order
//      (behaviours created during the walk, or moved to the end by UpdateAsNew, wait for the
//      next frame)
//   5. sequences resume in the order they were started; then tweens advance
class Scene {
 public:
  explicit Scene(uint64_t seed = 1);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Node& root() { return *rootInner; }

  void Step();
  // One ordinary step at the present speed, as Step() takes them: a whole frame at 1x, a k-th of
  // one at a whole speed k. A run started in a frame's step j goes on with the rest of that
  // frame's steps, and a watch of it must take them one by one before whole frames again.
  void StepOnce();
  // The ordinary steps the frame under way has still to take after the present one (0 at 1x and
  // outside Step()).
  int stepsLeftInFrame() const { return stepsLeftInFrameInner; }
  void Draw(Renderer& renderer) const;
  // Runs Awake and OnEnable for behaviours added since the last call (nodes that are active).
  // Builders call it once their wiring is done; Step() calls it too.
  void FlushAwake();

  Time time;
  Input input;
  Camera camera;
  Random random;
  // Jitter that only looks (a shaking camera or lock, a trembling token) draws from its own
  // source: it runs once a frame, so drawing from `random` would make the game's draws depend on
  // how many frames a wait takes, and a seed would play differently at another game speed.
  Random cosmeticRandom;
  SequenceRunner sequences{time};
  Tweens tweens;
  Services services;
  // What the game's rules did, raised where each acts: the event log, the counters and the
  // whole-state checks listen here.
  Event<const GameEvent&> gameEvents;

  // Internal: used by Node and Behaviour.
  void Adopt(Node* node, std::unique_ptr<Behaviour> behaviour);
  void NodeActivityChanged(Node& node, bool nowActive);
  void RefreshUpdating(Behaviour& behaviour);
  size_t behaviourCount() const { return behaviours.size(); }
  // Moves the behaviours under `node`, which is hidden, to the end of the update order, keeping
  // their own order: shown again, they update after every behaviour there is and not before the
  // next frame, as if just created (a pool hands out a member from an earlier run so).
  void UpdateAsNew(Node& node);

  // Raised when a button that is not interactable is pressed and released.
  Event<const Button&> OnRefusedPress;

  // The element a press at `world` would reach (a button or a picture that takes hits), or null.
  Node* TopmostTarget(Vec2 world) const;

 private:
  void StepOneOf(int steps);  // one of the `steps` ordinary steps of a frame
  void DispatchButtons();
  void UpdateBehaviours();
  size_t UpdatingPlace(size_t order) const;  // where the first behaviour from `order` on sits in `updating`
  std::unique_ptr<Node> rootInner;
  std::vector<std::unique_ptr<Behaviour>> behaviours;  // owned here; `order` sets the update order
  // The behaviours that Update reaches, in creation order: most of the scene rests in pools and
  // hidden screens, and the frame walks only these.
  std::vector<Behaviour*> updating;
  size_t nextOrder = 0;        // the place in the update order a new behaviour takes
  int stepsLeftInFrameInner = 0;
  size_t updatingChanges = 0;  // counts insertions and removals, so the walk notices them
  std::vector<Behaviour*> pendingAwake;
  Node* pressedButton = nullptr;
};

}  // namespace mino
