/*
 * This starts a game scene on in-memory services and drives it frame by frame. Construction
 * prepares the save store first, then builds the scene, then lifts the loading screen for a
 * returning player. Pointer calls turn world positions into screen positions, push one input event
 * and step a frame, so the game has handled each event before the test goes on.
 */
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/TotalManager.h"
#include "engine/MemorySaveStore.h"
#include "engine/Node.h"
#include "engine/SaveChange.h"
#include "engine/Time.h"
#include "save/SaveLoadManager.h"
#include "services/PlayServiceManager.h"
#include "text/TutorialManager.h"

namespace mino {

Harness::Launch Harness::LaunchOf(std::string_view screen) {
  return screen == "tutorial" ? Launch::firstLaunch : screen == "loading" ? Launch::firstFrame : Launch::returning;
}

Harness::Harness(uint64_t seed, Launch launch) : Harness(seed, MemorySaveStore{}, launch) {}

Harness::Harness(uint64_t seed, MemorySaveStore initialSave, Launch launch)
    : heldSave(std::make_unique<MemorySaveStore>(std::move(initialSave))), save(*heldSave) {
  // The flags go in before the scene is built, so it starts with them. try_emplace leaves a flag
  // that initialSave already holds as it is, even when it is false.
  if (launch != Launch::firstLaunch)
    for (int i = 0; i < TutorialManager::panelCount; ++i) save.values.try_emplace(SaveLoadManager::TutoFlagKey(i), true);
  GameOptions options;
  options.seed = seed;
  Services services;
  services.audio = &audio;
  services.save = &save;
  services.gameService = &gameService;
  services.app = &app;
  gameInner = std::make_unique<GameScene>(options, services);
  if (launch == Launch::returning) PassTheWelcome();
}

void Harness::PassTheWelcome() {
  std::vector<SaveChange> flags;
  SaveStore& store = *scene().services.save;
  // Presence is what is tested, not the value, so a flag stored as false is kept.
  for (int i = 0; i < TutorialManager::panelCount; ++i)
    if (!store.HasKey(SaveLoadManager::TutoFlagKey(i))) flags.push_back({SaveLoadManager::TutoFlagKey(i), true});
  if (!flags.empty()) store.Commit(flags);
  PlayServiceManager::instance->FinishLoading();
}

Harness::~Harness() = default;

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) gameInner->Step();
}

// The small subtraction absorbs rounding in the division: a quotient of 30.00001 gives 30 frames
// rather than 31, while 30.2 still gives 31.
void Harness::Hold(float seconds) {
  Step(static_cast<int>(std::ceil(seconds / Time::fixedStep - 1e-4f)));
}

Vec2 Harness::ScreenOf(Vec2 world) const { return gameInner->scene().camera.WorldToScreen(world); }

Vec2 Harness::PointerWorld() const {
  Scene& s = gameInner->scene();
  return s.camera.ScreenToWorld(s.input.mousePosition());
}

void Harness::Press(Vec2 world) {
  scene().input.PushDown(ScreenOf(world));
  Step();
}

void Harness::DragTo(Vec2 world, int frames) {
  const Vec2 from = PointerWorld();
  frames = std::max(frames, 1);
  for (int i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    // The last step uses the target itself, so rounding in the interpolation cannot leave the
    // pointer beside it.
    scene().input.PushMove(ScreenOf(i == frames ? world : from + (world - from) * t));
    Step();
  }
}

void Harness::Release(Vec2 world) {
  scene().input.PushUp(ScreenOf(world));
  Step();
}

void Harness::Release() {
  scene().input.PushUp(scene().input.mousePosition());
  Step();
}

void Harness::Tap(Vec2 world) {
  Press(world);
  Release(world);
}

// The condition is checked once more after the last frame, so with maxFrames 0 it is checked once
// and no frame runs. The failure does not end the test; a caller that cannot go on must look at
// the result.
bool Harness::RunUntil(const std::function<bool()>& cond, int maxFrames, const char* what) {
  for (int i = 0; i < maxFrames; ++i) {
    if (cond()) return true;
    Step();
  }
  if (cond()) return true;
  ADD_FAILURE() << "RunUntil: " << what << " did not hold within " << maxFrames
                << " frames (now at frame " << scene().time.frameCount << ")";
  return false;
}

Vec2 Harness::WorldOf(const Node* node) { return node->position().xy(); }

}  // namespace mino
