#include "scene/GameScene.h"
#include "scene/RunWatch.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/ConcentrateHighlighter.h"
#include "battle/StageManager.h"
#include "core/ContentLoader.h"
#include "core/GameEvent.h"
#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Camera.h"
#include "engine/LocalTime.h"
#include "engine/Node.h"
#include "run/DailyChallenge.h"
#include "save/SaveNoticeScript.h"
#include "scene/BattleScreenBuilder.h"
#include "scene/HubPoolsBuilder.h"
#include "scene/InventoryViewBuilder.h"
#include "scene/Look.h"
#include "scene/MapScreenBuilder.h"
#include "scene/MenuScreenBuilder.h"
#include "scene/PlayServiceBuilder.h"
#include "scene/PowerUpBuilder.h"
#include "scene/RewardScreenBuilder.h"
#include "scene/SavingMarkBuilder.h"
#include "scene/SettingsPanelBuilder.h"
#include "scene/TutorialBuilder.h"
#include "services/AchievementPanelScript.h"
#include "core/SFXManager.h"
#include "services/LeaderboardPanelScript.h"
#include "scene/StyleLoader.h"
#include "engine/VolumeMixer.h"
#include "run/BasePowerUpManager.h"
#include "run/QuitConfirmScript.h"
#include "run/SettingsManager.h"
#include "text/TutorialManager.h"
#include "text/UpperAlertMesseage.h"

namespace mino {

namespace {
// A hidden full-screen picture that swallows presses while shown.
Node* MakeBlocker(Node* parent, const char* name) {
  Node* n = parent->AddChild(name);
  n->setSizeDelta(Camera::screenSize);
  n->image().color = {0, 0, 0, 0};
  n->image().raycastTarget = true;
  n->SetActive(false);
  return n;
}

// The banner of the save notices, at the top over everything; hidden until there is one.
void MakeSaveNotice(Node* overlay) {
  auto* notice = overlay->AddChild("saveNotice")->AddBehaviour<SaveNoticeScript>();
  Node* banner = look::Panel(&notice->node(), "banner", {0, 770}, {1000, 230}, look::panel, 24, look::frameOutline, 4);
  banner->button();  // a press closes it
  notice->textViewer = &look::Text(banner, "textViewer", {0, 0}, {920, 200}, "", 42, look::textMain)->label();
  notice->banner = banner;
  banner->SetActive(false);
}

// The focus highlight's veil (a full-screen dark picture, switched off while clear), the layer
// lifted elements move to, drawn over the veil, and its pool of empty placeholders.
void WireHighlighter(ConcentrateHighlighter& h, Node* ui, Node* pools) {
  Node* veil = ui->AddChild("highlightVeil");
  veil->setSizeDelta(Camera::screenSize);
  veil->image().color = Color::Rgb(0x05040A, 0.72f);
  veil->image().enabled = false;
  veil->fadeGroup().alpha = 0;
  veil->fadeGroup().blocksRaycasts = false;
  h.image = &veil->image();
  h.cg = &veil->fadeGroup();
  h.highlightParent = ui->AddChild("highlightLayer");
  h.highlightParent->setSizeDelta(Camera::screenSize);
  h.op = pools->AddChild("highlightPlaceholderOp")->AddBehaviour<ObjectPooler>();
  h.op->pooledObjectParent = &h.node();
  h.op->pooledObject = [](Node* parent) {
    return parent->AddChild("highlightPlaceholder")->AddBehaviour<ObjectPooledScript>();
  };
}
}  // namespace

GameScene::GameScene(const GameOptions& options, Services services)
    // Content first: a broken file stops the start before anything is built.
    : contentInner(std::make_unique<Content>(LoadContent(options.contentDir))),
      sceneInner(std::make_unique<Scene>(options.seed)) {
  // The style next: every builder below reads its colours and sizes.
  look::UseStyle(StyleLoader::Load(options.styleFile));
  Scene& s = *sceneInner;
  if (services.audio) {
    mixerInner = std::make_unique<VolumeMixer>(*services.audio);
    services.audio = mixerInner.get();
  }
  s.services = services;
  Node& root = s.root();

  Node* cams = root.AddChild("cams");
  s.camera.rig = cams;

  // The hub is created first, so its Awake (registering it, checking its wiring) runs before
  // every other element's, and its per-frame camera shake runs first in each frame.
  TotalManager& hub = *root.AddChild("hub")->AddBehaviour<TotalManager>();
  hubInner = &hub;
  hub.lang = Lang::kor;
  hub.content = contentInner.get();
  hub.cams = cams;
  hub.camPos = cams->position();

  Node* managers = root.AddChild("managers");
  auto* highlighter = managers->AddChild("concentrateHighlighter")->AddBehaviour<ConcentrateHighlighter>();
  auto* tutorial = managers->AddChild("tutorialManager")->AddBehaviour<TutorialManager>();
  hub.concentrateHighlighter = highlighter;
  hub.isHighlighting = [highlighter] { return highlighter->gradientOn; };
  hub.tutoManager = tutorial;
  Node* pools = root.AddChild("pools");

  Node* ui = root.AddChild("interface");
  ui->setLocalScale({1 / Camera::pixelsPerUnit, 1 / Camera::pixelsPerUnit});
  ui->setSizeDelta(Camera::screenSize);
  hub.interfaceRoot = ui;
  Node* screens = ui->AddChild("screens");
  WireHighlighter(*highlighter, ui, pools);
  Node* fx = ui->AddChild("fx");
  Node* overlay = ui->AddChild("overlay");

  HubPoolsBuilder::Build(hub, pools, fx);

  // The battle screen lies under the title: the menu covers the battle, as the map does.
  Node* battle = BattleScreenBuilder::Build(hub, *contentInner, screens, managers, ui, options.debug);
  MapScreenBuilder::Build(hub, screens);
  InventoryViewBuilder::Build(hub);
  RewardScreenBuilder::Build(hub, screens, managers, pools);
  menuInner = MenuScreenBuilder::Build(hub, screens);
  DailyChallenge* daily = hub.dailyChallenge = managers->AddChild("dailyChallenge")->AddBehaviour<DailyChallenge>();
  daily->today = options.date.empty() ? LocalTime::Now("%Y-%m-%d") : options.date;
  recordsInner = RecordsScreenBuilder::Build(hub, screens, menuInner.title.root, daily);
  PowerUpBuilder::Build(hub, screens);

  hub.screenBlocker = MakeBlocker(overlay, "screenBlocker");
  TutorialBuilder::Build(hub, *tutorial, overlay,
                         {menuInner.title.root, menuInner.startButton, hub.stageManager->mapObj, battle});
  playPanelsInner = PlayServiceBuilder::Build(hub, screens, overlay);  // the loading screen: the save notices show over it
  MakeSaveNotice(overlay);
  SavingMarkBuilder::Build(*hub.saveLoadManager, overlay);
  SettingsPanelBuilder::Build(hub, managers, overlay, menuInner.title.root, battle, *hub.stageManager, mixerInner.get());
  RecordsScreenBuilder::BuildWatch(recordsInner, overlay, screens);

  // A press on a button that cannot act is refused aloud, with its reason on the hint line.
  s.OnRefusedPress.Subscribe([&hub](const Button& b) {
    hub.sfxManager->PlaySfx(SFXManager::refusedSfx);
    if (!b.refusedHint.empty()) hub.upperAlertManager->SetText(b.refusedHint);
  });

  // Wiring done: Awake and OnEnable run now, the hub's first.
  s.FlushAwake();
#ifndef NDEBUG
  s.gameEvents.Subscribe([this](const GameEvent& event) { invariants.Hear(event); });
#endif
}

GameScene::~GameScene() = default;

void GameScene::Draw(Renderer& renderer) {
  if (GameScene* watched = recordsInner.watch ? recordsInner.watch->watched() : nullptr) watched->scene().Draw(renderer);
  sceneInner->Draw(renderer);
}

void GameScene::Step() {
  sceneInner->Step();
#ifndef NDEBUG
  // Debug and sanitiser builds check every frame, so every test that steps the game checks it too.
  if (const std::string broken = invariants.CheckFrame(*hubInner); !broken.empty()) {
    std::fprintf(stderr, "minodungeon: frame %lld: %s\n", static_cast<long long>(sceneInner->time.frameCount),
                 broken.c_str());
    std::abort();
  }
#endif
}

// As a phone's back key does: a question closes first, then the panel in front; only
// with no panel open does it ask before quitting.
void GameScene::OnBackPressed() {
  SettingsManager* settings = hubInner->settingsManager;
  const auto shown = [](const Node* n) { return n && n->activeInHierarchy(); };
  if (settings->quitConfirm->isOpen()) return settings->quitConfirm->Close();
  if (settings->leaveBattleConfirm->isOpen()) return settings->leaveBattleConfirm->Close();
  if (shown(playPanelsInner.achievements->panel)) return playPanelsInner.achievements->Close();
  if (shown(playPanelsInner.leaderboard->panel)) return playPanelsInner.leaderboard->Close();
  if (shown(settings->panel)) return settings->ClosePanel();
  if (RecordsScreenBuilder::CloseFront(recordsInner)) return;
  if (BasePowerUpManager* powerUps = hubInner->basePowerManager; powerUps && shown(powerUps->basePowerUpPanel))
    return powerUps->OnBackButtonClick();
  settings->quitConfirm->Open();
}

void GameScene::SetWindowFocused(bool focused) {
  hubInner->settingsManager->SetWindowFocused(focused);
}

}  // namespace mino
