#include "bot/ScreenPreset.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "battle/FieldSlotScript.h"
#include "battle/HandSlotScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "battle/TokenManager.h"
#include "battle/TokenScript.h"
#include "bot/BotPlayer.h"
#include "core/InventoryStruct.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/HistoryRow.h"
#include "engine/Node.h"
#include "engine/SaveChange.h"
#include "engine/SaveStore.h"
#include "engine/Services.h"
#include "run/DailyChallenge.h"
#include "run/InventoryViewScript.h"
#include "run/MapButtonScript.h"
#include "run/MenuManager.h"
#include "run/RewardManager.h"
#include "run/SettingsManager.h"
#include "save/CompendiumBook.h"
#include "save/CompendiumPanelScript.h"
#include "save/DailyPanelScript.h"
#include "save/HistoryPanelScript.h"
#include "save/RunDetailPanelScript.h"
#include "save/RunHistoryRecord.h"
#include "save/RunJournal.h"
#include "save/RunTapeRecorder.h"
#include "save/SaveLoadManager.h"
#include "save/StatsPanelScript.h"
#include "scene/BattleLauncher.h"
#include "scene/GameScene.h"
#include "scene/RunWatch.h"
#include "services/AchievementPanelScript.h"
#include "services/LeaderboardPanelScript.h"
#include "services/PlayServiceIds.h"
#include "services/PlayServiceManager.h"
#include "text/ShortDialogueScript.h"
#include "text/TutorialManager.h"

namespace mino {

namespace {
constexpr int kSettleFrames = 120;  // a page slide or a lock-pick is over by then
constexpr int kMenuPiecesFrames = 420;  // the falling pieces have all started
constexpr int kShownPoints = 40;

constexpr int kBattleFloor = 2;
constexpr int kCardsBeforeShot = 3;  // a battle a few turns in: hurt tokens, a score, some hp gone
constexpr int kAimFrames = 40;  // held past the half second that arms a card
constexpr Vec2 kBesideTheField{2.65f, 0.5f};  // world position a press passes a waiting line at
constexpr int kWaitFrames = 60 * 60;

void StepFrames(GameScene& game, int frames) {
  for (int i = 0; i < frames; ++i) game.Step();
}

// Steps until `done` holds, for at most a minute of play, then `settle` frames more.
template <class Cond>
void StepUntil(GameScene& game, Cond done, int settle) {
  for (int i = 0; i < kWaitFrames && !done(); ++i) game.Step();
  StepFrames(game, settle);
}

bool Interactable(GameScene& game) {
  return game.hub().stageManager->interactiveState() == InteractiveState::interactable;
}

// Steps until the player may act, passing the lines a boss says on the way in.
void StepToInteractable(GameScene& game, BotPlayer& bot) {
  for (int i = 0; i < kWaitFrames && !Interactable(game); ++i) {
    if (const ShortDialogueScript* line = game.hub().shortDialogue; line && line->isPassable) {
      bot.Press(kBesideTheField);
      bot.Release();
    } else {
      game.Step();
    }
  }
}

// A battle against alice some cards in, played through the pointer by the bot.
constexpr int kCardsBeforeVictory = 0;
constexpr int kVictoryScore = 1240;

void PlayIntoBattle(GameScene& game, BotPlayer& bot, int floor, int cards = kCardsBeforeShot) {
  BattleLauncher::StartBattle(game.hub(), floor, VsCharacter::alice);
  for (int i = 0; i < cards; ++i) {
    StepToInteractable(game, bot);
    if (game.hub().statusManager->hp() <= 0) break;
    bot.PlayOneCard();
  }
  StepToInteractable(game, bot);
}

// The middle hand card held over the field: its piece previews where it would land.
void AimAHandCard(GameScene& game, BotPlayer& bot) {
  const auto& slots = game.hub().tetrisCardManager->handSlots;
  for (size_t i = slots.size() / 2; i < slots.size(); ++i) {
    if (!slots[i]->tetrisCardBelonged) continue;
    bot.Press(slots[i]->tetrisCardBelonged->node().position().xy());
    bot.AimOverField(true);
    StepFrames(game, kAimFrames);
    return;
  }
}

// A T piece held just off the snap points over a trap and two monsters, one of which it kills.
void AimOverATrapAndTwoMonsters(GameScene& game, BotPlayer& bot) {
  using TokenType = TokenDataClass::TokenType;
  TokenManager& field = *game.hub().tokenManager;
  StageManager& stage = *game.hub().stageManager;
  const int kills = stage.enemyKillCount;
  field.FieldClear();
  stage.enemyKillCount = kills;
  const std::pair<int, TokenType> tokens[] = {{4, TokenType::trap}, {5, TokenType::skeleton}, {6, TokenType::slime},
                                              {11, TokenType::potion}, {13, TokenType::skeleton}};
  const int powers[] = {3, 5, 2, 4, 6};
  for (size_t i = 0; i < std::size(tokens); ++i) {
    TokenScript* token = field.PlaceToken(field.fieldSlots[static_cast<size_t>(tokens[i].first)], tokens[i].second, 1);
    TokenDataStruct d = token->currentTokenData();
    d.tokenPower = powers[i];
    token->setCurrentTokenData(d);
  }
  TetrisCardScript* card = game.hub().tetrisCardManager->CardInHand(2);
  if (!card) return;
  TetrisCardDataStruct d = card->currentCardData();
  d.minoType = TetrisCardData::MinoType::T;
  d.minoRotation = TetrisCardData::MinoRotation::rotate0;
  d.minoPower = 3;
  card->setCurrentCardData(d);
  bot.Press(card->node().position().xy());
  const float s = field.fieldSize;
  bot.MoveTo(field.fieldSlots[5]->node().position().xy() + Vec2(0.3f * s, -0.3f * s));
  StepFrames(game, kAimFrames);
}

bool Shown(const Node* n) { return n && n->activeInHierarchy(); }

// Every screen is shown as a returning player sees it: the tutorial confirmed, the loading
// screen gone.
void PassTheWelcome(GameScene& game) {
  if (SaveStore* store = game.scene().services.save)
    for (int i = 0; i < TutorialManager::panelCount; ++i)
      if (!store->HasKey(SaveLoadManager::TutoFlagKey(i))) store->Save(SaveLoadManager::TutoFlagKey(i), true);
  if (PlayServiceManager::instance) PlayServiceManager::instance->FinishLoading();
}

// A machine with a few runs behind it: some best scores and what they unlocked.
constexpr std::pair<const char*, int> kShownScores[] = {{"infi:23", 1840}, {"alice:13", 2650}, {"betty:9", 1210},
                                                        {"carrol:4", 380}};
constexpr const char* kShownAchievements[] = {PlayServiceIds::achievement, PlayServiceIds::achievement_2,
                                              PlayServiceIds::achievement_6, PlayServiceIds::achievement_19,
                                              PlayServiceIds::achievement_20};
void ShowPlayServicePanel(GameScene& game, bool board) {
  if (GameService* service = game.scene().services.gameService) {
    for (const auto& [tag, score] : kShownScores) service->ReportScore(PlayServiceIds::leaderboard_highscore, score, tag);
    for (const char* id : kShownAchievements) service->ReportAchievement(id, 100);
  }
  if (board) game.playServicePanels().leaderboard->Open();
  else game.playServicePanels().achievements->Open();
  StepFrames(game, 2);
}

// A player with a dozen runs behind them: won and lost runs against the opponents, endless climbs
// and a run left behind, each with its floors' hp and score.
RunHistoryEntry ShownRun(int i) {
  using Result = RunHistoryEntry::Result;
  using S = TetrisCardData::SpecialType;
  using K = SkillDataClass::SkillCode;
  using A = ArtifactDataClass::ArtifactCode;
  constexpr VsCharacter kOpponents[] = {VsCharacter::alice, VsCharacter::infi, VsCharacter::betty, VsCharacter::alice,
                                        VsCharacter::carrol, VsCharacter::infi};
  RunHistoryEntry e;
  e.opponent = kOpponents[i % 6];
  e.mode = e.opponent == VsCharacter::infi ? GameMode::infinite : GameMode::normal;
  const int top = e.mode == GameMode::infinite ? 18 + 7 * i : 13 + (i % 3) * 3;
  e.result = e.mode == GameMode::infinite ? Result::lost : (i % 4 == 0 ? Result::won : i % 4 == 3 ? Result::abandoned : Result::lost);
  e.floor = e.result == Result::won ? top : top - 2 - i % 5;
  e.seed = 1000003ull * static_cast<uint64_t>(i + 1);
  e.startedAt = "2027-01-0" + std::to_string(1 + i / 5) + " 1" + std::to_string(i % 10) + ":05";
  e.finishedAt = "2027-01-0" + std::to_string(1 + i / 5) + " 1" + std::to_string(i % 10) + ":4" + std::to_string(i % 10);
  int hp = 20, score = 0;
  for (int f = 1; f <= e.floor; ++f) {
    score += 180 * f + 37 * (f % 4) * i;
    hp = std::max(1, hp + (f % 3 == 0 ? 9 : -3) + (f % 5));
    e.floors.push_back({f, f == e.floor && e.result == Result::lost ? 0 : hp, 1 + f * 2 / 3, score});
  }
  e.score = score;
  e.level = e.floors.back().lv;
  e.turns = 6 * e.floor + i;
  e.playSeconds = 95.0 * e.floor + 13 * i;
  e.endedBy = e.result == Result::won ? "lastBoss" : (i % 2 ? "skeleton" : "beast");
  e.kit.InventoryList_Card = {{S::knockBack, 0, 1}, {S::fireStrike, 2, 1}, {S::smash, 1, 1}, {S::heal, i % 3, 1}};
  e.kit.InventoryList_Skill = {K::rotate, K::powerUp, K::smallArmour};
  e.kit.InventoryList_Artifact = {{A::hoof, 0}, {A::clover, 0}, {A::heart, 0}};
  if (i % 2) e.kit.InventoryList_Artifact.push_back({A::luckyShield, 0});
  e.contentVersion = MINO_VERSION;
  return e;
}

constexpr int kShownRuns = 12;

void KeepShownRuns(GameScene& game) {
  SaveStore* store = game.scene().services.save;
  if (!store) return;
  for (int i = 0; i < kShownRuns; ++i)
    store->CommitWithHistory({}, {0, RunHistoryRecord::version, RunHistoryRecord::Encode(ShownRun(i)), {}},
                             RunHistoryRecord::kept);
}

// A few days' challenges played: the best of each day.
void KeepShownDays(GameScene& game) {
  SaveStore* store = game.scene().services.save;
  if (!store) return;
  for (int i = 0; i < 4; ++i) {
    RunHistoryEntry e = ShownRun(i);
    e.dailyDate = "2026-12-2" + std::to_string(6 + i);
    e.opponent = DailyChallenge::OpponentOf(e.dailyDate);
    e.mode = GameMode::normal;
    store->CommitWithHistory({}, {0, RunHistoryRecord::version, RunHistoryRecord::Encode(e), {}}, RunHistoryRecord::kept);
  }
}

// What those runs met: the first monsters, the starting cards, a few rewards.
void MeetAFewThings(GameScene& game) {
  SaveStore* store = game.scene().services.save;
  CompendiumBook* book = game.hub().saveLoadManager->compendium;
  if (!store || !book) return;
  store->Save(CompendiumBook::bookKey,
              nlohmann::json{{"monsters", {"skeleton", "golem", "slime", "beast", "boss_alice"}},
                             {"specials", {"normal", "knockBack", "fireStrike", "smash", "heal"}},
                             {"skills", {"rotate", "powerUp", "smallArmour"}},
                             {"artifacts", {"hoof", "clover", "heart", "luckyShield"}}});
  book->LoadFromSave();
}

// A run a few floors in: more cards, and the artifacts a player would have picked up by then.
using SpecialType = TetrisCardData::SpecialType;
using ArtifactCode = ArtifactDataClass::ArtifactCode;
constexpr InventoryTetrisCard kCarriedCards[] = {
    {SpecialType::fireStrike, 1, 1}, {SpecialType::smash, 2, 1}, {SpecialType::iceStrike, 0, 1}, {SpecialType::heal, 1, 1}};
constexpr ArtifactCode kCarriedArtifacts[] = {ArtifactCode::hoof, ArtifactCode::clover, ArtifactCode::heart,
                                              ArtifactCode::luckyShield};

void CarryAFewFloorsWorth(GameScene& game) {
  InventoryStruct& inventory = game.hub().stageManager->currentInventory;
  for (const InventoryTetrisCard& card : kCarriedCards) inventory.InventoryList_Card.push_back(card);
  for (ArtifactCode code : kCarriedArtifacts) inventory.InventoryList_Artifact.push_back({code, 0});
}

// A card reward taken with a full bag: the delete page lists all six cards, one of them marked.
void OpenTheDeletePage(GameScene& game) {
  CarryAFewFloorsWorth(game);
  RewardManager& rewards = *game.hub().rewardManager;
  rewards.MakeRewardForThatStage();
  rewards.MakeRewardSelectPage(RewardType::card);
  game.Step();
  rewards.setCurrentSeletedReward(rewards.rewardSlotList.at(0));
  rewards.OnSelectButtonClicked();
  // The taken card's flight to the bag is over.
  StepUntil(game, [&] { return game.hub().rewardFragmentOp->enabledList.empty(); }, 2);
  rewards.setCurrentSeletedReward(rewards.rewardSlotList.at(2));
}

// A monster on the field held down: its detail panel open beside it, the monster lifted.
void HoldAMonster(GameScene& game, BotPlayer& bot) {
  const TokenList monsters = game.hub().tokenManager->ReturnAllMonsterToken();
  if (monsters.empty()) return;
  bot.Press(monsters[0]->node().position().xy());
  StepFrames(game, kSettleFrames / 4);
}

// A run against alice played by the pointer into its first battle, a few cards in, then watched
// again from its start to where it was left.
void WatchARun(GameScene& game, BotPlayer& bot) {
  MenuManager& menu = *game.hub().menuManager;
  menu.OnGameStartButtonClick(VsCharacter::alice);
  StepFrames(game, kSettleFrames);
  bot.Press(menu.mapButtonList.at(static_cast<size_t>(menu.currentFloor()))->node().position().xy());
  bot.Release();
  for (int i = 0; i < kCardsBeforeShot; ++i) {
    StepToInteractable(game, bot);
    bot.PlayOneCard();
  }
  StepToInteractable(game, bot);
  SaveLoadManager& saves = *game.hub().saveLoadManager;
  const std::string tape = saves.recorder->Finish();
  RunWatch& watch = *game.records().watch;
  watch.Watch(saves.journal->entry(), tape);
  watch.ToggleSpeed();
  watch.ToggleSpeed();
  StepUntil(game, [&] { return watch.isOver(); }, 60 * 60);
}

// A new player's first launch: the loading screen gone and the first tutorial panel up over the
// menu. A save folder whose player has confirmed that panel shows the menu alone.
void ShowFirstPanel(GameScene& game) {
  PlayServiceManager::instance->FinishLoading();
  SaveStore* store = game.scene().services.save;
  const bool returning = store && store->HasKey(SaveLoadManager::TutoFlagKey(0));
  const Node* panel = game.hub().tutoManager->tutoPanelList.at(0);
  StepUntil(game, [&] { return returning || Shown(panel); }, kSettleFrames);
}

// The last boss's line before its battle, typed out whole and waiting for the press that closes it.
void ShowBossLine(GameScene& game) {
  BattleLauncher::StartBattle(game.hub(), BattleLauncher::TopFloor(VsCharacter::alice), VsCharacter::alice);
  const ShortDialogueScript& line = *game.hub().shortDialogue;
  StepUntil(game, [&] { return line.isPassable; }, 2);
}
}  // namespace

void ScreenPreset::Show(GameScene& game, std::string_view screen) {
  if (screen == "tutorial") return ShowFirstPanel(game);
  MenuManager& menu = *game.hub().menuManager;
  if (screen == "loading") {  // the first second of a start, before the menu is let in
    StepFrames(game, kSettleFrames / 4);
    return;
  }
  PassTheWelcome(game);
  game.Step();  // the menu's start
  if (screen == "title" || screen == "menu") {
    StepFrames(game, kMenuPiecesFrames);
  } else if (screen == "opponents") {
    menu.SeeSpecificMenuPageFromRight(menu.vsCharMenu->parent());
    StepFrames(game, kSettleFrames);
  } else if (screen == "map") {
    menu.OnGameStartButtonClick(VsCharacter::alice);
    StepFrames(game, kSettleFrames);
  } else if (screen == "reward" || screen == "inventory" || screen == "shop" || screen == "delete") {
    menu.OnGameStartButtonClick(VsCharacter::alice);
    StepFrames(game, kSettleFrames);
    if (screen == "inventory") {
      CarryAFewFloorsWorth(game);
      game.hub().inventoryView->OnInventoryButtonClick();
    } else if (screen == "shop") {
      game.hub().inventoryView->OnShopButtonClick();
    } else if (screen == "delete") {
      OpenTheDeletePage(game);
    } else {
      RewardManager& rewards = *game.hub().rewardManager;
      rewards.MakeRewardForThatStage();
      rewards.MakeRewardSelectPage(RewardType::card);
      game.Step();
      rewards.setCurrentSeletedReward(rewards.rewardSlotList.at(1));  // the cursor on the middle choice
    }
    StepFrames(game, 2);
  } else if (screen == "battle") {
    BotPlayer bot(game, 1);
    PlayIntoBattle(game, bot, kBattleFloor);
    StepFrames(game, kSettleFrames);
    AimAHandCard(game, bot);
  } else if (screen == "aim") {
    BotPlayer bot(game, 1);
    PlayIntoBattle(game, bot, kBattleFloor);
    StepFrames(game, kSettleFrames);
    AimOverATrapAndTwoMonsters(game, bot);
  } else if (screen == "info" || screen == "deck") {
    BotPlayer bot(game, 1);
    PlayIntoBattle(game, bot, kBattleFloor);
    StepFrames(game, kSettleFrames);
    if (screen == "info") {
      HoldAMonster(game, bot);
    } else {
      // Low cards have cooled again by the next turn: the leftmost hand card goes to cool, so
      // the view shows both its parts.
      TetrisCardManager& cards = *game.hub().tetrisCardManager;
      if (TetrisCardScript* card = cards.CardInHand(0); card && cards.deckCooltimed.empty())
        card->PutThisInToDeckCooltimed();
      cards.OnDeckViewButtonClick();
      StepFrames(game, kSettleFrames);
    }
  } else if (screen == "gameover") {
    BotPlayer bot(game, 1);
    PlayIntoBattle(game, bot, kBattleFloor);
    game.hub().statusManager->setHp(0);
    StepUntil(game, [&] { return Shown(game.hub().stageManager->gameOverScreen); }, kSettleFrames);
  } else if (screen == "victory") {
    // The last boss's floor, its boss just beaten: the run is won.
    BotPlayer bot(game, 1);
    // No card first: the last boss strikes hard, and a single turn of it can end the run before;
    // the score is set instead.
    PlayIntoBattle(game, bot, BattleLauncher::TopFloor(VsCharacter::alice), kCardsBeforeVictory);
    StageManager& stage = *game.hub().stageManager;
    stage.setScore(kVictoryScore);  // as a run that climbed to its boss would have
    game.hub().tokenManager->isBossDefeated = true;
    StepUntil(game, [&] { return stage.interactiveState() == InteractiveState::mapping; }, 60 * 5);
    // The beaten opponent's picture waits for a press.
    StepUntil(game, [&] { return Shown(stage.bossAliceDefeat); }, 60 * 2);
    bot.Press(kBesideTheField);
    bot.Release();
    StepUntil(game, [&] { return stage.gameVictoryButton && stage.gameVictoryButton->button().interactable; },
              kSettleFrames);
  } else if (screen == "settings" || screen == "quit") {
    StepFrames(game, kSettleFrames);
    if (screen == "settings") game.hub().settingsManager->OpenPanel();
    else game.OnBackPressed();
    game.Step();
  } else if (screen == "leaderboard" || screen == "achievements") {
    ShowPlayServicePanel(game, screen == "leaderboard");
  } else if (screen == "history" || screen == "runDetail" || screen == "stats") {
    KeepShownRuns(game);
    const RecordsScreens& records = game.records();
    if (screen == "stats") {
      records.stats->Open();
    } else {
      records.history->Open();
      if (screen == "runDetail") records.history->OpenEntry(1);
    }
    StepFrames(game, 2);
  } else if (screen == "daily") {
    KeepShownDays(game);
    game.records().daily->Open();
    StepFrames(game, 2);
  } else if (screen == "compendium") {
    MeetAFewThings(game);
    CompendiumPanelScript& book = *game.records().compendium;
    book.Open();
    book.Select(0);
    StepFrames(game, 2);
  } else if (screen == "dialogue") {
    ShowBossLine(game);
  } else if (screen == "watch") {
    BotPlayer bot(game, 1);
    WatchARun(game, bot);
  } else if (screen == "powerup") {
    if (SaveStore* store = game.scene().services.save) store->Save(SaveLoadManager::savedSpKey, kShownPoints);
    menu.OnGameStartButtonClickForInfiMode();
    StepFrames(game, kSettleFrames);
  }
}

}  // namespace mino
