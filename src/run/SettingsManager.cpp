/*
 * Turns each press on the settings panel into a changed copy of the current settings and passes it
 * to setSettings, which applies, saves and redraws in one place. Loading fills the stored settings
 * directly instead, so a record just read is not saved again. The time scale is worked out afresh
 * from the chosen speed and the pause causes, so code that changes one of them has to call
 * ApplyTimeScale afterwards.
 */
#include "run/SettingsManager.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Style.h"
#include "engine/Node.h"
#include "engine/SaveStore.h"
#include "engine/Scene.h"
#include "engine/VolumeMixer.h"
#include "run/QuitConfirmScript.h"

namespace mino {

namespace {
constexpr const char* kOn = "켜짐";
constexpr const char* kOff = "꺼짐";

void ShowSwitch(Node* button, Label* viewer, bool on) {
  if (viewer) {
    viewer->setText(on ? kOn : kOff);
    viewer->color = on ? look::textGold : look::textMuted;
  }
  if (button) button->image().outlineColor = on ? look::frameOutline : look::panelOutline;
}

// The label shows the percent itself while the bar takes a fraction: 70 reads "70%" and fills 0.7.
void ShowVolume(Label* viewer, Image* bar, int percent) {
  if (viewer) viewer->setText(std::to_string(percent) + "%");
  if (bar) bar->fillAmount = static_cast<float>(percent) / 100.f;
}

// The clamp keeps a record holding 95 in range: one step up gives 100, not 105. A further step
// gives 100 again, which setSettings drops as no change.
int Stepped(int percent, int direction) {
  return std::clamp(percent + direction * SettingsData::volumeStep, 0, 100);
}
}  // namespace

// Loading comes first so that the mixer, the time scale and the panel start from the saved values.
void SettingsManager::Awake() {
  LoadSettings();
  ApplySettings();
  RefreshPanel();
}

void SettingsManager::LoadSettings() {
  SaveStore* store = scene().services.save;
  if (!store) return;
  const std::optional<nlohmann::json> stored = store->Load(SettingsData::key);
  if (!stored) return;
  std::string fault;
  if (const std::optional<SettingsData> s = SettingsData::Decode(*stored, fault)) {
    settingsInner = *s;
    return;
  }
  // Kept for a look later, never read again; the defaults stand until the player changes one.
  store->SetAside(SettingsData::key, fault);
}

void SettingsManager::SaveSettings() {
  if (SaveStore* store = scene().services.save) store->Save(SettingsData::key, SettingsData::Encode(settingsInner));
}

void SettingsManager::ApplySettings() {
  if (mixer) mixer->SetVolumes(static_cast<float>(settingsInner.musicVolume) / 100.f,
                               static_cast<float>(settingsInner.soundVolume) / 100.f);
  // A shake under way stops with the switch (the hub reads it every frame).
  ApplyTimeScale();
}

void SettingsManager::setSettings(const SettingsData& value) {
  // An equal value ends here, so pressing the speed already chosen or stepping past either end of
  // a volume writes no save.
  if (value == settingsInner) return;
  settingsInner = value;
  ApplySettings();
  SaveSettings();
  RefreshPanel();
}

void SettingsManager::OnMusicStep(int direction) {
  SettingsData s = settingsInner;
  s.musicVolume = Stepped(s.musicVolume, direction);
  setSettings(s);
}

void SettingsManager::OnSoundStep(int direction) {
  SettingsData s = settingsInner;
  s.soundVolume = Stepped(s.soundVolume, direction);
  setSettings(s);
}

void SettingsManager::OnSpeedSelected(int speed) {
  // Only a listed speed is accepted; a 3, for example, leaves the settings untouched.
  if (std::find(std::begin(SettingsData::speeds), std::end(SettingsData::speeds), speed) == std::end(SettingsData::speeds))
    return;
  SettingsData s = settingsInner;
  s.gameSpeed = speed;
  setSettings(s);
}

void SettingsManager::OnShakeToggled() {
  SettingsData s = settingsInner;
  s.screenShake = !s.screenShake;
  setSettings(s);
}

void SettingsManager::OnFlashToggled() {
  SettingsData s = settingsInner;
  s.flashes = !s.flashes;
  setSettings(s);
}

void SettingsManager::RefreshPanel() {
  ShowVolume(musicValueViewer, musicBar, settingsInner.musicVolume);
  ShowVolume(soundValueViewer, soundBar, settingsInner.soundVolume);
  for (size_t i = 0; i < speedButtons.size(); ++i) {
    if (!speedButtons[i]) continue;
    // Buttons and speeds are paired by index, so both must keep the same order: button 0 stands
    // for 1, button 2 for 4.
    const bool chosen = SettingsData::speeds[i] == settingsInner.gameSpeed;
    Image& image = speedButtons[i]->image();
    image.color = chosen ? look::frameOutline : look::frame;
    image.outlineColor = chosen ? look::textGold : look::panelOutline;
  }
  ShowSwitch(shakeButton, shakeValueViewer, settingsInner.screenShake);
  ShowSwitch(flashButton, flashValueViewer, settingsInner.flashes);
}

void SettingsManager::OpenPanel() {
  if (!panel) return;
  RefreshPanel();
  panel->SetActive(true);
  // isPaused reads the panel's active state, so the time scale is set only after that state has
  // changed.
  ApplyTimeScale();
}

void SettingsManager::ClosePanel() {
  if (!panel) return;
  panel->SetActive(false);
  ApplyTimeScale();
}

bool SettingsManager::isPanelOpen() const { return panel && panel->activeSelf(); }

bool SettingsManager::isPaused() const {
  // A question that is not wired counts as closed.
  const auto asking = [](const QuitConfirmScript* q) { return q && q->isOpen(); };
  return isPanelOpen() || asking(quitConfirm) || asking(leaveBattleConfirm) || !focusedInner;
}

void SettingsManager::ApplyTimeScale() {
  // Nothing remembers the earlier scale. If the panel closes while the window is out of focus the
  // result stays 0, and regaining focus then restores the chosen speed.
  scene().time.timeScale = isPaused() ? 0.f : static_cast<float>(settingsInner.gameSpeed);
}

void SettingsManager::SetWindowFocused(bool focused) {
  if (focused == focusedInner) return;
  focusedInner = focused;
  ApplyTimeScale();
}

}  // namespace mino
