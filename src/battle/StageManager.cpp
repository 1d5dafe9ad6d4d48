/*
 * Drives a battle from the press on a map node to the win or the loss. StartDelay sets the battle
 * up, Update watches the state every frame, and ChangeStateToDrawWaiting carries each used card
 * through to the next turn, until a clear or game-over sequence takes over. The sequences keep
 * step with flying fragments through shared counters, which Settle and Drain wait on.
 * interactiveStateInner says what the player may do, while battleTransitionInner locks the toggles
 * and the map nodes during set-up and ending. The setters also refresh labels and buttons, so
 * values should change through them.
 */
#include "battle/StageManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iostream>
#include <string_view>

#include "battle/BattleMapNode.h"
#include "battle/CircularFlyingScript.h"
#include "battle/ConcentrateHighlighter.h"
#include "battle/CursorScript.h"
#include "battle/FieldSlotScript.h"
#include "battle/RunSide.h"
#include "battle/ScoringViewerScript.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "battle/TokenManager.h"
#include "battle/TokenScript.h"
#include "core/GameEvent.h"
#include "core/ObjectPooler.h"
#include "core/SFXManager.h"
#include "core/TotalManager.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "fx/CharPortraitAnimController.h"
#include "fx/FadeInOutScript.h"
#include "fx/SpriteSlider.h"
#include "services/AudioManager.h"
#include "services/PlayServiceIds.h"
#include "services/PlayServiceManager.h"
#include "text/ShortDialogueScript.h"
#include "text/TranslateManager.h"
#include "text/TutorialManager.h"

namespace mino {

namespace {

using MapButtonType = MapButtonDataClass::MapButtonType;

// Writes prefix + number into a label without building a string on the heap.
void SetNumberLabel(Node* node, std::string_view prefix, long long number) {
  if (!node) return;
  std::array<char, 48> buffer{};
  // Cuts the prefix to 24 characters at most, which leaves 24 for the number; the longest long
  // long needs 20 with its sign.
  const size_t n = std::min(prefix.size(), buffer.size() - 24);
  std::copy_n(prefix.data(), n, buffer.data());
  auto [end, ec] = std::to_chars(buffer.data() + n, buffer.data() + buffer.size(), number);
  node->label().setText(std::string_view(buffer.data(), static_cast<size_t>(end - buffer.data())));
}

// Shows an element again even when it is shown already, so that its when-shown work (a caption,
// a slide in) starts over.
void Reshow(Node* node) {
  if (!node) return;
  node->SetActive(false);
  node->SetActive(true);
}

// A panel slides in whenever it is shown. One already shown is not hidden first: hiding would
// stop the sequences of everything on it (cards gliding, tokens), so its slide starts directly.
void SlideIn(SpriteSlider* panel) {
  if (!panel) return;
  if (panel->node().activeSelf()) panel->OnEnable();
  else panel->node().SetActive(true);
}

void SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

TotalManager& Hub() { return *TotalManager::instance; }

void PlaySfx(int index) {
  Hub().sfxManager->PlaySfx(index);
}


void FadeOut() {
  Hub().fadeInOuter->MakeFadeOut(true);
}

void FadeIn() {
  Hub().fadeInOuter->MakeFadeIn(true);
}

// A missing node counts as the origin, so a launch from or to it still has a position.
Vec2 PositionOf(const Node* node) { return node ? node->position().xy() : Vec2{}; }

// A harm effect shown at an element's place.
void HarmEffectAt(const Node& target) {
  Hub().harmfulEffectOp->MakeObjectFromPool()->node().setPosition(target.position());
}

}  // namespace

// ---- properties ----

void StageManager::setStageLv(float value) {
  stageLvInner = value;
  // Only the label is rounded, the fraction stays in the field: 3.25 shows as 3 and 3.5 as 4.
  SetNumberLabel(stageLvTextViewer, "Lv. ", std::lround(value));
}

void StageManager::setRemainedEnemies(int value) {
  remainedEnemiesInner = value;
  RefreshRemainedEnemiesLabel();
}

void StageManager::RefreshRemainedEnemiesLabel() {
  if (!remainedEnemiesTextViewer) return;
  // Depends on currentMap, so a new battle must set its map before it sets the remaining enemies.
  // A last-boss battle has no countdown to show.
  const bool lastBoss = currentMapType() == MapButtonType::lastBoss;
  remainedEnemiesTextViewer->SetActive(!lastBoss);
  if (!lastBoss) SetNumberLabel(remainedEnemiesTextViewer, "", remainedEnemiesInner);
}

void StageManager::setTurn(int value) {
  turnInner = value;
  SetNumberLabel(turnTextViewer, "Turn ", value);
}

void StageManager::setScore(int value) {
  scoreInner = value;
  SetNumberLabel(scoreTextViewer, "SCORE ", value);
  SetNumberLabel(mapScoreTextViewer, "SCORE ", value);
}

void StageManager::setInteractiveState(InteractiveState value) {
  interactiveStateInner = value;
  // Runs after the state is stored, because ToggleUsable reads it. Leaving interactable also
  // blanks the card highlights, since their pulse stops running and would freeze at its last
  // brightness.
  RefreshToggles();
  if (value != InteractiveState::interactable)
    for (FadeGroup* cg : cardCg) cg->alpha = 0;
}

MapButtonDataClass::MapButtonType StageManager::currentMapType() const {
  // With no map chosen the type reads as a plain battle and the defeat count as 0.
  return currentMap ? currentMap->currentMapButtonData().mapButtonType : MapButtonType::battle;
}

int StageManager::currentDefeatCount() const {
  return currentMap ? currentMap->currentMapButtonData().defeatCount : 0;
}

// ---- toggles ----

bool StageManager::ToggleUsable() const {
  // Tested before the state: both win sequences are already in mapping while they still run, and
  // the toggles must stay off until they finish.
  if (battleTransitionInner) return false;
  if (interactiveStateInner == InteractiveState::mapping) return true;
  if (interactiveStateInner != InteractiveState::interactable) return false;
  // The turn can come back with the player dead a frame before the check that ends the battle:
  // neither a look at the map nor the way home may slip in ahead of the game over.
  if (Hub().statusManager->hp() <= 0) return false;
  const ConcentrateHighlighter* highlighter = Hub().concentrateHighlighter;
  // An interactable turn also keeps the toggles off while the highlighter's picture is enabled.
  return !(highlighter->image && highlighter->image->enabled);
}

void StageManager::RefreshToggles() {
  const bool usable = ToggleUsable();
  for (Node* toggle : {mapToggleButton, menuToggleButton}) {
    if (!toggle) continue;
    toggle->button().interactable = usable;  // drawn dimmed while off
  }
}

// ---- per frame ----

void StageManager::Awake() {
  // The boss portrait panel waits out of view until a last-boss battle calls it in.
  if (bossPortSlider) bossPortSlider->node().SetActive(false);
}

void StageManager::Update() {
  // Goes first so that a turn handed back by the alarm gets its highlight pulse, its toggles and
  // the end-of-battle check in the same frame.
  UpdateSystemAlarm();
  UpdateCardHighlightPulse();
  UpdateToggleAndCardEffectEnd();
  UpdateCheckTurnStart();
}

void StageManager::UpdateSystemAlarm() {
  if (systemAlarmTimer <= 0) return;
  systemAlarmTimer -= time().deltaTime;
  // Steps of 1/60 s do not add up exactly in a float: allow for the rounding.
  constexpr float kSlack = 1e-4f;
  // The timer starts at 2, so the clamp holds the message fully opaque for the first second and
  // fades it out over the last one.
  if (systemAlarmObj) systemAlarmObj->fadeGroup().alpha = std::clamp(systemAlarmTimer, 0.f, 1.f);
  // Play resumes with one second left, while the text is still fading. The state is tested so that
  // one set by something else in the meantime is not overwritten.
  if (systemAlarmTimer <= 1 + kSlack && interactiveStateInner == InteractiveState::systemMessage)
    setInteractiveState(InteractiveState::interactable);
  if (systemAlarmTimer <= kSlack) {
    systemAlarmTimer = 0;
    SetShown(systemAlarmObj, false);
  }
}

void StageManager::UpdateCardHighlightPulse() {
  if (interactiveStateInner != InteractiveState::interactable) return;
  // Swings between 0 and 1, one pulse in about 1.6 seconds.
  const float alpha = 0.5f + 0.5f * std::sin(4.f * static_cast<float>(time().time));
  for (FadeGroup* cg : cardCg) cg->alpha = alpha;
}

void StageManager::UpdateToggleAndCardEffectEnd() {
  if (interactiveStateInner == InteractiveState::interactable) {
    // Repeated every frame because hp and the highlighter can change without a change of state.
    RefreshToggles();
  } else if (interactiveStateInner == InteractiveState::cardEffectWaiting && cardEffectFragCounter <= 0) {
    // The state moves on before the sequence starts; left at cardEffectWaiting, the next frame
    // would start a second one.
    setInteractiveState(InteractiveState::drawWaiting);
    StartSequence(ChangeStateToDrawWaiting());
  }
}

bool StageManager::UpdateCheckTurnStart() {
  if (interactiveStateInner != InteractiveState::interactable) return true;
  TotalManager& hub = Hub();
  // Defeat is tested before victory, so a turn that kills the player and the last enemy together
  // is a loss. Each ending sequence leaves interactable before its first wait, which keeps this
  // check from starting it again.
  if (hub.statusManager->hp() <= 0) {
    std::clog << "게임오버!\n";
    StartSequence(GameOverSequence());
    return false;
  }
  if (currentMapType() == MapButtonType::lastBoss) {
    if (hub.tokenManager->isBossDefeated) {
      StartSequence(GameClearWithBossSequence());
      hub.tokenManager->currentBoss = nullptr;
    }
    return true;
  }
  // Both are needed: no enemies remaining to count down, and enough kills to reach the map's
  // defeat count.
  if (remainedEnemiesInner <= 0 && enemyKillCount >= currentDefeatCount()) {
    StartSequence(GameClearSequence());
    return false;
  }
  return true;
}

// ---- waits ----

Sequence StageManager::Settle() {
  while (allFragCounter != 0) co_await Frame();
  // This frame passes even when the counter was 0 from the start, and the counter is not tested
  // again after it. Drain has no such frame and returns at once when nothing is flying.
  co_await Frame();
}

Sequence StageManager::Drain() {
  while (allFragCounter != 0) co_await Frame();
}

// ---- battle set-up ----

Sequence StageManager::StartDelay(BattleMapNode* map) {
  // A battle is being fought behind the map: a press on its node must not start a second one.
  if (mapPeekInner || battleTransitionInner || !map) co_return;
  TotalManager& hub = Hub();
  StatusManager& status = *hub.statusManager;
  // Raised before the first wait, so a second press on a node during set-up is turned away by the
  // test above.
  battleTransitionInner = true;
  RefreshToggles();

  // 1.
  currentMap = map;
  const MapButtonDataStruct mapData = map->currentMapButtonData();
  const bool lastBoss = mapData.mapButtonType == MapButtonType::lastBoss;
  SlideAllPanelsIn();
  PlaySfx(2);
  status.setMp(hub.runSide->powerUpsInPlay().initialMana);
  status.setAp(0);
  status.expStorage = 0;
  hub.scoringManager->ResetForBattle();
  ClearGameBoard();
  SetShown(vsCharPortrait, true);
  // The level has to be in place before BattleStart is raised below, because the event carries it.
  setStageLv(mapData.stageLv);
  setTurn(1);
  setRemainedEnemies(mapData.defeatCount);
  enemyKillCount = 0;
  scene().gameEvents.Raise(GameEvent::BattleStart{hub.runSide->floorInPlay(),
                                                  mapData.mapButtonType, stageLvInner, currentDefeatCount()});
  hub.cursorScript->cardHistory.clear();
  co_await Frame();

  // 2.
  hub.tetrisCardManager->MakeNewSevenDeck();
  hub.tokenManager->SetAbleTokenList();

  // 3. and 4.
  if (lastBoss) co_await BossIntro();
  else co_await Seconds(wait2);
  // Both paths share this wait: a plain battle spends wait2 twice here, a last-boss battle once
  // after its intro.
  co_await Seconds(wait2);

  // 5. to 7.
  onLoadoutIntoPlay.Raise();
  // A plain battle clears currentBoss, so no boss of an earlier battle stays referenced.
  if (lastBoss) LaunchBossSpawn();
  else hub.tokenManager->currentBoss = nullptr;

  // Fragments launched so far must land before the battle-start handlers, the first draw and the
  // first enemies.
  co_await Drain();  // 8.

  // 9.
  onBattleStart.Raise();
  hub.tetrisCardManager->DrawCardsUntilFullHand();
  hub.tokenManager->MakeEnemiesByStageLv();

  co_await Drain();  // 10.

  // 11.
  battleTransitionInner = false;
  // The transition flag must be down before this call, which refreshes the toggles: ToggleUsable
  // refuses while the flag is up.
  setInteractiveState(InteractiveState::interactable);
  if (lastBoss && bossPortSlider) bossPortSlider->GoBackWard();
  // The level keeps its value; only the work of the setter runs again.
  status.setLv(status.lv());
}

Sequence StageManager::BossIntro() {
  TotalManager& hub = Hub();
  for (SpriteSlider* banner : {bossAlertSlider1, bossAlertSlider2}) {
    if (!banner) continue;
    // Flipped before the banner enters and again before it leaves, so the flag ends as it began
    // and the next boss battle plays the same way.
    banner->isFromRight = !banner->isFromRight;
    SlideIn(banner);
  }
  co_await Seconds(wait2);
  co_await Seconds(wait2);
  for (SpriteSlider* banner : {bossAlertSlider1, bossAlertSlider2}) {
    if (!banner) continue;
    banner->isFromRight = !banner->isFromRight;
    banner->GoBackWard();
  }
  co_await Seconds(wait2);
  // The panel borrows the sprite the opponent portrait shows at this moment, so that portrait has
  // to be set before the panel slides in.
  if (bossPortraitViewer && vsCharPortrait && vsCharPortrait->imageIf())
    bossPortraitViewer->image().sprite = vsCharPortrait->imageIf()->sprite;
  SlideIn(bossPortSlider);
  co_await Seconds(wait2);
  co_await Seconds(wait2);
  ShortDialogueScript* dialogue = hub.shortDialogue;
  dialogue->ShowShortDialogue();
  while (dialogue->isShortDialogueOn) co_await Frame();
  co_await Seconds(wait2);
}

void StageManager::LaunchBossSpawn() {
  TotalManager& hub = Hub();
  const auto& slots = hub.tokenManager->fieldSlots;
  // The random draw below needs at least one slot to pick from.
  if (slots.empty()) return;
  FieldSlotScript* slot = slots[static_cast<size_t>(random().Range(0, static_cast<int>(slots.size())))];
  auto* fragment =
      CircularFlyingScript::Launch(hub.bossSpawnFragmentOp, PositionOf(vsCharPortrait), PositionOf(&slot->node()));
  fragment->fragEffectTarget = &slot->node();
  // Cuts the fraction where the label rounds: a stage level of 7.8 shows as 8 but sends 7.
  fragment->fragEffectAmount = static_cast<int>(stageLvInner);
  // The portrait gives way to the fragment that starts from its place; StartDelay shows it again
  // for the next battle.
  SetShown(vsCharPortrait, false);
}

// ---- the end of one player action ----

Sequence StageManager::ChangeStateToDrawWaiting() {
  // Plays everything between a card's effect and the next free turn. The state stays drawWaiting
  // until step 17, so hp and kills are judged for the battle's end only once the whole turn has
  // played out.
  TotalManager& hub = Hub();
  TetrisCardManager& cards = *hub.tetrisCardManager;
  TokenManager& tokens = *hub.tokenManager;

  co_await Settle();  // 1.
  // 2.
  onTurnEnd.Raise();
  onCardUse.Raise(usedCardType);
  co_await Settle();  // 3.
  tokens.ReduceOneTurnToTokens();  // 4. not waited for: the cycle meets it only through the counters
  // The frame comes before the wait here, the reverse of Settle: fragments that the token work
  // launches during it are counted before Drain tests the counter.
  co_await Frame();
  co_await Drain();  // 5.
  DiscardLeftmostHandCard();  // 6.
  co_await Settle();  // 7.
  // Closes the gap left by the discarded card before the draw refills the hand.
  cards.HandCardAllMoveToLeft();  // 8.
  // Comes after the card's and the tokens' own effects, so their kills count together. Kills made
  // by the opponent's rule in step 12 fall into the next scoring.
  hub.scoringManager->CalcScore();
  co_await Drain();  // 9.
  co_await Seconds(wait1);
  cards.DrawCardsUntilFullHand();  // 10.
  cards.ReduceOneTurnToDeckCooltimed();
  co_await Settle();  // 11.
  StageEffector();  // 12.
  co_await Seconds(wait1);
  tokens.MakeEnemiesByStageLv();  // 13.
  // Raised after the new enemies are requested, so it first counts for the next batch; four turns
  // add one level. TurnEnd then carries the new level with the number of the turn that just ended,
  // because setTurn follows it.
  setStageLv(stageLvInner + 0.25f);
  scene().gameEvents.Raise(GameEvent::TurnEnd{turnInner, stageLvInner});
  setTurn(turnInner + 1);
  co_await Settle();  // 14.
  onNextTurn.Raise();  // 15.
  while (cardDrawFragCounter != 0) co_await Frame();  // 16.
  co_await Frame();
  setInteractiveState(InteractiveState::interactable);  // 17.
  UnlockTurnEndAchievements();
}

void StageManager::DiscardLeftmostHandCard() {
  // An empty hand gives no card, and the step passes without a discard.
  if (TetrisCardScript* card = Hub().tetrisCardManager->CardInHand(0)) card->DisableThis();
}

void StageManager::UnlockTurnEndAchievements() {
  PlayServiceManager& play = *PlayServiceManager::instance;
  const StatusManager& status = *Hub().statusManager;
  if (status.ap() >= 50) play.UnlockAchievement(PlayServiceIds::achievement_6);
  if (status.mp() >= 50) play.UnlockAchievement(PlayServiceIds::achievement_9);
}

// ---- system alarm ----

void StageManager::MakeSystemAlarm(SystemAlarmCode code) {
  PlaySfx(8);
  // The alarm takes the turn away and UpdateSystemAlarm gives it back as interactable, whatever
  // the state was before, so it belongs to moments when the player was free to act.
  setInteractiveState(InteractiveState::systemMessage);
  // A second alarm during the fade starts over at full length and full opacity.
  systemAlarmTimer = 2;
  if (systemAlarmObj) {
    systemAlarmObj->SetActive(true);
    systemAlarmObj->fadeGroup().alpha = 1;
  }
  using MiscWord = TranslateManager::MiscWord;
  MiscWord word;
  switch (code) {
    case SystemAlarmCode::notEnoughMana: word = MiscWord::notEnoughMana; break;
    case SystemAlarmCode::notEnoughCooltime: word = MiscWord::notEnoughCoolTime; break;
    case SystemAlarmCode::notEnoughSkillAmmo: word = MiscWord::notEnoughSkillAmmo; break;
    default: return;  // an unlisted code keeps the previous text
  }
  if (systemAlarmTextViewer) systemAlarmTextViewer->label().setText(TranslateManager::GetMiscWord(word));
}

// ---- the opponent's rule ----

void StageManager::StageEffector() {
  TotalManager& hub = Hub();
  const VsCharacter opponent = hub.runSide->opponentInPlay();
  // Only these two opponents have a rule here: betty takes 1 from each monster's power and 1 hp
  // from the player, dorothy adds 2 to each monster and heals the player by 2.
  if (opponent != VsCharacter::betty && opponent != VsCharacter::dorothy) return;
  const int powerChange = opponent == VsCharacter::betty ? -1 : 2;
  // A copy: a monster killed by the change leaves the field, and the finder's list with it.
  const TokenList monsters = hub.tokenManager->ReturnAllMonsterToken();
  for (TokenScript* monster : monsters) {
    // The copy can still list a monster that an earlier change in this loop took off the field.
    if (!monster->isOnField()) continue;
    HarmEffectAt(monster->node());
    monster->ChangePower(false, powerChange);
  }
  StatusManager& status = *hub.statusManager;
  if (status.hpHeart) HarmEffectAt(*status.hpHeart);
  if (opponent == VsCharacter::betty) {
    status.TakeDamage(1, GameEvent::DamageCause::opponentRule);
  } else {
    status.TakeHeal(2);
  }
}

void StageManager::ResetForRun() {
  // Cleared first, so that setRemainedEnemies below refreshes its label as for a plain battle even
  // after a last-boss run. The score is not reset here.
  currentMap = nullptr;
  setStageLv(0);
  setTurn(0);
  setRemainedEnemies(0);
  enemyKillCount = 0;
  wonBattleCount = 0;
}

float StageManager::ReturnStageLv(int floor, float magnitute) {
  const float f = static_cast<float>(floor);
  // Grows faster than the floor number: with magnitute 1, floor 1 gives 1.15 and floor 10 gives
  // (0.5 + 1.1) * 10 = 16.
  return (magnitute * 0.25f * f / 5.f + 1.1f) * f;
}

// ---- the board and the panels ----

void StageManager::ClearGameBoard() {
  TotalManager& hub = Hub();
  hub.tetrisCardManager->DeckClear();
  hub.tetrisCardManager->HandClear();
  hub.tokenManager->FieldClear();
  // Raised last, when deck, hand and field have already been told to clear.
  onBoardClear.Raise();
}

void StageManager::SlideAllPanelsIn() {
  for (SpriteSlider* panel : spriteSliderList) SlideIn(panel);
}

void StageManager::SlideAllPanelsOut() {
  for (SpriteSlider* panel : spriteSliderList) panel->GoBackWard();
}

// ---- battle end ----

Sequence StageManager::ConvertLeftoverMana() {
  TotalManager& hub = Hub();
  StatusManager& status = *hub.statusManager;
  while (status.mp() > 0) {
    // Sends half of what is left, at least 1, so 10 mana leaves as 5, 2, 1, 1, 1. Without the
    // minimum the last point would round to 0 and the loop would never end.
    const int amount = std::max(1, static_cast<int>(static_cast<float>(status.mp()) * 0.5f));
    auto* fragment = CircularFlyingScript::Launch(hub.emptyManaFragmentOp, PositionOf(status.mpGem),
                                                 PositionOf(status.lvTextViewer));
    fragment->fragEffectAmount = amount;
    // Mana is taken at launch and not on landing, so the loop's count does not depend on the
    // flights.
    status.setMp(status.mp() - amount);
    co_await Seconds(wait3);
  }
  // The caller goes on only when the fragments have landed.
  co_await Drain();
}

Sequence StageManager::GameClearSequence() {
  TotalManager& hub = Hub();
  // Holds the toggles off through the whole sequence, although the state set below would allow
  // them.
  battleTransitionInner = true;
  // 1.
  hub.tutoManager->isTutoStage = false;
  setInteractiveState(InteractiveState::mapping);
  scene().gameEvents.Raise(GameEvent::BattleEnd{true, turnInner});
  co_await Seconds(wait2);
  // 2.
  onBattleEnd.Raise();
  // Follows the battle-end handlers, which therefore run before the board is cleared.
  ClearGameBoard();
  Reshow(gameVictoryText);
  if (hub.statusManager->hp() == 1)
    PlayServiceManager::instance->UnlockAchievement(PlayServiceIds::achievement_12);
  co_await Seconds(wait2);
  // 3.
  hub.scoringManager->CalcScore();
  // The action is scored before this, so whatever the fragments bring on landing is not part of
  // those points.
  co_await ConvertLeftoverMana();
  co_await Seconds(wait2);
  // 4.
  FadeOut();
  PlaySfx(2);
  // The panels leave under the fade, and the wait after it passes before the map is switched on.
  SlideAllPanelsOut();
  co_await Seconds(wait2);
  // 5.
  ++wonBattleCount;
  SetShown(mapObj, true);
  SetShown(mapObjWithInventory, true);
  FadeIn();
  GoUpOneFloorForMapButtonInit();
  co_await Seconds(wait2);
  battleTransitionInner = false;
  // The state is not set again here, so the toggles need their own refresh once the flag is down.
  RefreshToggles();
}

void StageManager::ShowOpponentDefeatPicture(bool show) {
  if (!show) {
    // Hiding covers all five pictures and so does not depend on which opponent is in play.
    for (Node* picture : {bossAliceDefeat, bossBettyDefeat, bossCarrolDefeat, bossDorothyDefeat, bossEllieDefeat})
      SetShown(picture, false);
    return;
  }
  switch (Hub().runSide->opponentInPlay()) {
    case VsCharacter::alice: SetShown(bossAliceDefeat, true); break;
    case VsCharacter::betty: SetShown(bossBettyDefeat, true); break;
    case VsCharacter::carrol: SetShown(bossCarrolDefeat, true); break;
    case VsCharacter::dorothy: SetShown(bossDorothyDefeat, true); break;
    case VsCharacter::ellie: SetShown(bossEllieDefeat, true); break;
    default: break;  // the endless run has no opponent to show beaten
  }
}

Sequence StageManager::GameClearWithBossSequence() {
  TotalManager& hub = Hub();
  battleTransitionInner = true;
  // 1.
  hub.tutoManager->isTutoStage = false;
  setInteractiveState(InteractiveState::mapping);
  scene().gameEvents.Raise(GameEvent::BattleEnd{true, turnInner});
  // Stays off until step 9, so the player cannot leave the victory screen before a reward page has
  // been made.
  if (gameVictoryButton) gameVictoryButton->button().interactable = false;
  co_await Seconds(wait2);
  // 2.
  onBattleEnd.Raise();
  ClearGameBoard();
  co_await Seconds(wait2);
  // 3.
  hub.scoringManager->CalcScore();
  co_await ConvertLeftoverMana();
  // Recorded once the last points are in, so the stored best is the score the panel shows.
  const bool isNewRewardOpen = hub.runSide->SaveHighScoreForInfinite(true);
  co_await Seconds(wait2);
  // 4.
  ShowOpponentDefeatPicture(true);
  for (int i = 0; i < 4; ++i) co_await Seconds(wait2);
  // 5. A press already held lets it go on at once.
  while (!input().GetMouseButton()) co_await Frame();
  // 6.
  FadeOut();
  // The picture is removed only after both waits, behind the fade.
  co_await Seconds(wait2);
  co_await Seconds(wait2);
  // 7.
  ShowOpponentDefeatPicture(false);
  SlideAllPanelsOut();
  FadeIn();
  hub.runSide->LoadEndGameScore();
  SetShown(gameVictoryScreen, true);
  co_await Seconds(wait2);
  co_await Seconds(wait2);
  // 8.
  if (isNewRewardOpen) hub.runSide->MakeRewardPage();
  co_await Seconds(wait2);
  // 9.
  if (gameVictoryButton) gameVictoryButton->button().interactable = true;
  battleTransitionInner = false;
  RefreshToggles();
}

Sequence StageManager::GameOverSequence() {
  TotalManager& hub = Hub();
  battleTransitionInner = true;
  // 1.
  hub.tutoManager->isTutoStage = false;
  // With the state at menu the toggles stay off even after the transition flag falls at the end.
  setInteractiveState(InteractiveState::menu);
  scene().gameEvents.Raise(GameEvent::BattleEnd{false, turnInner});
  co_await Seconds(wait2);
  // 2.
  hub.charAnimController->SetDyingEffect(true);
  Reshow(gameOverText);
  // Needs hp to be exactly 0; a value below 0 does not count.
  if (hub.statusManager->hp() == 0)
    PlayServiceManager::instance->UnlockAchievement(PlayServiceIds::achievement_8);
  // The result is not used: a lost run opens no reward page from here. The board is not cleared in
  // this sequence either; the ways back to the menu do that.
  hub.runSide->SaveHighScoreForInfinite(false);
  for (int i = 0; i < 3; ++i) co_await Seconds(wait2);
  // 3.
  FadeOut();
  SlideAllPanelsOut();
  hub.audioManager->targetMusic = 2;
  PlaySfx(2);
  co_await Seconds(wait2);
  // 4.
  FadeIn();
  SetShown(gameOverScreen, true);
  hub.runSide->LoadEndGameScore();
  battleTransitionInner = false;
  RefreshToggles();
}

// ---- back to the menu ----

void StageManager::ShowMenuScreen() {
  TotalManager& hub = Hub();
  // The map screens belong to the battle side, so they are hidden here before the run shows its
  // menu.
  SetShown(mapObj, false);
  SetShown(mapObjWithInventory, false);
  hub.runSide->ShowMenu();
}

void StageManager::QuitRewardPageAndGoHome(Node* page) {
  TotalManager& hub = Hub();
  FadeOut();
  SetShown(page, false);
  FadeIn();
  ShowMenuScreen();
  hub.runSide->CloseRewardPage();
  ClearGameBoard();
  // After a last-boss win the state is still `mapping`: home is always `menu`.
  setInteractiveState(InteractiveState::menu);
}

void StageManager::OnReturnToMenuButtonClick() {
  // The same test that dims the button guards the press, so a call at a bad moment does nothing.
  if (!ToggleUsable()) return;
  TotalManager& hub = Hub();
  PlaySfx(0);
  PlaySfx(2);
  hub.tutoManager->ArrowDisolver();
  // Also lowers the peek flag; left up, it would make StartDelay refuse the map nodes of the next
  // run.
  ShowMapPeek(false);
  setInteractiveState(InteractiveState::menu);
  FadeIn();
  ShowMenuScreen();
  ClearGameBoard();
}

void StageManager::OnMapToggleClick() {
  if (!ToggleUsable()) return;
  // Between battles the state is mapping with no peek open. The map on screen is then the real
  // one, and there is no battle to return to, so the press is ignored.
  if (!mapPeekInner && interactiveStateInner != InteractiveState::interactable) return;
  PlaySfx(0);
  const bool open = !mapPeekInner;
  ShowMapPeek(open);
  // Closing returns to interactable, the only state a peek can be opened from.
  setInteractiveState(open ? InteractiveState::mapping : InteractiveState::interactable);
}

void StageManager::ShowMapPeek(bool show) {
  // The peek uses the same screens as the real map, so closing a peek that is not open must leave
  // them as they are.
  if (mapPeekInner == show) return;
  mapPeekInner = show;
  SetShown(mapObj, show);
  SetShown(mapObjWithInventory, show);
  SetShown(mapPeekBackButton, show);
}

void StageManager::GoUpOneFloorForMapButtonInit() {
  Hub().runSide->GoUpOneFloorForMapButtonInit();
}

}  // namespace mino
