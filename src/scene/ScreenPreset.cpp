/*
 * Drives a fresh game to a named screen by calling the same handlers a player's presses reach,
 * then stepping frames until the motion has settled. The game is expected to be new, since the
 * first step is what starts the menu. Waits are counted in steps, not in seconds.
 */
#include "scene/ScreenPreset.h"

#include "core/TotalManager.h"
#include "engine/Node.h"
#include "engine/Services.h"
#include "battle/StageManager.h"
#include "run/MenuManager.h"
#include "run/RewardManager.h"
#include "save/SaveLoadManager.h"
#include "scene/GameScene.h"

namespace mino {

namespace {
constexpr int kSettleFrames = 120;  // a page slide or a lock-pick is over by then
constexpr int kMenuPiecesFrames = 420;  // the falling pieces have all started
constexpr int kShownPoints = 40;

void StepFrames(GameScene& game, int frames) {
  for (int i = 0; i < frames; ++i) game.Step();
}
}  // namespace

void ScreenPreset::Show(GameScene& game, std::string_view screen) {
  MenuManager& menu = *game.hub().menuManager;
  game.Step();  // the menu's start
  if (screen == "title" || screen == "menu") {
    StepFrames(game, kMenuPiecesFrames);
  } else if (screen == "opponents") {
    // The page to slide in is the parent of the opponent menu, not the menu itself.
    menu.SeeSpecificMenuPageFromRight(menu.vsCharMenu->parent());
    StepFrames(game, kSettleFrames);
  } else if (screen == "map") {
    menu.OnGameStartButtonClick(VsCharacter::alice);
    StepFrames(game, kSettleFrames);
  } else if (screen == "reward" || screen == "inventory") {
    menu.OnGameStartButtonClick(VsCharacter::alice);
    StepFrames(game, kSettleFrames);
    if (screen == "inventory") {
      game.hub().stageManager->OnInventoryButtonClick();
    } else {
      RewardManager& rewards = *game.hub().rewardManager;
      // The rewards are made first, then the page that offers them; the slot list must hold at
      // least two entries by the time the middle one is selected.
      rewards.MakeRewardForThatStage();
      rewards.MakeRewardSelectPage(RewardType::card);
      game.Step();
      rewards.setCurrentSeletedReward(rewards.rewardSlotList.at(1));  // the cursor on the middle choice
    }
    StepFrames(game, 2);
  } else if (screen == "powerup") {
    // Written before the endless run starts, so that the start finds 40 points in the save. It
    // replaces the value in the store the scene was given, and is skipped when there is none.
    if (SaveStore* store = game.scene().services.save) store->Save(SaveLoadManager::savedSpKey, kShownPoints);
    menu.OnGameStartButtonClickForInfiMode();
    StepFrames(game, kSettleFrames);
  }
}

}  // namespace mino
