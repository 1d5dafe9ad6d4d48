#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Vec.h"

namespace mino {

struct Image;
struct FadeGroup;
class Node;

// The player's portrait: an idle picture and four attack poses. A new pose cross-fades in from a
// buffer picture over 0.4 s; an attack pose also slides in from the left; a temporary pose
// returns to idle after `tempAnimIdlizeTime`.
class CharPortraitAnimController : public Behaviour {
 public:
  enum class AnimState : int32_t { idle = 0, wounded = 1, attack1 = 2, attack2 = 3, attack3 = 4, attack4 = 5 };

  Image* spriteViewerOrigin = nullptr;  // the picture shown
  Image* spriteViewerBuffer = nullptr;  // the next picture, stacked over the origin
  FadeGroup* spriteViewerOriginCg = nullptr;
  FadeGroup* spriteViewerBufferCg = nullptr;
  FadeGroup* wholeSystemCg = nullptr;
  Node* dyingEffect = nullptr;
  Vec2 pos;                             // rest local position, taken at creation
  std::vector<std::string> spriteList;  // 0 idle, 1..4 the attack poses
  AnimState animStateInner = AnimState::idle;
  bool isFrontSliding = false;
  float timer = 0;        // cross-fade progress, 0..1
  float movingTimer = 0;  // slide progress, 0..1
  float slidingSpeed = 1;
  float slidingAmount = 0;  // world units the attack pose starts to the left
  float tempAnimIdlizeTime = 0;
  float tempAnimTimer = 0;

  AnimState animState() const { return animStateInner; }
  void setAnimState(AnimState value);
  // Takes one of the four attack poses at random and restarts the time to idle.
  void SetRandomAttackState();
  // Shows the dying effect and hides the portrait, or the reverse.
  void SetDyingEffect(bool isToDie);

  void Awake() override;
  void Update() override;

 private:
  void UpdateMovement(float dt);
  void UpdateCrossFade(float dt);
  void UpdateTempAnim(float dt);
};

}  // namespace mino
