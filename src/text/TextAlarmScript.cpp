/*
 * Sets a pooled label's text, colour and jittered position, then moves it up and fades it until it
 * goes back to its pool. Awake has to run before InitializeTextAlarm, which uses textViewer
 * unchecked; Update advances movingTimer from 0 to 1 and derives the opacity from it.
 */
#include "text/TextAlarmScript.h"

#include <algorithm>

#include "core/ObjectPooledScript.h"
#include "core/TimeHair.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace mino {

void TextAlarmScript::Awake() {
  if (!textViewer) textViewer = &node().label();
  // Kept because SetOpacity overwrites this alpha: a shadow of 0.5 is drawn at 0.25 when the text
  // is at half opacity.
  if (shadowViewer) shadowAlpha = shadowViewer->color.a;
  pooled = node().GetBehaviour<ObjectPooledScript>();
}

void TextAlarmScript::InitializeTextAlarm(std::string_view _text, Vec2 _pos, Color _c) {
  textViewer->color = _c;
  const float a = random().Range(-jitter, jitter);
  const float b = random().Range(-jitter, jitter);
  const float centre = scene().camera.center().x;
  const float reach = Camera::halfHeight * Camera::screenSize.x / Camera::screenSize.y - edgeMargin;
  const float x = std::clamp(_pos.x + a, centre - reach, centre + reach);
  node().setPosition(Vec3(x, _pos.y + b, 0));
  textViewer->setText(_text);
  if (shadowViewer) shadowViewer->setText(_text);
  movingTimer = 0;
  SetOpacity(1);
}

void TextAlarmScript::SetOpacity(float alpha) {
  textViewer->color.a = alpha;
  if (shadowViewer) shadowViewer->color.a = shadowAlpha * alpha;
}

void TextAlarmScript::Update() {
  const float dt = time().deltaTime;
  movingTimer += dt / lifeTime;
  SetOpacity(1 - movingTimer);
  Vec3 p = node().position();
  p.y += riseSpeed * dt;
  node().setPosition(p);
  if (TimerExceeds(movingTimer, 1) && pooled) pooled->DisableThisToPool();
}

}  // namespace mino
