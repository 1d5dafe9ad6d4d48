#include "core/TotalManager.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace mino {

TotalManager* TotalManager::instance = nullptr;

namespace {
// Frame times of 1/60 s add up with a rounding hair in float: nine of them leave 1e-8 of a 0.15
// shake. A remainder below this is spent, so a 0.15 shake ends exactly after 0.15 s.
constexpr float kTimeHair = 1e-6f;
}  // namespace

TotalManager::~TotalManager() {
  if (instance == this) instance = nullptr;
}

void TotalManager::Awake() {
  instance = this;
  RequireWired();
}

// A field the scene left unset is a scene built wrong, never a state of the game: the start stops
// here with one line naming it (a debug build aborts on the spot), instead of an element quietly
// doing nothing later.
void TotalManager::RequireWired() const {
#define MINO_WIRED(field) {#field, static_cast<bool>(field)}
  const std::pair<const char*, bool> wired[] = {
      MINO_WIRED(tetrisCardManager), MINO_WIRED(cursorScript), MINO_WIRED(tokenManager),
      MINO_WIRED(statusManager), MINO_WIRED(concentrateHighlighter), MINO_WIRED(stageManager),
      MINO_WIRED(skillManager), MINO_WIRED(menuManager), MINO_WIRED(runSide), MINO_WIRED(fadeInOuter),
      MINO_WIRED(charAnimController), MINO_WIRED(rewardManager), MINO_WIRED(artiManager), MINO_WIRED(artifactQuery),
      MINO_WIRED(scoringManager), MINO_WIRED(saveLoadManager), MINO_WIRED(vsCharManager),
      MINO_WIRED(shortDialogue), MINO_WIRED(endGameScoreViewer), MINO_WIRED(endGameRewardViewer),
      MINO_WIRED(basePowerManager), MINO_WIRED(tutoManager), MINO_WIRED(upperAlertManager),
      MINO_WIRED(audioManager), MINO_WIRED(sfxManager), MINO_WIRED(tokenInfoPanel), MINO_WIRED(infoPanel),
      MINO_WIRED(settingsManager), MINO_WIRED(inventoryView), MINO_WIRED(playService),
      MINO_WIRED(dailyChallenge),
      MINO_WIRED(manaFragmentOp), MINO_WIRED(tokenAttackFragmentOp), MINO_WIRED(cardAttackFragmentOp),
      MINO_WIRED(cardDisappearEffectOp), MINO_WIRED(textAlarmOp), MINO_WIRED(drawCardFragmentOp),
      MINO_WIRED(spawnTokenFragmentOp), MINO_WIRED(skillEffectOp), MINO_WIRED(healFragOp),
      MINO_WIRED(mapButtonOp), MINO_WIRED(harmfulEffectOp), MINO_WIRED(fireEffectOp),
      MINO_WIRED(iceEffectOp), MINO_WIRED(elecEffectOp), MINO_WIRED(tokenDisappearEffectOp),
      MINO_WIRED(lockBreakEffectOp), MINO_WIRED(rewardFragmentOp), MINO_WIRED(emptyManaFragmentOp),
      MINO_WIRED(artiAttackFragmentOp), MINO_WIRED(bossSpawnFragmentOp),
      MINO_WIRED(interfaceRoot), MINO_WIRED(content), MINO_WIRED(cams), MINO_WIRED(screenBlocker),
      MINO_WIRED(tutorialBlocker), MINO_WIRED(isPaused), MINO_WIRED(isHighlighting),
      MINO_WIRED(isShakeOn), MINO_WIRED(isFlashOn),
  };
#undef MINO_WIRED
  for (const auto& [name, set] : wired) {
    if (set) continue;
    const std::string line = std::string("the scene left the hub's ") + name + " unset";
#ifndef NDEBUG
    std::fprintf(stderr, "minodungeon: %s\n", line.c_str());
    std::abort();
#endif
    throw std::logic_error(line);
  }
}

void TotalManager::Update() {
  // Camera shake, on real time so that it also ends while the game's time scale is 0.
  if (camShakeOffset > 0) {
    camShakeOffset -= time().unscaledDeltaTime;
    if (camShakeOffset < kTimeHair) camShakeOffset = 0;
  }
  if (camShakeOffset < 0 || !screenShakeOn()) camShakeOffset = 0;
  Vec2 shake{};
  if (camShakeOffset > 0) {
    const float r1 = cosmeticRandom().Range(-1.f, 1.f);
    const float r2 = cosmeticRandom().Range(-1.f, 1.f);
    shake = {r1 * camShakeOffset, r2 * camShakeOffset};
  }
  // The shake moves the picture only; the camera itself, and so every touch, stays put.
  scene().camera.shake = shake;
  cams->setPosition(camPos);
}

bool TotalManager::CheckIsClicked(const Node* target) const {
  if (!input().GetMouseButtonDown()) return false;
  if (isHighlighting()) return false;
  return PointerInside(target);
}

bool TotalManager::CheckIsOverlapped(const Node* target) const {
  if (!input().GetMouseButton()) return false;
  return PointerInside(target);
}

bool TotalManager::PointerInside(const Node* target) const {
  if (!target) return false;
  // The rectangle in interface units, made world units by the interface root's horizontal
  // scale, centred on the target's world position (pivots are centred).
  const float scale = interfaceRoot->lossyScale().x;
  const Vec2 size = target->sizeDelta() * scale;
  const Vec2 pos = target->position().xy();
  const Vec2 min = pos - size / 2;
  const Vec2 max = pos + size / 2;
  const Vec2 pointer = scene().camera.ScreenToWorld(input().mousePosition());
  return CheckVector2InsidePos(pointer, min, max);
}

bool TotalManager::CheckVector2InsidePos(Vec2 point, Vec2 min, Vec2 max) const {
  if (tutorialBlocker->activeInHierarchy()) return false;
  if (isPaused()) return false;  // a panel holds the game
  return min.x < point.x && point.x < max.x && min.y < point.y && point.y < max.y;
}

}  // namespace mino
