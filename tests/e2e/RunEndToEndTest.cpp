#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#include "artifacts/ArtifactSlotScript.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardScript.h"
#include "engine/MemorySaveStore.h"
#include "save/HighScoreData.h"
#include "e2e/RunClimber.h"
#include "run/BasePowerUpButtonScript.h"
#include "run/BasePowerUpManager.h"
#include "run/EndGameRewardViewer.h"
#include "run/EndGameScoreIndicatorScript.h"
#include "run/InventoryViewScript.h"
#include "skills/SkillSlotScript.h"

namespace mino {
namespace {

using K = MapButtonDataClass::MapButtonType;
using Sk = SkillDataClass::SkillCode;
using Sp = TetrisCardData::SpecialType;
using Outcome = ScriptedPlayer::Outcome;

// The map from floor 1 up, as "B10 I C ... L30": battles and the last boss with their kills,
// I, C and S for the artifact, card and skill rooms.
std::string MapOf(const MenuManager& menu) {
  std::ostringstream out;
  for (auto node = menu.mapButtonList.rbegin(); node != menu.mapButtonList.rend(); ++node) {
    const MapButtonDataStruct& d = (*node)->currentMapButtonData();
    if (node != menu.mapButtonList.rbegin()) out << ' ';
    switch (d.mapButtonType) {
      case K::battle: out << 'B' << d.defeatCount; break;
      case K::lastBoss: out << 'L' << d.defeatCount; break;
      case K::itemReward: out << 'I'; break;
      case K::cardReward: out << 'C'; break;
      case K::skillReward: out << 'S'; break;
      default: out << '?'; break;
    }
  }
  return out.str();
}

// Each opponent's start, pressed on the menu: its map on screen and its kit in the inventory tab.
TEST(RunEndToEnd, EachOpponentStartsOnItsMapWithItsKit) {
  struct Case {
    VsCharacter vs;
    const char* map;
    std::vector<Sk> skills;
    std::vector<Sp> cards;
  };
  const Case cases[] = {
      {VsCharacter::alice, "B10 I C B15 I S B20 I C B25 I S L30", {Sk::rotate, Sk::powerUp}, {Sp::knockBack}},
      {VsCharacter::betty, "S B14 I I B18 C S B22 I I B26 S C B30 I L35", {Sk::shooting1, Sk::shooting3}, {Sp::iceStrike}},
      {VsCharacter::carrol, "C B10 I I B15 S C B20 I I B25 S C B30 I I B35 S L40", {Sk::chaos},
       {Sp::dexternity, Sp::divine}},
      {VsCharacter::dorothy, "I B16 S I B20 C I B24 S I B28 C I B32 S I B36 C I B40 S L50",
       {Sk::smallArmour, Sk::shooting2}, {Sp::doubleMana}},
      {VsCharacter::ellie, "I S B20 C B23 I I S B26 C B29 I I S B32 C B35 I I S B38 C B41 I L50",
       {Sk::rotate, Sk::antiRotate}, {Sp::smash, Sp::fireStrike}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(NameOf(c.vs));
    Harness h(5);
    RunClimber(h, 5).StartAgainst(c.vs);
    MenuManager& menu = *h.hub().menuManager;
    StageManager& stage = *h.hub().stageManager;
    ASSERT_EQ(stage.interactiveState(), InteractiveState::mapping);
    EXPECT_EQ(MapOf(menu), c.map);
    EXPECT_TRUE(menu.mapButtonList.back()->currentMapButtonData().isCurrent);

    // The unlock's screen blocker takes every press until the lock breaks.
    MapButtonScript* first = menu.mapButtonList.back();
    ASSERT_TRUE(h.RunUntil([&] { return first->isUsable(); }, RunClimber::unlockFrames, "the first floor to unlock"));
    const InventoryViewScript& view = *h.hub().inventoryView;
    h.Tap(Harness::WorldOf(view.inventoryButton));
    ASSERT_TRUE(view.inventoryObj->activeInHierarchy());
    std::vector<Sk> skills;
    for (const SkillSlotScript* skill : view.inventorySkills) skills.push_back(skill->currentSkillData().skillCode);
    std::vector<Sp> cards;
    for (const TetrisCardScript* card : view.inventoryCards) {
      cards.push_back(card->currentCardData().special);
      EXPECT_EQ(card->currentCardData().minoPowerUp, 0);
      EXPECT_EQ(card->currentCardData().howManyOnInventory, 1);
    }
    EXPECT_EQ(skills, c.skills);
    EXPECT_EQ(cards, c.cards);
    EXPECT_TRUE(view.inventoryArtifacts.empty());
  }
}

// What the player does in a reward room. Over a limit, the delete page throws the newest away.
enum class Room { take0, take1, take2, skip, refreshThenTake, fillCardsThenTake, fillSkillsThenTake };

// The entry a pressed choice adds, read off the slot before the press.
struct Choice {
  std::optional<InventoryTetrisCard> card;
  std::optional<Sk> skill;
  std::optional<ArtifactDataClass::ArtifactCode> artifact;
};

Choice ChoiceAt(RewardManager& rewards, int index) {
  const RewardSlotScript& slot = *rewards.rewardSlotList.at(static_cast<size_t>(index));
  Choice c;
  if (slot.displayedCard) c.card = InventoryTetrisCard{slot.displayedCard->currentCardData().special,
                                                       slot.displayedCard->currentCardData().minoPowerUp, 1};
  if (slot.displayedSkill) c.skill = slot.displayedSkill->currentSkillData().skillCode;
  if (slot.displayedArtifact) c.artifact = slot.displayedArtifact->currentArtiData().artiCode;
  return c;
}

// Adds the choice as the reward page does, to compare against what the press did.
void Add(InventoryStruct& inventory, const Choice& c) {
  if (c.card) inventory.InventoryList_Card.push_back(*c.card);
  if (c.skill) inventory.InventoryList_Skill.push_back(*c.skill);
  if (c.artifact) inventory.InventoryList_Artifact.push_back({*c.artifact, 0});
}

// Settles the open reward room as `room` says and returns the inventory it should leave.
InventoryStruct SettleRoom(RunClimber& climb, Room room, InventoryStruct& inventory) {
  RewardManager& rewards = climb.rewards();
  InventoryStruct expected = inventory;
  int take = 0;
  switch (room) {
    case Room::skip:
      climb.Skip();
      return expected;
    case Room::refreshThenTake: {
      const RewardSaveData saved = rewards.saveData;
      climb.Refresh();
      EXPECT_FALSE(rewards.rewardRefreshButton->button().interactable);  // once per room
      EXPECT_EQ(rewards.saveData, saved);  // a refresh changes what is shown, not what was saved
      break;
    }
    case Room::fillCardsThenTake:
      // As a run many card rooms in would hold it: at the limit of five, two of one special.
      for (const InventoryTetrisCard& extra : {InventoryTetrisCard{Sp::fireStrike, 1, 1}, {Sp::fireStrike, 2, 1},
                                               {Sp::smash, 0, 1}, {Sp::divine, 0, 1}})
        inventory.InventoryList_Card.push_back(extra);
      expected = inventory;
      take = 1;
      break;
    case Room::fillSkillsThenTake:
      for (Sk extra : {Sk::chaos, Sk::shooting1, Sk::smallArmour, Sk::antiRotate}) inventory.InventoryList_Skill.push_back(extra);
      expected = inventory;
      break;
    case Room::take1: take = 1; break;
    case Room::take2: take = 2; break;
    case Room::take0: break;
  }
  const Choice choice = ChoiceAt(rewards, take);
  Add(expected, choice);
  climb.Take(take);
  const bool overLimit = expected.InventoryList_Card.size() > 5 || expected.InventoryList_Skill.size() > 6;
  EXPECT_EQ(rewards.rewardDeletorObj->activeSelf(), overLimit);
  if (!overLimit) return expected;

  // The delete page lists the whole kind in order; the press removes the entry at its place.
  const size_t listed = choice.card ? expected.InventoryList_Card.size() : expected.InventoryList_Skill.size();
  EXPECT_EQ(rewards.rewardSlotList.size(), listed);
  int thrown = static_cast<int>(listed) - 1;        // the newest, by default
  if (room == Room::fillCardsThenTake) thrown = 2;  // the later of the two fire strikes
  if (room == Room::fillSkillsThenTake) thrown = 0;
  climb.ThrowAway(thrown);
  if (choice.card) expected.InventoryList_Card.erase(expected.InventoryList_Card.begin() + thrown);
  else expected.InventoryList_Skill.erase(expected.InventoryList_Skill.begin() + thrown);
  EXPECT_FALSE(rewards.rewardDeletorObj->activeSelf());
  return expected;
}

// A whole run against alice, from the menu to the end views, with the pointer only: every battle
// played, every reward room settled (taken, skipped, refreshed once, over the limits), the run
// saved as it stands on every floor, and the win recorded in one go. Played as a first win and
// as a win over an opponent already beaten.
class AliceRun : public ::testing::TestWithParam<bool> {};

TEST_P(AliceRun, FromTheMenuToTheEndViews) {
  const bool beatenBefore = GetParam();
  const HighScoreData earlier{100, 13, "", true};
  MemorySaveStore initial;
  if (beatenBefore) initial.values["highScorealice"] = earlier;
  Harness h(3, initial);
  RunClimber climb(h, 3);
  climb.StartAgainst(VsCharacter::alice);
  MenuManager& menu = climb.menu();
  StageManager& stage = climb.stage();
  RewardManager& rewards = climb.rewards();
  InventoryStruct& inventory = stage.currentInventory;
  ASSERT_EQ(menu.mapButtonList.size(), 13u);
  climb.ExpectSavedAsItStands();
  climb.MakeSturdy();

  const std::map<int, Room> rooms = {{2, Room::refreshThenTake}, {3, Room::fillCardsThenTake}, {5, Room::take2},
                                     {6, Room::skip},            {8, Room::skip},              {9, Room::take0},
                                     {11, Room::take1},          {12, Room::fillSkillsThenTake}};
  for (int floor = 1; floor <= 12; ++floor) {
    SCOPED_TRACE("floor " + std::to_string(floor));
    ASSERT_EQ(menu.currentRealFloor, floor);
    const K kind = climb.CurrentKind();
    ASSERT_TRUE(climb.PressCurrentNode());
    if (kind == K::battle) {
      ASSERT_FALSE(rooms.contains(floor));
      ASSERT_EQ(climb.PlayBattle(), Outcome::won);
    } else {
      ASSERT_TRUE(rewards.rewardSelectorObj->activeSelf());
      const InventoryStruct expected = SettleRoom(climb, rooms.at(floor), inventory);
      EXPECT_EQ(inventory, expected);
      EXPECT_FALSE(rewards.rewardSelectorObj->activeSelf());
    }
    // One floor up, its node current, and the run saved as it now stands.
    EXPECT_EQ(menu.currentRealFloor, floor + 1);
    EXPECT_TRUE(climb.CurrentNode()->currentMapButtonData().isCurrent);
    climb.ExpectSavedAsItStands();
  }
  EXPECT_LE(inventory.InventoryList_Card.size(), 5u);
  EXPECT_EQ(inventory.InventoryList_Skill.size(), 6u);
  EXPECT_EQ(inventory.InventoryList_Artifact.size(), 3u);
  const auto& unlocked = h.gameService.achievements;
  EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), "achievement_11"), unlocked.end());

  // The last boss, and the end views over the victory screen.
  ASSERT_EQ(climb.CurrentKind(), K::lastBoss);
  ASSERT_TRUE(climb.PressCurrentNode());
  ASSERT_EQ(climb.PlayBattle(), Outcome::won);
  ASSERT_TRUE(stage.gameVictoryScreen->activeInHierarchy());
  const int score = stage.score();
  const int gain = static_cast<int>(std::sqrt(static_cast<float>(score)));
  const EndGameScoreIndicatorScript& panel = *h.hub().endGameScoreViewer;
  EXPECT_TRUE(panel.scoreViewingPanel->activeInHierarchy());
  EXPECT_EQ(panel.thisScoreViewer->label().text(), std::to_string(score));
  EXPECT_EQ(panel.thisFloorViewer->label().text(), "(13F)");
  EXPECT_EQ(panel.hiScoreViewer->label().text(), beatenBefore ? "100" : "0");
  EXPECT_EQ(panel.hiFloorViewer->label().text(), beatenBefore ? "(13F)" : "(0F)");
  EXPECT_EQ(panel.spGainViewer->label().text(), "+" + std::to_string(gain));
  Node* rewardPanel = h.hub().endGameRewardViewer->rewardPanel;
  EXPECT_EQ(rewardPanel->activeInHierarchy(), !beatenBefore);  // only after the first win

  // Recorded already, so quitting on this screen loses nothing.
  const HighScoreData best = score >= earlier._score || !beatenBefore ? HighScoreData{score, 13, "", true} : earlier;
  EXPECT_EQ(h.save.Load("highScorealice"), nlohmann::json(best));
  EXPECT_EQ(h.save.Load("savedSp"), nlohmann::json(gain));
  EXPECT_FALSE(h.save.HasKey("localSaveData"));

  h.Tap(Harness::WorldOf(stage.gameVictoryButton));
  h.Step(2);
  EXPECT_EQ(stage.interactiveState(), InteractiveState::menu);
  EXPECT_TRUE(menu.menuObj->activeInHierarchy());
  EXPECT_FALSE(panel.scoreViewingPanel->activeInHierarchy());
  EXPECT_FALSE(rewardPanel->activeInHierarchy());
  EXPECT_FALSE(menu.loadGameButton->button().interactable);
}

INSTANTIATE_TEST_SUITE_P(Wins, AliceRun, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BeatenBefore" : "FirstWin"; });

// The endless climb from the menu: the power-up panel first (two boosts bought with the pointer),
// then the map of two nodes, the first bag dealing each kind once before a battle, and a game over
// whose end views bank the run's points on top of the whole stored total.
TEST(RunEndToEnd, TheEndlessClimbFromThePowerUpsToAGameOver) {
  constexpr int kStoredPoints = 40;
  MemorySaveStore initial;
  initial.values["savedSp"] = kStoredPoints;
  Harness h(11, initial);
  RunClimber climb(h, 11);
  MenuManager& menu = climb.menu();
  StageManager& stage = climb.stage();
  StatusManager& status = *h.hub().statusManager;
  BasePowerUpManager& powerUps = *h.hub().basePowerManager;
  h.Hold(RunClimber::slideSeconds);
  h.Tap(Harness::WorldOf(h.game().menuScreen().startButton));

  ASSERT_TRUE(powerUps.basePowerUpPanel->activeInHierarchy());
  EXPECT_EQ(powerUps.pointTextViewer->label().text(), "남은 SP 40");
  EXPECT_TRUE(menu.mapButtonList.empty());  // the map waits for the panel
  const int manaCost = powerUps.button_mana->currentCost;
  h.Tap(Harness::WorldOf(powerUps.button_mana->thisButton));
  const int maxHp = status.maxHp(), hp = status.hp();
  const int hpCost = powerUps.button_hp->currentCost;
  h.Tap(Harness::WorldOf(powerUps.button_hp->thisButton));
  EXPECT_EQ(powerUps.initialMana, 1);
  EXPECT_EQ(powerUps.initialHp, 5);
  EXPECT_EQ(status.maxHp(), maxHp + 5);
  EXPECT_EQ(status.hp(), hp + 5);
  EXPECT_EQ(powerUps.powerUpPoint(), kStoredPoints - manaCost - hpCost);
  Node* close = FindInTree(powerUps.basePowerUpPanel, "closeButton");
  ASSERT_NE(close, nullptr);
  h.Tap(Harness::WorldOf(close));
  h.Step(2);

  ASSERT_EQ(menu.mapButtonList.size(), 2u);
  EXPECT_EQ(menu.mapButtonList[0]->currentMapButtonData().mapButtonType, K::fog);
  EXPECT_EQ(climb.CurrentKind(), K::battle);
  const InventoryStruct& inventory = stage.currentInventory;
  EXPECT_EQ(inventory.InventoryList_Skill, std::vector<Sk>{Sk::rotate});
  ASSERT_EQ(inventory.InventoryList_Card.size(), 1u);
  climb.ExpectSavedAsItStands();
  const std::optional<LocalSaveData> saved = climb.SavedRun();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->initialMana, 1);
  EXPECT_EQ(saved->initialHp, 5);

  // The first battle begins with the bought mana.
  climb.MakeSturdy();
  ASSERT_TRUE(climb.PressCurrentNode());
  ASSERT_TRUE(h.RunUntil([&] { return stage.interactiveState() == InteractiveState::interactable; }, 60 * 20,
                         "the first battle to begin"));
  EXPECT_EQ(status.mp(), 1);
  ASSERT_EQ(climb.PlayBattle(), Outcome::won);

  // Floors 2 to 5 come from the first bag, one of each kind; the floor that empties it is a battle.
  std::vector<K> dealt;
  for (int floor = 2; floor <= 5; ++floor) {
    SCOPED_TRACE("floor " + std::to_string(floor));
    const K kind = climb.CurrentKind();
    dealt.push_back(kind);
    EXPECT_EQ(menu.mapButtonList[1]->currentMapButtonData().floor, floor);
    EXPECT_EQ(menu.mapButtonList[0]->currentMapButtonData().floor, floor + 1);
    ASSERT_TRUE(climb.PressCurrentNode());
    if (kind == K::battle) {
      ASSERT_EQ(climb.PlayBattle(), Outcome::won);
    } else {
      climb.Take(0);
    }
    ASSERT_EQ(menu.currentRealFloor, floor + 1);
    climb.ExpectSavedAsItStands();
  }
  std::sort(dealt.begin(), dealt.end());
  EXPECT_EQ(dealt, (std::vector<K>{K::battle, K::cardReward, K::skillReward, K::itemReward}));
  EXPECT_EQ(climb.CurrentKind(), K::battle);

  // A player worn down to its last hp, with no room left for a potion to heal, loses the next battle.
  status.setMaxHpAdder(0);
  status.setMaxHpAdder(1 - status.maxHp());
  status.setHp(1);
  ASSERT_TRUE(climb.PressCurrentNode());
  ASSERT_EQ(climb.PlayBattle(), Outcome::lost);
  ASSERT_TRUE(stage.gameOverScreen->activeInHierarchy());
  const int score = stage.score();
  const int gain = static_cast<int>(std::sqrt(static_cast<float>(score)));
  const EndGameScoreIndicatorScript& panel = *h.hub().endGameScoreViewer;
  EXPECT_TRUE(panel.scoreViewingPanel->activeInHierarchy());
  EXPECT_EQ(panel.thisScoreViewer->label().text(), std::to_string(score));
  EXPECT_EQ(panel.thisFloorViewer->label().text(), "(6F)");
  EXPECT_EQ(panel.hiScoreViewer->label().text(), "0");
  EXPECT_EQ(panel.spGainViewer->label().text(), "+" + std::to_string(gain));
  EXPECT_FALSE(h.hub().endGameRewardViewer->rewardPanel->activeInHierarchy());
  EXPECT_EQ(h.save.Load("highScoreinfi"), nlohmann::json(HighScoreData{score, 6, "", false}));
  EXPECT_EQ(h.save.Load("savedSp"), nlohmann::json(kStoredPoints + gain));  // spending took nothing off
  EXPECT_FALSE(h.save.HasKey("localSaveData"));

  // Home: the endless board shows the run, and the next start offers the whole total again.
  h.Tap(Harness::WorldOf(FindInTree(stage.gameOverScreen, "gameOverScreen.home")));
  ASSERT_EQ(stage.interactiveState(), InteractiveState::menu);
  EXPECT_EQ(menu.infiniteModeHighScoreTextViewer->label().text(),
            "최고기록 : " + std::to_string(score) + "(6층)");
  EXPECT_FALSE(menu.loadGameButton->button().interactable);
  h.Hold(RunClimber::slideSeconds);
  h.Tap(Harness::WorldOf(h.game().menuScreen().startButton));
  EXPECT_TRUE(powerUps.basePowerUpPanel->activeInHierarchy());
  EXPECT_EQ(powerUps.powerUpPoint(), kStoredPoints + gain);
  EXPECT_EQ(powerUps.initialMana, 0);
}

}  // namespace
}  // namespace mino
