#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/TestDoubles.h"
#include "engine/Vec.h"
#include "scene/GameScene.h"

namespace mino {

class MemorySaveStore;  // engine/MemorySaveStore.h
class Node;
class TotalManager;

// The real game scene, headless, with a fixed seed, an in-memory save store and recording
// services. Tests drive it the way a player does: by pressing, dragging and releasing the
// pointer at world positions. Every pointer call pushes its event and steps one frame, so right
// after Press() the press frame has run (CheckIsClicked is true for what lies under it).
class Harness {
  // Held apart, before the services and the scene, so that this header (which most tests read)
  // does without the JSON library.
  std::unique_ptr<MemorySaveStore> heldSave;

 public:
  // How the scene starts. A returning player (the default) has confirmed every tutorial panel
  // (unless `initialSave` says otherwise) and finds the loading screen already lifted;
  // `firstFrame` is that player with the loading screen still up; a first launch starts with the
  // store as given and the loading screen up. No frame is stepped in any case.
  enum class Launch { returning, firstFrame, firstLaunch };
  // How the scene of a --screen preset starts: "tutorial" is a first launch, "loading" its first
  // frame, every other screen a returning player's.
  static Launch LaunchOf(std::string_view screen);

  explicit Harness(uint64_t seed = 1, Launch launch = Launch::returning);
  // `initialSave` is what the save store holds when the scene starts (a saved run, flags).
  Harness(uint64_t seed, MemorySaveStore initialSave, Launch launch = Launch::returning);
  ~Harness();

  GameScene& game() { return *gameInner; }
  Scene& scene() { return gameInner->scene(); }
  TotalManager& hub() { return gameInner->hub(); }

  // Makes the player a returning one: every tutorial panel confirmed in the scene's save store
  // (one write, only of what is missing), the loading screen lifted; no frame is stepped.
  void PassTheWelcome();

  void Step(int frames = 1);
  // Steps as many frames as `seconds` of unscaled time take (rounded up to whole frames).
  void Hold(float seconds);

  void Press(Vec2 world);                   // the button goes down at `world`; one frame
  void DragTo(Vec2 world, int frames = 1);  // moves there while held, in even steps, one frame each
  void Release(Vec2 world);                 // the button goes up at `world`; one frame
  void Release();                           // the button goes up where the pointer is
  void Tap(Vec2 world);                     // Press then Release at the same place

  // Steps until `cond` holds, checking before each frame. Fails the test (naming `what` and the
  // frame count) instead of hanging once `maxFrames` frames have passed; returns whether it held.
  bool RunUntil(const std::function<bool()>& cond, int maxFrames, const char* what = "the condition");

  // Where the pointer is now, in world units.
  Vec2 PointerWorld() const;
  // The world position of a scene element (its centre).
  static Vec2 WorldOf(const Node* node);

  // The services the scene was given; tests read what the game asked of them.
  MemorySaveStore& save;
  RecordingAudioOut audio;
  RecordingGameService gameService;
  RecordingApp app;

 private:
  Vec2 ScreenOf(Vec2 world) const;
  std::unique_ptr<GameScene> gameInner;  // after the services: they outlive the scene
};

}  // namespace mino
