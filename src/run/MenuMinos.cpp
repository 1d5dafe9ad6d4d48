#include "run/MenuMinos.h"

#include "engine/Node.h"
#include "fx/Rotator.h"

namespace mino {

namespace {
constexpr float kBottom = -6;
constexpr float kTop = 6;
}  // namespace

void MenuMinos::Awake() {
  rotator = node().GetBehaviour<Rotator>();
  // Placed out of sight until its first fall.
  node().setPosition({0, kBottom * 2, 0});
}

// Scheduled from Start: a sequence started before the element is enabled would be dropped.
void MenuMinos::Start() { Invoke([this] { Initialize(); }, cosmeticRandom().Range(2.0f, 5.0f)); }

void MenuMinos::Initialize() {
  node().setPosition({cosmeticRandom().Range(-3.0f, 3.0f), kTop, 0});
  fallSpeed = cosmeticRandom().Range(-1.5f, -0.5f);
  if (!rotator) return;
  rotator->speed = fallSpeed * 50;
  if (cosmeticRandom().value() > 0.5f) rotator->speed = -rotator->speed;
}

void MenuMinos::Update() {
  if (fallSpeed == 0) return;  // waiting for its first fall
  Vec3 p = node().position();
  p.y += fallSpeed * time().deltaTime;
  node().setPosition(p);
  if (p.y < kBottom) Initialize();
}

}  // namespace mino
