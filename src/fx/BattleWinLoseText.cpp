/*
 * Plays the caption as one coroutine started on every enable. It ends by hiding its own node, so
 * the next show starts it again.
 */
#include "fx/BattleWinLoseText.h"

#include "engine/Node.h"
#include "engine/Time.h"
#include "fx/SpriteSlider.h"

namespace mino {

void BattleWinLoseText::OnEnable() { StartSequence(ShowCaption()); }

Sequence BattleWinLoseText::ShowCaption() {
  // Re-showing the caption is what starts its slide in.
  text->node().SetActive(false);
  text->node().SetActive(true);
  bgImage->color = Color{0, 0, 0, 0};
  // Alpha rises by 1 a second, so reaching 0.75 takes about 0.75 s.
  while (bgImage->color.a < backgroundAlpha) {
    co_await Frame();
    bgImage->color.a += time().deltaTime;
  }
  co_await Seconds(wait1);
  text->GoBackWard();
  while (bgImage->color.a > 0) {
    co_await Frame();
    bgImage->color.a -= time().deltaTime;
  }
  node().SetActive(false);
}

}  // namespace mino
