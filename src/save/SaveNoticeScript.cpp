/*
 * Asks the save store for a notice on each frame the banner is hidden and shows what it gets;
 * while the banner is up no other is taken, until a press or the time limit hides it.
 */
#include "save/SaveNoticeScript.h"

#include "engine/Node.h"
#include "engine/SaveStore.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Time.h"

namespace mino {

void SaveNoticeScript::Awake() {
  banner->button().onClick.Subscribe([this] { banner->SetActive(false); });
}

void SaveNoticeScript::Update() {
  if (banner->activeSelf()) {
    shownFor += time().unscaledDeltaTime;
    if (shownFor >= shownSeconds) banner->SetActive(false);
    return;
  }
  SaveStore* store = scene().services.save;
  if (!store) return;
  if (std::optional<std::string> notice = store->TakeNotice()) {
    textViewer->setText(*notice);
    shownFor = 0;
    banner->SetActive(true);
  }
}

}  // namespace mino
