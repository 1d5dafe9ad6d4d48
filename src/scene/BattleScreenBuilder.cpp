/*
 * Puts the battle screen together by passing the hub and the shared parent nodes through a row of
 * part builders. The builders leave what they make in the hub, and the two ListenTo calls at the
 * end read the managers back from there, so they come after all the building.
 */
#include "scene/BattleScreenBuilder.h"

#include "artifacts/ArtifactManager.h"
#include "core/TotalManager.h"
#include "skills/SkillManager.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "scene/BattleHudBuilder.h"
#include "scene/EffectPoolsBuilder.h"
#include "scene/FieldBuilder.h"
#include "scene/HandBuilder.h"
#include "scene/InfoPanelBuilder.h"
#include "scene/LoadoutBuilder.h"
#include "scene/ManagersBuilder.h"
#include "scene/RunOverlayBuilder.h"
#include "scene/Look.h"
#include "scene/StatusBuilder.h"

namespace mino {

namespace {
constexpr Color kBackground = Color::Rgb(0x15131C);
}  // namespace

Node* BattleScreenBuilder::Build(TotalManager& hub, const Content& content, Node* screens, Node* managers,
                                 Node* interfaceRoot, bool debug) {
  ManagersBuilder::Build(hub, managers, content);

  Node* battle = screens->AddChild("battle");
  battle->setSizeDelta(Camera::screenSize);
  // Added before the other children, so it is drawn behind them.
  look::Panel(battle, "background", {}, Camera::screenSize, kBackground);
  HandBuilder::Build(hub, battle, managers, interfaceRoot, debug);
  BattleHudBuilder::Build(hub, battle, managers, interfaceRoot);
  StatusBuilder::Build(hub, battle, managers, interfaceRoot);
  EffectPoolsBuilder::Build(hub);
  FieldBuilder::Build(hub, battle, managers, debug);
  InfoPanelBuilder::Build(hub, interfaceRoot);
  LoadoutBuilder::Build(hub, battle, managers);
  // Without a "battleOverlay" node the run's overlays go straight under the interface root.
  Node* overlay = interfaceRoot->Find("battleOverlay");
  RunOverlayBuilder::Build(hub, overlay ? overlay : interfaceRoot);
  // Skills before artifacts: the loadout goes into play, and leaves, in this order.
  hub.skillManager->ListenTo(*hub.stageManager);
  // Dereferences hub.tokenManager, which FieldBuilder::Build sets, so this cannot move above that
  // call.
  hub.artiManager->ListenTo(*hub.stageManager, *hub.statusManager, *hub.tokenManager);
  return battle;
}

}  // namespace mino
