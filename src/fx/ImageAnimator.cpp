/*
 * Steps an element's picture through a list as time passes, wrapping at the end.
 */
#include "fx/ImageAnimator.h"

#include "engine/Node.h"
#include "engine/Time.h"
#include "core/TimeHair.h"

namespace mino {

void ImageAnimator::Awake() { image = &node().image(); }

void ImageAnimator::Update() {
  timer += time().deltaTime;
  if (!TimerExceeds(timer, timePerFrame) || spriteList.empty()) return;
  // Cleared rather than reduced by timePerFrame, so one long frame advances one picture at most.
  timer = 0;
  _index = (_index + 1) % static_cast<int>(spriteList.size());
  image->sprite = spriteList[static_cast<size_t>(_index)];
}

}  // namespace mino
