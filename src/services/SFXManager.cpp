/*
 * Plays clips by number through the scene's audio output; when the scene has none, calls do
 * nothing.
 */
#include "services/SFXManager.h"

#include "engine/Scene.h"
#include "engine/Services.h"

namespace mino {

void SFXManager::PlaySfx(int _index) {
  if (AudioOut* audio = scene().services.audio) audio->PlayClip(_index);
}

void SFXManager::PlayWhoosh() {
  if (AudioOut* audio = scene().services.audio) audio->PlayClip(whooshClip);
}

}  // namespace mino
