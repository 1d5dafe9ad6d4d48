/*
 * Animates a portrait made of two stacked pictures. setAnimState puts the new picture in the
 * buffer and restarts the fade and slide timers; Update then advances the slide, the cross-fade
 * and the return to idle, each on its own timer.
 */
#include "fx/CharPortraitAnimController.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace mino {

void CharPortraitAnimController::Awake() {
  spriteViewerBufferCg->alpha = 0;
  pos = node().localPosition().xy();
}

void CharPortraitAnimController::setAnimState(AnimState value) {
  animStateInner = value;
  // A change in mid-fade first moves the half-shown picture to the origin, so the new fade starts
  // from it and the buffer is free.
  if (spriteViewerBufferCg->alpha > 0) spriteViewerOrigin->sprite = spriteViewerBuffer->sprite;
  timer = 0;
  movingTimer = 0;
  spriteViewerBufferCg->alpha = 0;
  // wounded has no entry in spriteList, so the buffer picture and the slide flag stay as they
  // were.
  if (value == AnimState::wounded) return;
  // idle maps to 0 and attack1..attack4 (2..5) to 1..4. An index past the list keeps the buffer's
  // picture.
  const size_t pose = value == AnimState::idle ? 0 : static_cast<size_t>(value) - 1;
  if (pose < spriteList.size()) spriteViewerBuffer->sprite = spriteList[pose];
  isFrontSliding = value != AnimState::idle;
}

void CharPortraitAnimController::SetRandomAttackState() {
  // setAnimState leaves this timer alone, so the countdown to idle has to be restarted here.
  tempAnimTimer = 0;
  // Each test draws anew, as the poses' odds (0.25, 0.375, 0.28125, 0.09375) depend on it.
  Random& r = random();
  if (r.value() < 0.25f) setAnimState(AnimState::attack1);
  else if (r.value() < 0.5f) setAnimState(AnimState::attack2);
  else if (r.value() < 0.75f) setAnimState(AnimState::attack3);
  else if (r.value() < 1) setAnimState(AnimState::attack4);
}

void CharPortraitAnimController::SetDyingEffect(bool isToDie) {
  if (dyingEffect) dyingEffect->SetActive(isToDie);
  wholeSystemCg->alpha = isToDie ? 0 : 1;
}

void CharPortraitAnimController::Update() {
  const float dt = time().deltaTime;
  UpdateMovement(dt);
  UpdateCrossFade(dt);
  UpdateTempAnim(dt);
}

void CharPortraitAnimController::UpdateMovement(float dt) {
  // Clamped: an overshoot would leave the portrait a little right of its rest.
  if (movingTimer < 1) movingTimer = std::min(1.f, movingTimer + slidingSpeed * dt);
  // x and y are rewritten from pos every frame, so moving the node from elsewhere does not last; z
  // is kept.
  Vec3 p = node().localPosition();
  if (isFrontSliding) {
    // With slidingAmount 2, a movingTimer of 0.25 puts the portrait 1.5 world units left of rest,
    // and 1 puts it exactly there.
    p.x = pos.x + (movingTimer * slidingAmount - slidingAmount) * Camera::pixelsPerUnit;
  } else {
    p.x = pos.x;
  }
  p.y = pos.y;
  node().setLocalPosition(p);
}

void CharPortraitAnimController::UpdateCrossFade(float dt) {
  if (timer >= 1 || spriteViewerBufferCg->alpha >= 1) return;
  timer += 2.5f * dt;
  spriteViewerOriginCg->alpha = 1 - timer;
  spriteViewerBufferCg->alpha = timer;
  if (timer >= 1) {
    spriteViewerOrigin->sprite = spriteViewerBuffer->sprite;
    spriteViewerOriginCg->alpha = 1;
    spriteViewerBufferCg->alpha = 0;
  }
}

void CharPortraitAnimController::UpdateTempAnim(float dt) {
  // Once the time is reached this returns early, so idle is set once per countdown.
  if (tempAnimTimer >= tempAnimIdlizeTime) return;
  tempAnimTimer += dt;
  if (tempAnimTimer >= tempAnimIdlizeTime) setAnimState(AnimState::idle);
}

}  // namespace mino
