#include "text/TextAlarmScript.h"

#include "core/ObjectPooledScript.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "fx/TimeHair.h"

namespace mino {

void TextAlarmScript::Awake() {
  if (!textViewer) textViewer = &node().label();
  pooled = node().GetBehaviour<ObjectPooledScript>();
}

void TextAlarmScript::InitializeTextAlarm(std::string_view _text, Vec2 _pos, Color _c) {
  textViewer->color = _c;
  const float a = random().Range(-jitter, jitter);
  const float b = random().Range(-jitter, jitter);
  node().setPosition(Vec3(_pos.x + a, _pos.y + b, 0));
  textViewer->setText(_text);
  movingTimer = 0;
}

void TextAlarmScript::Update() {
  const float dt = time().deltaTime;
  movingTimer += dt / lifeTime;
  textViewer->color.a = 1 - movingTimer;
  Vec3 p = node().position();
  p.y += riseSpeed * dt;
  node().setPosition(p);
  if (TimerExceeds(movingTimer, 1) && pooled) pooled->DisableThisToPool();
}

}  // namespace mino
