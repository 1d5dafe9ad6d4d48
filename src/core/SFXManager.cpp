/*
 * Passes sound requests to the scene's audio service, staying silent without one.
 */
#include "core/SFXManager.h"

#include <iostream>

#include "engine/Scene.h"
#include "engine/Services.h"

namespace mino {

void SFXManager::PlaySfx(int _index) {
  if (_index < 0 || _index >= sfxCount) {
    std::clog << "SFXManager: there is no sound " << _index << "; nothing plays\n";
    return;
  }
  if (AudioOut* audio = scene().services.audio) audio->PlayClip(_index);
}

void SFXManager::PlayWhoosh() {
  // Clip 9 would fail PlaySfx's range check (0 to 8), so it goes out directly.
  if (AudioOut* audio = scene().services.audio) audio->PlayClip(whooshClip);
}

}  // namespace mino
