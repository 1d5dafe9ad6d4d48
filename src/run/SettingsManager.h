#pragma once
#include <array>

#include "engine/Behaviour.h"
#include "run/SettingsData.h"

namespace mino {

class Node;
class Label;
struct Image;
class VolumeMixer;
class QuitConfirmScript;

// The player's settings and the panel that changes them (opened by the gear on the menu and in
// battle). Loads "settings" when the scene wakes (a record that fails its check is kept aside and
// the defaults stand), applies every change at once and saves it. It also owns the game's time
// scale: the chosen speed, or 0 while the game is paused (this panel or a question open,
// or the window out of focus). While it pauses, the field takes no presses.
class SettingsManager : public Behaviour {
 public:
  // The panel, wired by the scene.
  std::array<Node*, 2> gears{};  // the buttons that open it: on the menu, in battle
  Node* panel = nullptr;  // its full-screen catcher; hidden while closed
  Label* musicValueViewer = nullptr;
  Image* musicBar = nullptr;  // fill amount = the volume
  Label* soundValueViewer = nullptr;
  Image* soundBar = nullptr;
  std::array<Node*, 3> speedButtons{};  // 1x, 2x, 4x
  Node* shakeButton = nullptr;
  Label* shakeValueViewer = nullptr;
  Node* flashButton = nullptr;
  Label* flashValueViewer = nullptr;

  VolumeMixer* mixer = nullptr;            // none: the game is silent
  QuitConfirmScript* quitConfirm = nullptr;
  QuitConfirmScript* leaveBattleConfirm = nullptr;  // asked before the battle's way home

  const SettingsData& settings() const { return settingsInner; }
  // Stores, applies, saves and shows new settings.
  void setSettings(const SettingsData& value);

  void OnMusicStep(int direction);  // -1 or +1: one step down or up
  void OnSoundStep(int direction);
  void OnSpeedSelected(int speed);
  void OnShakeToggled();
  void OnFlashToggled();

  void OpenPanel();
  void ClosePanel();
  bool isPanelOpen() const;

  // The window gained or lost the player's focus: paused while out of it. Losing it writes no
  // run: the run is saved each time a floor becomes current, and whatever came after (a battle,
  // its won ending, a finished run, the endless power-up panel) is no floor to come back to.
  void SetWindowFocused(bool focused);
  bool windowFocused() const { return focusedInner; }

  // True while something in front of the game holds it: the field then takes no presses.
  bool isPaused() const;
  // Sets the scene's time scale from the speed and the pauses; called whenever one changes.
  void ApplyTimeScale();

  void Awake() override;

 private:
  void LoadSettings();
  void ApplySettings();
  void SaveSettings();
  void RefreshPanel();

  SettingsData settingsInner;
  bool focusedInner = true;
};

}  // namespace mino
