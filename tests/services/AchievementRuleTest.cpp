#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/CursorScript.h"
#include "battle/FlowTestKit.h"
#include "battle/TetrisCardScript.h"
#include "engine/MemorySaveStore.h"
#include "run/MenuManager.h"
#include "scene/PlayServiceBuilder.h"
#include "services/AchievementPanelScript.h"
#include "services/LocalGameService.h"
#include "services/PlayServiceIds.h"

// The unlock rules owned by the floor advance and the end of a turn, each driven through the
// manager that owns it with the local play service in the scene: what unlocks is kept in the
// save store and shows lit in the achievements panel, and nothing else does. The rules of card
// releases, rewards, battle ends and levels are tested beside their managers.

namespace mino {
namespace {

using namespace flowtest;
namespace ids = PlayServiceIds;
using Ids = std::set<std::string>;

constexpr const char* kToday = "2026-12-23";

// Every achievement in the panel's order.
constexpr const char* kAll[] = {ids::achievement,    ids::achievement_2,  ids::achievement_3,  ids::achievement_4,
                                ids::achievement_5,  ids::achievement_6,  ids::achievement_7,  ids::achievement_8,
                                ids::achievement_9,  ids::achievement_10, ids::achievement_11, ids::achievement_12,
                                ids::achievement_13, ids::achievement_14, ids::achievement_15, ids::achievement_16,
                                ids::achievement_17, ids::achievement_18, ids::achievement_19, ids::achievement_20,
                                ids::achievement_21};

// A scene with the local play service in it, signed in.
struct LocalServiceGame {
  LocalServiceGame() {
    h.scene().services.gameService = &local;
    PlayServiceBuilder::ConnectDisplays(local, h.game().playServicePanels());
    local.SignIn({});
    h.Step();
  }

  Ids Stored() {
    Ids unlocked;
    for (const auto& [id, date] : LocalGameService::UnlockedAchievements(h.save)) {
      EXPECT_EQ(date, kToday) << id;
      unlocked.insert(id);
    }
    return unlocked;
  }

  // What the achievements panel shows, page by page: the ids whose row reads as unlocked.
  Ids Shown() {
    AchievementPanelScript& list = *h.hub().Find<AchievementPanelScript>();
    list.Open();
    Ids lit;
    for (int page = 0; page < AchievementPanelScript::pageCount; ++page) {
      for (int row = 0; row < AchievementPanelScript::rowsPerPage; ++row)
        if (LabelOf(list.rows[static_cast<size_t>(row)].date) == std::string("달성 ") + kToday)
          lit.insert(kAll[page * AchievementPanelScript::rowsPerPage + row]);
      list.NextPage();
    }
    list.Close();
    return lit;
  }

  void ExpectUnlocked(const Ids& expected, const std::string& what) {
    EXPECT_EQ(Stored(), expected) << what;
    EXPECT_EQ(Shown(), expected) << what;
  }

  Harness h;
  LocalGameService local{&h.save, LocalGameService::SignInPlan::online, [] { return std::string(kToday); }};
};

// The endless climb checks the floor it has just reached; the card count and the traps set off
// in the run matter only for their own two achievements.
TEST(AchievementRuleTest, TheEndlessFloorJustReachedUnlocksItsAchievements) {
  struct Case {
    int reached;
    size_t cards;  // entries in the card inventory
    int traps;     // traps set off in the run
    Ids unlocked;
  };
  const Ids five{ids::achievement}, fifteen{ids::achievement, ids::achievement_2};
  const Ids twentyFive{ids::achievement, ids::achievement_2, ids::achievement_3};
  const Ids fifty{ids::achievement, ids::achievement_2, ids::achievement_3, ids::achievement_4};
  auto with = [](Ids set, std::initializer_list<const char*> more) {
    set.insert(more.begin(), more.end());
    return set;
  };
  const Case cases[] = {
      {2, 1, 0, {}},
      {4, 1, 0, {}},
      {5, 1, 0, five},
      {14, 1, 0, five},
      {15, 3, 1, fifteen},
      {17, 3, 0, fifteen},
      {18, 3, 0, with(fifteen, {ids::achievement_13})},
      {18, 3, 1, fifteen},
      {19, 1, 1, fifteen},
      {20, 1, 1, with(fifteen, {ids::achievement_7})},
      {20, 2, 1, fifteen},
      {20, 0, 1, fifteen},
      {20, 1, 0, with(fifteen, {ids::achievement_7, ids::achievement_13})},
      {24, 3, 1, fifteen},
      {25, 3, 1, twentyFive},
      {49, 3, 1, twentyFive},
      {50, 3, 1, fifty},
      {76, 3, 1, fifty},
      {77, 3, 1, with(fifty, {ids::achievement_18})},
  };
  for (const Case& c : cases) {
    const std::string what = "floor " + std::to_string(c.reached) + ", " + std::to_string(c.cards) + " cards, " +
                             std::to_string(c.traps) + " traps";
    LocalServiceGame game;
    Harness& h = game.h;
    MenuManager& menu = *h.hub().menuManager;
    menu.OnGameStartButtonClickForInfiMode();
    h.Step();
    Stage(h).currentInventory.InventoryList_Card.resize(c.cards);
    Tokens(h).trapCounter = c.traps;
    menu.currentRealFloor = c.reached - 1;
    Stage(h).GoUpOneFloorForMapButtonInit();
    ASSERT_EQ(menu.currentRealFloor, c.reached) << what;
    game.ExpectUnlocked(c.unlocked, what);
  }
}

TEST(AchievementRuleTest, AnOpponentsRunNeverUnlocksTheFloorAchievements) {
  LocalServiceGame game;
  Harness& h = game.h;
  MenuManager& menu = *h.hub().menuManager;
  menu.OnGameStartButtonClick(VsCharacter::ellie);
  h.Step();
  Stage(h).currentInventory.InventoryList_Card.resize(1);
  Tokens(h).trapCounter = 0;
  menu.currentRealFloor = 79;
  Stage(h).GoUpOneFloorForMapButtonInit();
  EXPECT_EQ(menu.currentRealFloor, 80);
  game.ExpectUnlocked({}, "ellie, floor 80");
}

// A card played on an empty field turns one whole cycle; the armour and mana it ends with decide.
TEST(AchievementRuleTest, ATurnEndingWithFiftyArmourOrManaUnlocksItsAchievement) {
  struct Case {
    int ap, mp;
    Ids unlocked;
  };
  const Case cases[] = {
      {49, 49, {}},
      {50, 0, {ids::achievement_6}},
      {0, 50, {ids::achievement_9}},
      {120, 75, {ids::achievement_6, ids::achievement_9}},
  };
  for (const Case& c : cases) {
    const std::string what = "armour " + std::to_string(c.ap) + ", mana " + std::to_string(c.mp);
    LocalServiceGame game;
    Harness& h = game.h;
    StartBattleAndWait(h, 1);
    WaitForFragments(h);
    ClearField(h);
    Status(h).setAp(c.ap);
    Status(h).setMp(c.mp);
    game.ExpectUnlocked({}, what + ", before the card");
    TetrisCardScript* card = HandCard(h, 0);
    ASSERT_NE(card, nullptr);
    h.Press(Harness::WorldOf(&card->node()));
    for (int slot = 0; slot < 16 && !h.hub().cursorScript->isFitInFullfield(); ++slot) h.DragTo(SlotWorld(h, slot));
    h.Hold(CursorScript::minHoldSeconds + 0.1f);
    h.Release();
    ASSERT_NE(Stage(h).interactiveState(), State::interactable) << what << ": the card was not played";
    game.ExpectUnlocked({}, what + ", the card played");  // the turn has not ended yet
    ASSERT_TRUE(h.RunUntil([&] { return Stage(h).interactiveState() == State::interactable; }, 1500, "the cycle"));
    EXPECT_EQ(Stage(h).turn(), 2) << what;
    EXPECT_EQ(Status(h).ap(), c.ap) << what;
    EXPECT_EQ(Status(h).mp(), c.mp) << what;
    game.ExpectUnlocked(c.unlocked, what);
  }
}

}  // namespace
}  // namespace mino
