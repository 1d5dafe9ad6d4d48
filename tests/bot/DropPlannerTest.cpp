#include "bot/DropPlanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "battle/CursorBlockSlotPoint.h"
#include "battle/CursorMinoLayout.h"
#include "battle/CursorScript.h"
#include "battle/FieldSlotScript.h"
#include "battle/StageManager.h"
#include "battle/TetrisCardScript.h"
#include "battle/TokenManager.h"
#include "bot/BoardSnapshot.h"
#include "bot/SkillAdvisor.h"
#include "core/EnumNames.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "scene/BattleLauncher.h"
#include "support/Harness.h"

namespace mino {
namespace {

using Kind = TetrisCardData::MinoType;
using Rotation = TetrisCardData::MinoRotation;
using TokenClass = TokenDataClass::TokenClass;
using TokenType = TokenDataClass::TokenType;
using Code = SkillDataClass::SkillCode;

// The slot whose centre lies nearest `p`, or -1 when none is within half a slot.
int SlotUnder(const TokenManager& field, Vec2 p) {
  for (size_t i = 0; i < field.fieldSlots.size(); ++i)
    if ((field.fieldSlots[i]->node().position().xy() - p).Length() < field.fieldSize / 2) return static_cast<int>(i);
  return -1;
}

// The planner's idea of where a piece lands must be the cursor's: for every kind, rotation and
// pivot slot, the real cursor, dragged there by the pointer, fits exactly when the planner says
// so and puts its squares on the planner's slots.
TEST(DropPlannerTest, CoversTheSlotsTheCursorCovers) {
  Harness h(4);
  BattleLauncher::StartBattle(h.hub(), 1, VsCharacter::alice);
  const StageManager& stage = *h.hub().stageManager;
  ASSERT_TRUE(h.RunUntil([&] { return stage.interactiveState() == InteractiveState::interactable && !stage.isBattleTransition(); },
                         60 * 30, "the first turn"));
  TetrisCardScript* card = BoardSnapshot::Of(h.hub()).hand.front().element;
  const CursorScript& cursor = *h.hub().cursorScript;
  const TokenManager& field = *h.hub().tokenManager;
  for (const auto& kind : Enumerators<Kind>()) {
    for (const auto& rotation : Enumerators<Rotation>()) {
      TetrisCardDataStruct data = card->currentCardData();
      data.minoType = kind.value;
      data.minoRotation = rotation.value;
      card->setCurrentCardData(data);
      h.Press(Harness::WorldOf(&card->node()));
      ASSERT_EQ(cursor.cursorState(), CursorScript::CursorState::tetrisCardAiming);
      for (int pivot = 0; pivot < BoardSnapshot::slots; ++pivot) {
        const std::string where = std::string(kind.name) + " " + std::string(rotation.name) + " on slot " + std::to_string(pivot);
        h.DragTo(field.fieldSlots[static_cast<size_t>(pivot)]->node().position().xy(), 2);
        DropPlanner::Covered covered{};
        const bool fits = DropPlanner::Cover(kind.value, rotation.value, pivot, covered);
        ASSERT_EQ(cursor.isFitInFullfield(), fits) << where;
        if (!fits) continue;
        std::set<int> real;
        for (const CursorBlockSlotPoint* square : cursor.currentCursorMinoLayout->slotPointers)
          real.insert(SlotUnder(field, square->centerPoint->position().xy()));
        EXPECT_EQ(real, std::set<int>(covered.begin(), covered.end())) << where;
      }
      h.DragTo({2.65f, 0.5f}, 2);  // off the field: the card goes back to the hand
      h.Release();
    }
  }
}

BoardSnapshot::Token Monster(int power, int turns, TokenType kind = TokenType::skeleton) {
  static int dummy;  // any non-null element marks the slot as taken
  const bool boss = kind >= TokenType::boss_alice;
  return {TokenClass::monster, kind, TokenDataClass::BadState::empty, power, turns, false, boss,
          reinterpret_cast<TokenScript*>(&dummy)};
}

BoardSnapshot Board(int hp, int maxHp, int mp) {
  BoardSnapshot board;
  board.hp = hp;
  board.maxHp = maxHp;
  board.mp = mp;
  board.lv = 3;
  board.handCapacity = 1;
  return board;
}

void Give(BoardSnapshot& board, Kind kind, Rotation rotation, int power) {
  TetrisCardDataStruct card{};
  card.minoType = kind;
  card.minoRotation = rotation;
  card.minoPower = power;
  board.hand.push_back({card, nullptr});
}

void GiveSkill(BoardSnapshot& board, Code code, int mana, SkillDataClass::TargetType target) {
  board.skills.push_back({{code, 0, mana, 0, 3}, target, nullptr});
}

// The skills pay off where they should: a quarter turn that brings a flat I over a column of
// monsters, a boost that turns a hit into a kill, a push of the monster about to strike, armour
// before a strike that would kill; and none of them when nothing is gained or mana is short.
TEST(DropPlannerTest, SkillsAreUsedWhenTheyPayOff) {
  using Target = SkillDataClass::TargetType;
  struct Case {
    const char* name;
    Code code;
    int mana;
    Target target;
    Rotation rotation;
    int power;
    int monsterPower, monsterTurns;
    int playerMp;
    bool used;
  };
  // The monsters stand in the first column, slots 0, 4, 8 and 12: only an upright I covers them all.
  const Case cases[] = {
      {"turn the I upright", Code::rotate, 1, Target::tetrisCard, Rotation::rotate0, 9, 5, 3, 5, true},
      {"already upright", Code::rotate, 1, Target::tetrisCard, Rotation::rotate90, 9, 5, 3, 5, false},
      {"no mana for the turn", Code::rotate, 1, Target::tetrisCard, Rotation::rotate0, 9, 5, 3, 0, false},
      {"boost into kills", Code::powerUp, 3, Target::tetrisCard, Rotation::rotate90, 4, 5, 3, 5, true},
      {"boost without a kill", Code::powerUp, 3, Target::tetrisCard, Rotation::rotate90, 2, 9, 3, 5, false},
      {"push the strikers", Code::smallPush, 2, Target::token, Rotation::rotate90, 1, 6, 1, 5, true},
      {"nothing strikes yet", Code::smallPush, 2, Target::token, Rotation::rotate90, 1, 6, 3, 5, false},
      {"armour before a deadly strike", Code::smallArmour, 3, Target::self, Rotation::rotate90, 1, 6, 1, 5, true},
  };
  for (const Case& c : cases) {
    BoardSnapshot board = Board(20, 30, c.playerMp);
    for (int slot : {0, 4, 8, 12}) board.field[static_cast<size_t>(slot)] = Monster(c.monsterPower, c.monsterTurns);
    Give(board, Kind::I, c.rotation, c.power);
    GiveSkill(board, c.code, c.mana, c.target);
    const auto use = SkillAdvisor::Next(board);
    EXPECT_EQ(use.has_value(), c.used) << c.name;
    if (use && c.target == Target::tetrisCard) EXPECT_EQ(use->card, 0) << c.name;
    if (use && c.target == Target::token) EXPECT_TRUE(board.IsMonster(use->slot)) << c.name;
  }
}

// Dorothy about to strike a player at full hp: the drop that costs a little hp (a trap) beats
// the one that fills it (a potion), which is the opposite of every other battle.
TEST(DropPlannerTest, AgainstDorothyAtFullHpATrapBeatsAPotion) {
  for (const bool dorothyAwake : {false, true}) {
    BoardSnapshot board = Board(30, 30, 0);
    board.field[15] = Monster(40, dorothyAwake ? 1 : 3, TokenType::boss_dorothy);
    board.field[0] = {TokenClass::obj, TokenType::trap, TokenDataClass::BadState::empty, 2, 3, false, false, board.field[15].element};
    board.field[3] = {TokenClass::item, TokenType::potion, TokenDataClass::BadState::empty, 5, 3, false, false, board.field[15].element};
    Give(board, Kind::O, Rotation::rotate0, 1);
    const DropPlanner::Drop drop = DropPlanner::BestDrop(board);
    DropPlanner::Covered covered{};
    ASSERT_TRUE(DropPlanner::Cover(Kind::O, Rotation::rotate0, drop.pivot, covered));
    const bool onTrap = std::find(covered.begin(), covered.end(), 0) != covered.end();
    EXPECT_EQ(onTrap, dorothyAwake) << "pivot " << drop.pivot;
  }
}

}  // namespace
}  // namespace mino
