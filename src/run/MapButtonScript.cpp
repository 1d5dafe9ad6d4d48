/*
 * Draws one node of the floor map and turns a press on it into a battle or a reward page. Storing
 * a record redraws the whole node from it, and a record flagged current also starts the unlock
 * animation, which makes the button pressable at its end. A press then branches on the record's
 * kind and switches the button off again. The screen blocker raised during the unlock belongs to
 * the hub and is shared by the nodes, so `lockpicking` remembers whether this node is the one
 * holding it.
 */
#include "run/MapButtonScript.h"

#include <string>

#include "battle/StageManager.h"
#include "core/ObjectPooledScript.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "run/RewardManager.h"
#include "fx/FadeInOutScript.h"
#include "services/AudioManager.h"
#include "core/SFXManager.h"
#include "text/TutorialManager.h"

namespace mino {

namespace {
using K = MapButtonDataClass::MapButtonType;
constexpr float kLockpickDelay = 0.25f;
constexpr float kLockShake = 2.4f;  // interface units either way
constexpr float kLockpickLength = 1.2f;
constexpr float kLockpickRate = 1.2f;
constexpr float kLockBreakShake = 0.15f;
constexpr int kBattleMusic = 1;
constexpr int kBattleTutorial = 2;

void SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}
void PlaySfx(int index) {
  TotalManager::instance->sfxManager->PlaySfx(index);
}
}  // namespace

void MapButtonScript::setCurrentMapButtonData(const MapButtonDataStruct& value) {
  currentMapButtonDataInner = value;
  InitializeMapButton();
}

bool MapButtonScript::isUsable() const { return thisButton && thisButton->button().interactable; }

void MapButtonScript::SetUsable(bool usable) {
  if (thisButton) thisButton->button().interactable = usable;
}

void MapButtonScript::InitializeMapButton() {
  const MapButtonDataStruct& data = currentMapButtonDataInner;
  // Off on every redraw, even for the current node: only the end of LockpickAnim switches it on,
  // so a redraw in mid-unlock makes the player wait through the animation again.
  SetUsable(false);
  StopLockpick();
  if (data.isCurrent) {
    StartSequence(LockpickAnim());
  } else if (data.isCleared) {
    SetShown(lockImage, false);
  } else if (lockImage) {
    // An earlier unlock leaves the lock hidden, reddened and shaken off its place, and a pooled
    // node can come back like that, so visibility, position and colour are all put back.
    lockImage->SetActive(true);
    lockImage->setLocalPosition(lockRestPosition);
    lockImage->image().color = {1, 1, 1, 1};
  }
  if (floorTextViewer) floorTextViewer->label().setText(std::to_string(data.floor) + "층");
  ShowKindPicture(data.mapButtonType);
}

void MapButtonScript::ShowKindPicture(K kind) {
  // A pooled node may have shown a dangerous battle before.
  if (textViewer) textViewer->label().setText(kind == K::midBoss ? "전투(위험)" : "");
  switch (kind) {
    case K::midBoss:  // a battle, with its danger told beside the floor
    case K::battle:
    case K::cardReward:
    case K::skillReward:
    case K::itemReward:
      SetShown(battleSprite, kind == K::battle || kind == K::midBoss);
      SetShown(cardSprite, kind == K::cardReward);
      SetShown(skillSprite, kind == K::skillReward);
      SetShown(artiSprite, kind == K::itemReward);
      SetShown(fogSprite, false);
      SetShown(bossSprite, false);
      break;
    case K::lastBoss:
    case K::fog:
      for (Node* picture : {battleSprite, cardSprite, skillSprite, artiSprite}) SetShown(picture, false);
      SetShown(fogSprite, kind == K::fog);
      SetShown(bossSprite, kind == K::lastBoss);
      break;
  }
}

Sequence MapButtonScript::LockpickAnim() {
  TotalManager& hub = *TotalManager::instance;
  // 1.
  lockpicking = true;
  SetShown(hub.screenBlocker, true);
  SetShown(lockImage, true);
  co_await Frame();
  // 2.
  co_await Seconds(kLockpickDelay);
  // 3.
  PlaySfx(3);
  // Progress grows by 1.2 a second up to 1.2, so the rattle lasts about one second at any frame
  // rate. At progress 0.6, p is 0.5 and the lock is halfway from white to red.
  for (float progress = 0; progress < kLockpickLength; progress += kLockpickRate * time().deltaTime) {
    const float p = progress / kLockpickLength;
    if (lockImage) {
      // Offset from the rest position, not from the last shaken one, so the shakes cannot add up
      // and carry the lock away.
      lockImage->setLocalPosition(lockRestPosition + Vec3{cosmeticRandom().Range(-kLockShake, kLockShake),
                                                          cosmeticRandom().Range(-kLockShake, kLockShake), 0});
      lockImage->image().color = {1, 1 - p, 1 - p, 1};
    }
    co_await Frame();
  }
  // 4.
  PlaySfx(4);
  PlaySfx(6);
  SetShown(hub.screenBlocker, false);
  // Dropped together with the blocker: from here on StopLockpick must leave the blocker alone.
  lockpicking = false;
  SetShown(lockImage, false);
  SetUsable(true);
  if (lockImage) {
    ObjectPooledScript* burst = hub.lockBreakEffectOp->MakeObjectFromPool();
    burst->node().setPosition(lockImage->position());
  }
  hub.SetShakeCam(kLockBreakShake);
}

void MapButtonScript::OnThisButtonClick() {
  if (!isUsable()) return;
  PlaySfx(0);
  switch (currentMapButtonDataInner.mapButtonType) {
    case K::cardReward:
    case K::skillReward:
    case K::itemReward:
      // Used up until the floor changes: a second press would open a second page.
      SetUsable(false);
      OpenRewardPage();
      break;
    case K::battle:
    case K::midBoss:
    case K::lastBoss:
      SetUsable(false);
      EnterBattle();
      break;
    case K::fog:
      break;
  }
}

void MapButtonScript::EnterBattle() {
  TotalManager& hub = *TotalManager::instance;
  hub.audioManager->targetMusic = kBattleMusic;
  hub.tutoManager->CheckTutorial(kBattleTutorial);
  hub.tutoManager->ArrowDisolver();
  SetShown(hub.stageManager->mapObj, false);
  SetShown(hub.stageManager->mapObjWithInventory, false);
  hub.fadeInOuter->MakeFadeIn(true);
  // Run by the stage manager because this node's own sequences are stopped as soon as it is
  // disabled.
  hub.stageManager->StartSequence(hub.stageManager->StartDelay(this));
}

void MapButtonScript::OpenRewardPage() {
  RewardManager* rewards = TotalManager::instance->rewardManager;
  switch (currentMapButtonDataInner.mapButtonType) {
    case K::cardReward: rewards->MakeRewardSelectPage(RewardType::card); break;
    case K::skillReward: rewards->MakeRewardSelectPage(RewardType::skill); break;
    case K::itemReward: rewards->MakeRewardSelectPage(RewardType::artifact); break;
    default: break;
  }
}

void MapButtonScript::StopLockpick() {
  StopAllSequences();
  // Only the node holding the blocker may release it. MenuManager::setCurrentFloor redraws the
  // cleared nodes after the current one, and without this test their redraw would lower the
  // blocker that the current node's unlock had just raised.
  if (!lockpicking) return;
  lockpicking = false;
  SetShown(TotalManager::instance->screenBlocker, false);
}

void MapButtonScript::OnDisable() { StopLockpick(); }

void MapButtonScript::DisableThis() {
  // Before the node goes back to the pool, so that no unlock keeps running on it and the blocker
  // is not left up.
  StopLockpick();
  if (auto* pooled = node().GetBehaviour<ObjectPooledScript>()) pooled->DisableThisToPool();
}

}  // namespace mino
