/*
 * Turns the end-of-run reward panel on directly and off from inside a sequence, tolerating an
 * unassigned panel in both.
 */
#include "run/EndGameRewardViewer.h"

#include "engine/Node.h"

namespace mino {

void EndGameRewardViewer::MakeRewardPage() {
  if (rewardPanel) rewardPanel->SetActive(true);
}

void EndGameRewardViewer::CloseRewardPage() { StartSequence(CloseRewardPageSequence()); }

Sequence EndGameRewardViewer::CloseRewardPageSequence() {
  if (rewardPanel) rewardPanel->SetActive(false);
  co_await Frame();
}

}  // namespace mino
