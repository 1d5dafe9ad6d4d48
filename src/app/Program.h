#pragma once
#include <filesystem>
#include <memory>

#include "app/CommandLine.h"
#include "engine/SaveStore.h"
#include "engine/sdl/IconTable.h"
#include "engine/sdl/SdlAudioOut.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/WindowPlacement.h"
#include "scene/GameScene.h"
#include "services/LocalGameService.h"

namespace mino {

// The program in one of its modes: a window to play in, a headless run, an offscreen
// screenshot, or a content check. Owns the platform services the game is given.
class Program {
 public:
  explicit Program(const ProgramOptions& options) : options(options) {}

  // Runs the mode the options ask for; returns the exit status. Failures that stop start-up
  // (broken content, no Korean font, no display) print one line and return 1.
  int Run();

 private:
  class WindowSession;

  int CheckContent() const;
  int ExportAudio() const;
  int ExportIcon() const;
  int RunHeadless();
  int RunAutoplay() const;
  int RunMonkey() const;
  int RunScreenshot();
  int RunWindow();
  // The window's last placement from the save store (a bad one is kept aside), fitted to the displays.
  WindowPlacement LoadPlacement() const;
  void SavePlacement(const SdlWindow& window) const;
  void WriteStateDump(GameScene& game) const;
  GameOptions gameOptions() const;
  // --battle: a new run straight into that floor's battle.
  void StartRequestedBattle(GameScene& game) const;
  Services services();
  bool PrepareSaveDir() const;
  void OpenSaveStore();
  std::filesystem::path SaveFolder() const;
  // The sound device, or none (one line says why): the game then plays silent.
  static std::unique_ptr<SdlAudioOut> OpenSound();

  const ProgramOptions& options;
  AudioOut* audio = nullptr;  // none: silent
  std::unique_ptr<SaveStore> save;
  std::unique_ptr<LocalGameService> gameService;  // kept in the save database, made once it is open
  SdlApp app;
};

}  // namespace mino
