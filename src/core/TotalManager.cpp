#include "core/TotalManager.h"

#include "artifacts/ArtifactManager.h"
#include "battle/ConcentrateHighlighter.h"
#include "battle/CursorScript.h"
#include "battle/ScoringViewerScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TokenManager.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "fx/CharPortraitAnimController.h"
#include "fx/FadeInOutScript.h"
#include "run/BasePowerUpManager.h"
#include "run/EndGameRewardViewer.h"
#include "run/EndGameScoreIndicatorScript.h"
#include "run/MenuManager.h"
#include "run/RewardManager.h"
#include "run/SettingsManager.h"
#include "run/VsCharacterPortraitScript.h"
#include "save/SaveLoadManager.h"
#include "services/AudioManager.h"
#include "core/SFXManager.h"
#include "skills/SkillManager.h"
#include "text/ShortDialogueScript.h"
#include "run/TokenInfoPanelScript.h"
#include "text/TutorialManager.h"
#include "text/UpperAlertMesseage.h"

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
  // The one element of each manager type, once, in this order.
  tetrisCardManager = Find<TetrisCardManager>();
  cursorScript = Find<CursorScript>();
  tokenManager = Find<TokenManager>();
  statusManager = Find<StatusManager>();
  concentrateHighlighter = Find<ConcentrateHighlighter>();
  stageManager = Find<StageManager>();
  tokenInfoPanel = Find<TokenInfoPanelScript>();
  skillManager = Find<SkillManager>();
  menuManager = Find<MenuManager>();
  fadeInOuter = Find<FadeInOutScript>();
  charAnimController = Find<CharPortraitAnimController>();
  rewardManager = Find<RewardManager>();
  artiManager = Find<ArtifactManager>();
  scoringManager = Find<ScoringViewerScript>();
  saveLoadManager = Find<SaveLoadManager>();
  vsCharManager = Find<VsCharacterPortraitScript>();
  shortDialogue = Find<ShortDialogueScript>();
  endGameScoreViewer = Find<EndGameScoreIndicatorScript>();
  endGameRewardViewer = Find<EndGameRewardViewer>();
  basePowerManager = Find<BasePowerUpManager>();
  tutoManager = Find<TutorialManager>();
  upperAlertManager = Find<UpperAlertMesseage>();
  audioManager = Find<AudioManager>();
  sfxManager = Find<SFXManager>();
  settingsManager = Find<SettingsManager>();
}

bool TotalManager::screenShakeOn() const { return !settingsManager || settingsManager->settings().screenShake; }

bool TotalManager::flashesOn() const { return !settingsManager || settingsManager->settings().flashes; }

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
  if (cams) cams->setPosition(camPos);
}

bool TotalManager::CheckIsClicked(const Node* target) const {
  if (!input().GetMouseButtonDown()) return false;
  if (concentrateHighlighter && concentrateHighlighter->gradientOn) return false;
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
  const float scale = interfaceRoot ? interfaceRoot->lossyScale().x : 1.f;
  const Vec2 size = target->sizeDelta() * scale;
  const Vec2 pos = target->position().xy();
  const Vec2 min = pos - size / 2;
  const Vec2 max = pos + size / 2;
  const Vec2 pointer = scene().camera.ScreenToWorld(input().mousePosition());
  return CheckVector2InsidePos(pointer, min, max);
}

bool TotalManager::CheckVector2InsidePos(Vec2 point, Vec2 min, Vec2 max) const {
  if (tutoManager && tutoManager->screenBlocker && tutoManager->screenBlocker->activeInHierarchy())
    return false;
  if (settingsManager && settingsManager->isPaused()) return false;  // a panel holds the game
  return min.x < point.x && point.x < max.x && min.y < point.y && point.y < max.y;
}

}  // namespace mino
