/*
 * Builds a RunTape while a run is being played. Begin drops the previous inputs and takes a
 * snapshot of what the run starts on, the subscription made in Awake adds pointer events as they
 * are pushed, and Finish adds the end state and returns the packed tape. Frames are counted from
 * startFrame, and `recording` is true only from Begin to Finish, so events pushed outside a run
 * are ignored.
 */
#include "save/RunTapeRecorder.h"

#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TokenManager.h"
#include "core/ContentLoader.h"
#include "core/EnumNames.h"
#include "core/TotalManager.h"
#include "engine/SaveStore.h"
#include "engine/Scene.h"
#include "run/BasePowerUpManager.h"
#include "run/MenuManager.h"
#include "run/SettingsData.h"
#include "save/SaveLoadManager.h"
#include "services/LocalGameService.h"
#include "text/TutorialManager.h"

namespace mino {

std::vector<std::string> RunTapeRecorder::KeysARunReads() {
  std::vector<std::string> keys{SaveLoadManager::savedSpKey, SettingsData::key, LocalGameService::achievementsKey};
  for (int i = 0; i < TutorialManager::panelCount; ++i) keys.push_back(SaveLoadManager::TutoFlagKey(i));
  for (VsCharacter vs : {VsCharacter::alice, VsCharacter::betty, VsCharacter::carrol, VsCharacter::dorothy,
                         VsCharacter::ellie, VsCharacter::infi})
    keys.push_back(SaveLoadManager::HighScoreKey(vs));
  return keys;
}

void RunTapeRecorder::Awake() {
  tape.entries.reserve(reservedInputs);
  scene().input.pushed.Subscribe([this](const Input::PointerEvent& e) {
    // Frames are relative to the run: if it began at frame 500, a press pushed at frame 512 is
    // stored as 12.
    if (recording && !held) tape.entries.push_back({scene().time.frameCount - startFrame, e});
  });
}

void RunTapeRecorder::Begin() {
  const TotalManager& hub = *TotalManager::instance;
  tape.entries.clear();
  tape.store = nlohmann::json::object();
  // A key with nothing saved under it is left out of the tape, so an absent key means there was no
  // value when the run began.
  if (SaveStore* store = scene().services.save)
    for (const std::string& key : KeysARunReads())
      if (std::optional<nlohmann::json> value = store->Load(key)) tape.store[key] = std::move(*value);
  tape.settings = {{"random", scene().random.state()},
                   {"contentVersion", hub.content->version},
                   {"trapCounter", hub.tokenManager->trapCounter},
                   {"itemDraw", {hub.tokenManager->potionBuffer, hub.tokenManager->trapBuffer}}};
  const BasePowerUpManager& p = *hub.basePowerManager;
  tape.settings["powerUps"] = {p.initialMana, p.initialHp, p.additionalExp, p.evasion};
  // At a whole game speed the start's frame has steps still to take after the start's own.
  tape.settings["stepsLeftInFrame"] = scene().stepsLeftInFrame();
  startFrame = scene().time.frameCount;
  TakePointerAsItStands();
  recording = true;
}

// The run's steps go on from the pointer as the start left it: where it is, and the events given
// in the start's frame after the press that started the run, which the steps have still to take.
void RunTapeRecorder::TakePointerAsItStands() {
  const Input& input = scene().input;
  // The move goes in first, so the position is known before the queued events, which share frame 0
  // with it.
  tape.entries.push_back({0, {Input::PointerEvent::Kind::move, input.mousePosition()}});
  for (size_t i = 0; i < input.queued(); ++i) tape.entries.push_back({0, input.queuedAt(i)});
}

std::string RunTapeRecorder::Finish() {
  // Empty is the answer when no run is being recorded, so a second call for the same run gives no
  // tape.
  if (!recording) return {};
  recording = false;
  const TotalManager& hub = *TotalManager::instance;
  tape.frames = scene().time.frameCount - startFrame;
  tape.settings["end"] = {{"score", hub.stageManager->score()},
                          {"floor", hub.menuManager->currentRealFloor},
                          {"hp", hub.statusManager->hp()},
                          {"level", hub.statusManager->lv()},
                          {"random", scene().random.state()}};
  lastEndInner = tape.settings["end"];
  std::string packed = tape.Pack();
  // Clearing keeps the vector's capacity, so the room reserved in Awake serves the next run too.
  tape.entries.clear();
  return packed;
}

}  // namespace mino
