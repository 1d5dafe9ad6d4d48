#include "text/TutorialManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/SFXManager.h"
#include "core/TotalManager.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/SaveStore.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Time.h"

namespace mino {

namespace {
constexpr int kConfirmSfx = 0;
constexpr float kFirstPanelDelay = 1;  // after the loading screen is gone
constexpr float kOfferDelay = 1;       // every panel waits this long, then its own extra wait
constexpr float kFadeInTime = 1.5f;    // the blocker darkens over the first second of it

void SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}
}  // namespace

void TutorialManager::Awake() {
  // Nothing can be pressed until the loading screen is done.
  ShowBlocker(true);
  if (cg) cg->alpha = 0;
}

void TutorialManager::ToStart() {
  if (toStartDone) return;
  toStartDone = true;
  ShowBlocker(false);
  if (IsConfirmed(0)) return;
  StartSequence(VeryInitialSequence());
  // Raised again to cover the delay before CheckTutorial(0), so nothing can be pressed in that
  // second.
  ShowBlocker(true);
}

Sequence TutorialManager::VeryInitialSequence() {
  co_await Seconds(kFirstPanelDelay);
  CheckTutorial(0);
}

bool TutorialManager::CheckTutorial(int index) {
  if (index < 0 || index >= panelCount) return false;
  // Tested before anything is hidden or counted, so a repeated offer does not restart the panel's
  // wait or fade.
  if (index == pendingPanelInner) return true;
  // A confirmed panel offered while another waits must not lift that one's blocker.
  if (pendingPanelInner != noPanel && IsConfirmed(index)) return false;
  ShowBlocker(false);
  HideAllPanelsAndArrows();
  if (IsConfirmed(index)) return false;
  isTutoStage = true;
  ShowBlocker(true);
  if (cg) {
    cg->interactable = true;
    cg->blocksRaycasts = true;
  }
  pendingPanelInner = index;
  // The sequence keeps its own number; once a later offer raises the counter, the older one finds
  // a mismatch and ends without showing its panel.
  StartSequence(TutoSequence(index, ++offerCount));
  return true;
}

float TutorialManager::ExtraWaitOf(int index) {
  switch (index) {
    case 1: return 1.5f;
    case 2: return 3;
    case 3: return 4;
    case 4: return 4;
    default: return 0;
  }
}

Sequence TutorialManager::TutoSequence(int index, int offer) {
  if (cg) cg->alpha = 0;
  co_await Seconds(kOfferDelay);
  if (const float extra = ExtraWaitOf(index); extra > 0) co_await Seconds(extra);
  // A panel must not take the screen from under a held card or skill: it waits for the release.
  while (SomethingHeld()) {
    if (offer != offerCount) co_return;
    co_await Frame();
  }
  for (float elapsed = 0; elapsed < kFadeInTime; elapsed += time().deltaTime) {
    if (offer != offerCount) co_return;  // a newer panel took the screen
    if (cg) cg->alpha = std::min(1.f, elapsed);
    co_await Frame();
  }
  if (offer != offerCount) co_return;
  if (cg) cg->alpha = 1;
  SetShown(tutoPanelList.at(static_cast<size_t>(index)), true);
}

std::string TutorialManager::FlagKey(int step) { return std::string(flagKeyPrefix) + std::to_string(step); }

void TutorialManager::UnleashTutorial(int index) {
  TotalManager* hub = TotalManager::instance;
  hub->sfxManager->PlaySfx(kConfirmSfx);
  if (SaveStore* store = scene().services.save) store->Save(FlagKey(index), true);
  if (index == pendingPanelInner) pendingPanelInner = noPanel;
  HideAllPanelsAndArrows();
  ShowBlocker(false);
  if (index >= 0 && static_cast<size_t>(index) < tutoArrowList.size())
    SetShown(tutoArrowList[static_cast<size_t>(index)], true);
}

void TutorialManager::ArrowDisolver() {
  for (Node* arrow : tutoArrowList) SetShown(arrow, false);
}

bool TutorialManager::SomethingHeld() const {
  return (aimHeld && aimHeld()) || input().GetMouseButton();
}

bool TutorialManager::IsConfirmed(int index) const {
  SaveStore* store = scene().services.save;
  return store && store->HasKey(FlagKey(index));
}

void TutorialManager::ShowBlocker(bool shown) { SetShown(screenBlocker, shown); }

void TutorialManager::HideAllPanelsAndArrows() {
  for (Node* panel : tutoPanelList) SetShown(panel, false);
  ArrowDisolver();
}

}  // namespace mino
