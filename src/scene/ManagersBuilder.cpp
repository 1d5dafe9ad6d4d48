/*
 * Creates the long-lived managers, one child node each, stores them in the hub and joins those
 * that work together. Later builders read the hub's pointers, the portrait list and the
 * catalogues, so this has to run before them.
 */
#include "scene/ManagersBuilder.h"

#include "artifacts/ArtifactManager.h"
#include "core/ContentLoader.h"
#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "run/BasePowerUpManager.h"
#include "run/EndGameRewardViewer.h"
#include "run/EndGameScoreIndicatorScript.h"
#include "run/MenuManager.h"
#include "run/VsCharacterPortraitScript.h"
#include "save/CompendiumBook.h"
#include "save/RunJournal.h"
#include "save/RunTapeRecorder.h"
#include "save/SaveLoadManager.h"
#include "services/AudioManager.h"
#include "services/PlayServiceManager.h"
#include "core/SFXManager.h"
#include "skills/SkillManager.h"
#include "text/ShortDialogueScript.h"

namespace mino {

namespace {
// Returns the behaviour rather than its node, so the result goes straight into a field of the
// manager's type.
template <class T>
T* Make(Node* managers, const char* name) {
  return managers->AddChild(name)->AddBehaviour<T>();
}

// The opponents' pictures by VsCharacter value: the endless run, then alice ... ellie (the
// pictures of their bosses on the field).
const char* const kPortraits[] = {"boss", "rabbit", "vampire", "scorpion", "ruby_slipper", "wilted_rose"};

}  // namespace

void ManagersBuilder::Build(TotalManager& hub, Node* managers, const Content& content) {
  hub.menuManager = Make<MenuManager>(managers, "menuManager");
  // The same object under a second field: if one is ever replaced, the other must be too.
  hub.runSide = hub.menuManager;
  hub.vsCharManager = Make<VsCharacterPortraitScript>(managers, "vsCharManager");
  // The opponent rows index this list by the numeric VsCharacter value, unchecked, so its order
  // and length must stay in step with the enum.
  hub.vsCharManager->spriteList.assign(std::begin(kPortraits), std::end(kPortraits));

  hub.skillManager = Make<SkillManager>(managers, "skillManager");
  hub.skillManager->skillRawDict.setRows(content.skills);
  hub.artiManager = Make<ArtifactManager>(managers, "artiManager");
  hub.artiManager->artifactDict.setRows(content.artifacts);
  hub.artifactQuery = hub.artiManager;

  hub.saveLoadManager = Make<SaveLoadManager>(managers, "saveLoadManager");
  // Has to follow the line that sets saveLoadManager, since the pointer is copied now.
  hub.menuManager->runStore = hub.saveLoadManager;
  // The journal, recorder and compendium hang on the save manager and get no hub field here.
  hub.saveLoadManager->journal = Make<RunJournal>(managers, "runJournal");
  hub.saveLoadManager->recorder = Make<RunTapeRecorder>(managers, "runTapeRecorder");
  hub.saveLoadManager->compendium = Make<CompendiumBook>(managers, "compendiumBook");
  hub.shortDialogue = Make<ShortDialogueScript>(managers, "shortDialogue");
  hub.endGameScoreViewer = Make<EndGameScoreIndicatorScript>(managers, "endGameScoreViewer");
  hub.endGameRewardViewer = Make<EndGameRewardViewer>(managers, "endGameRewardViewer");
  hub.basePowerManager = Make<BasePowerUpManager>(managers, "basePowerManager");
  hub.audioManager = Make<AudioManager>(managers, "audioManager");
  hub.sfxManager = Make<SFXManager>(managers, "sfxManager");
  hub.playService = Make<PlayServiceManager>(managers, "playServiceManager");
}

}  // namespace mino
