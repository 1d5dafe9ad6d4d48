#include "run/QuitConfirmScript.h"

#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "run/SettingsManager.h"

namespace mino {

namespace {
void Repause() {
  TotalManager::instance->settingsManager->ApplyTimeScale();
}
}  // namespace

bool QuitConfirmScript::isOpen() const { return box && box->activeSelf(); }

void QuitConfirmScript::Open() {
  if (!box) return;
  // Done before Repause, because the settings manager's isPaused reads isOpen().
  box->SetActive(true);
  Repause();
}

void QuitConfirmScript::Close() {
  if (!box) return;
  box->SetActive(false);
  Repause();
}

void QuitConfirmScript::OnQuitConfirmed() {
  if (App* app = scene().services.app) app->Quit();
}

}  // namespace mino
