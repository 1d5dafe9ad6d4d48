#include "battle/CircularFlyingScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "battle/CursorScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TokenManager.h"
#include "battle/TokenScript.h"
#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "core/SFXManager.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "text/TextAlarmScript.h"

namespace mino {

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kCyan{0, 1, 1, 1};
constexpr float kArrivalShake = 0.15f;
constexpr float kReturnAfter = 3;  // progress at which the hit look ends and the element goes back
constexpr int kLandingSfx = 5;

Vec2 Bezier(Vec2 a, Vec2 c, Vec2 b, float t) {
  const Vec2 p = a + (c - a) * t;
  const Vec2 q = c + (b - c) * t;
  return p + (q - p) * t;
}

}  // namespace

CircularFlyingScript* CircularFlyingScript::Launch(ObjectPooler* pool, Vec2 start, Vec2 end) {
  auto* frag = pool->MakeFromPool<CircularFlyingScript>();
  frag->SetFlying(start, end);
  return frag;
}

void CircularFlyingScript::Awake() {
  op = node().GetBehaviour<ObjectPooledScript>();
  // Counted from the hand-out to the landing, not by visibility: a fragment is counted once
  // per flight even if something above it were hidden and shown again.
  op->OnThisInitialized.Subscribe([this] { OnTakenFromPool(); });
  op->OnThisDisabled.Subscribe([this] { OnReturnedToPool(); });
}

void CircularFlyingScript::OnTakenFromPool() {
  inFlight = true;
  targetNoted = false;
  fragEffectTarget = nullptr;
  fragEffectAmount = 0;
  cardData = {};
  artiData = {};
  TotalManager& hub = *TotalManager::instance;
  hub.stageManager->allFragCounter += 1;
  hub.sfxManager->PlayWhoosh();
}

void CircularFlyingScript::OnReturnedToPool() {
  if (!inFlight) return;
  // Sent back before it landed: its effect is lost, but the counters it holds must not stay
  // raised, or the battle cycle would wait for it forever.
  inFlight = false;
  TotalManager::instance->stageManager->allFragCounter -= 1;
  LowerSpecialCounter();
}

void CircularFlyingScript::LowerSpecialCounter() {
  StageManager* stage = TotalManager::instance->stageManager;
  if (fragType == FragType::cardAttack) stage->cardEffectFragCounter -= 1;
  if (fragType == FragType::drawCard) stage->cardDrawFragCounter -= 1;
}

void CircularFlyingScript::SetFlying(Vec2 start, Vec2 end) {
  if (trail) trail->SetActive(false);
  if (efftects) efftects->SetActive(true);
  if (hitEffect) hitEffect->SetActive(false);
  startPos = start;
  endPos = end;
  const Vec2 d = end - start;
  const float v = random().value();
  // Compared with 1, not 0: the curve bends the same way for nearly level flights.
  if (d.x * d.y < 1)
    curvePos = v < 0.5f ? Vec2(3, 5) : Vec2(-3, -5);
  else
    curvePos = v < 0.5f ? Vec2(-3, 5) : Vec2(3, -5);
  count = 0;
  speed = random().Range(4.25f, 6.25f);
  node().setPosition(Vec3(start));
  lastPos = start;
}

// ---- the target ----------------------------------------------------------------------------

TokenScript* CircularFlyingScript::targetToken() const {
  return fragEffectTarget ? fragEffectTarget->GetBehaviour<TokenScript>() : nullptr;
}

TokenScript* CircularFlyingScript::liveTargetToken() const {
  TokenScript* token = targetToken();
  if (!token || !targetNoted) return token;
  return token->placementSerial() == targetPlacement ? token : nullptr;
}

int CircularFlyingScript::targetLastPower() const {
  if (const TokenScript* token = liveTargetToken()) return token->currentTokenDataInner.tokenPower;
  return targetPowerSeen;
}

void CircularFlyingScript::NoteTarget() {
  const TokenScript* token = targetToken();
  if (!token) return;
  if (!targetNoted) {
    targetNoted = true;
    targetPlacement = token->placementSerial();
  }
  if (token->placementSerial() == targetPlacement) targetPowerSeen = token->currentTokenDataInner.tokenPower;
}

// ---- per frame -----------------------------------------------------------------------------

void CircularFlyingScript::Update() {
  const float dt = time().deltaTime;
  if (count < 1) UpdateFlight(dt);
  // In the same frame as the last flight step: a progress that jumps past 1 lands at once.
  if (count >= 1) UpdateLanding(dt);
}

void CircularFlyingScript::UpdateFlight(float dt) {
  NoteTarget();
  if (count > 0 && trail) trail->SetActive(true);
  count += speed * dt * std::max(0.1f, count);
  const float t = std::min(count, 1.f);
  const Vec2 pos = Bezier(startPos, curvePos, endPos, t);
  node().setPosition(Vec3(pos));
  if (trail) {
    // The streak lies along the path, behind the fragment.
    const Vec2 step = pos - lastPos;
    if (step.x != 0 || step.y != 0)
      trail->setRotation(std::atan2(step.y, step.x) * 180.f / std::numbers::pi_v<float>);
  }
  lastPos = pos;
}

void CircularFlyingScript::UpdateLanding(float dt) {
  count += dt;
  if (inFlight) Land();
  if (count > kReturnAfter) op->DisableThisToPool();
}

void CircularFlyingScript::Land() {
  if (efftects) efftects->SetActive(false);
  if (hitEffect) hitEffect->SetActive(true);
  TotalManager& hub = *TotalManager::instance;
  hub.camShakeOffset = kArrivalShake;
  // Landed before the effect runs: whatever the effect does, this flight is counted down once.
  inFlight = false;
  ApplyArrivalEffect();
  hub.stageManager->allFragCounter -= 1;
  hub.sfxManager->PlaySfx(kLandingSfx);
}

void CircularFlyingScript::FloatText(const char* prefix, int number, Color color) const {
  char buf[24];
  char* p = buf;
  while (*prefix && p < buf + 4) *p++ = *prefix++;
  p = std::to_chars(p, buf + sizeof buf, number).ptr;
  TotalManager::instance->textAlarmOp->MakeFromPool<TextAlarmScript>()->InitializeTextAlarm(
      std::string_view(buf, static_cast<size_t>(p - buf)), node().position().xy(), color);
}

void CircularFlyingScript::ApplyArrivalEffect() {
  TotalManager& hub = *TotalManager::instance;
  StatusManager* status = hub.statusManager;
  const int n = fragEffectAmount;
  switch (fragType) {
    case FragType::mana:
      FloatText("+", 1, kCyan);
      status->setMp(status->mp() + 1);
      break;
    case FragType::cardAttack:
      hub.cursorScript->CardHit(*this);
      break;
    case FragType::tokenAttack:
      FloatText("-", n, kRed);
      status->TakeDamage(n, struckByToken ? GameEvent::DamageCause::token : GameEvent::DamageCause::fullField, striker);
      // Also when the hit was evaded.
      status->onTakeDamage.Raise();
      break;
    case FragType::drawCard:
      hub.tetrisCardManager->DrawCardFromFragment(fragEffectTarget);
      hub.stageManager->cardDrawFragCounter -= 1;
      break;
    case FragType::tokenSpawn:
      hub.tokenManager->SpawnTokenFromFragment(fragEffectTarget, n);
      break;
    case FragType::heal:
      status->TakeHeal(n);
      FloatText("+", n, kGreen);
      break;
    case FragType::none:
      break;
    case FragType::emptyMana:
      status->HarvestExp(status->expMax * 0.02f * static_cast<float>(n));
      break;
    case FragType::artiAttack: {
      FloatText("", n, kWhite);
      status->HarvestExp(static_cast<float>(std::min(targetLastPower(), n)));
      // A target gone meanwhile (or its element reused for another token) is left alone.
      if (TokenScript* target = liveTargetToken()) target->ChangePower(false, -n);
      break;
    }
    case FragType::bossSpawn:
      hub.tokenManager->SpawnBossTokenFromFragment(fragEffectTarget, n);
      break;
  }
}

}  // namespace mino
