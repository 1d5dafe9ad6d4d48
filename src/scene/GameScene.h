#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/AssetFolder.h"
#include "scene/BattleInvariants.h"
#include "engine/Scene.h"
#include "scene/MenuScreenBuilder.h"
#include "scene/PlayServiceBuilder.h"
#include "scene/RecordsScreenBuilder.h"

namespace mino {

class TotalManager;
class VolumeMixer;
struct Content;

// How the program was started, as far as the game needs to know.
struct GameOptions {
  uint64_t seed = 1;
  std::filesystem::path contentDir = AssetFolder::Find() / "content";
  std::filesystem::path styleFile = AssetFolder::Find() / "style.json";
  bool debug = false;
  std::string date;  // "YYYY-MM-DD" for the day's challenge; empty: the local date
};

// The game's scene: builds the element tree, lays out every screen, wires the hub and its
// references and loads the content and the style. Throws ContentError (one line: file, row, field)
// when a content file or the style file is broken. Shared by the program, the test harness, the
// bot and the benchmarks.
//
// The tree it builds (names as in the scene):
//   root
//     cams              the camera rig (the engine camera's rig; the hub's shake moves it)
//     hub               TotalManager, the first behaviour created
//     managers          one node per manager
//     pools             the hub's twenty ObjectPoolers
//     interface         scale 1/192: interface units, 1080 x 1920, origin at the centre, y up
//       screens         every screen, in drawing order: battle, map, menu, power-up panel
//       highlightVeil   the focus highlight's dimming veil, then
//       highlightLayer  the elements it lifts in front of the veil
//       fx              pooled fragments and effects, over every screen
//       overlay         the hub's screen blocker, the tutorial's blocker and the save notices'
//                       banner, over everything; then the settings panel and the quit question
class GameScene {
 public:
  GameScene(const GameOptions& options, Services services);
  ~GameScene();

  Scene& scene() { return *sceneInner; }
  TotalManager& hub() { return *hubInner; }
  // The frame: a run being watched again under the game's own bands.
  void Draw(Renderer& renderer);
  // One frame; debug builds then check the whole state and stop the game on a broken rule.
  void Step();

  // What the window tells the game: Esc (or a phone's back key: it closes the quit question or
  // the panel in front, else asks before quitting) and the player's focus.
  void OnBackPressed();
  void SetWindowFocused(bool focused);

  // The catalogues read at start-up; also reachable as TotalManager::instance->content.
  const Content& content() const { return *contentInner; }
  const TitleScreen& titleScreen() const { return menuInner.title; }
  const MenuScreen& menuScreen() const { return menuInner; }
  const PlayServicePanels& playServicePanels() const { return playPanelsInner; }
  const RecordsScreens& records() const { return recordsInner; }

 private:
  std::unique_ptr<Content> contentInner;  // declared first: it outlives every element
  std::unique_ptr<VolumeMixer> mixerInner;  // the settings' volumes before the sound output
  std::unique_ptr<Scene> sceneInner;
  TotalManager* hubInner = nullptr;
  MenuScreen menuInner;
  PlayServicePanels playPanelsInner;
  BattleInvariants invariants;  // checked by debug builds only
  RecordsScreens recordsInner;
};

}  // namespace mino
