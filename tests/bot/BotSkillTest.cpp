#include <gtest/gtest.h>

#include "bot/BotPlayer.h"
#include "bot/InputTape.h"
#include "skills/SkillTestKit.h"

namespace mino::skilltest {
namespace {

// A column of four monsters and a hand of flat I pieces that each kill what they cover: lying
// flat a piece reaches one of them, turned upright all four. With mana for the turn the bot
// presses the rotate skill, drags it onto a card and drops that card down the column; without,
// it can only take one monster.
TEST(BotSkillTest, TheBotTurnsACardThroughThePointerWhenItTakesMoreMonsters) {
  struct Case {
    int mana;
    int skillsUsed;
    int kills;
  };
  for (const Case c : {Case{5, 1, 4}, Case{0, 0, 1}}) {
    SkillBattle b({Code::rotate});
    for (int slot : {0, 4, 8, 12}) b.Place(slot, TokenType::skeleton, 5, 3);
    for (size_t position = 0; position < b.cards().handStaticSlots.size(); ++position)
      if (TetrisCardScript* card = b.HandCard(position)) {
        TetrisCardDataStruct d = card->currentCardData();
        d.minoType = TetrisCardData::MinoType::I;
        d.minoRotation = MinoRotation::rotate0;
        d.minoPower = 9;
        d.special = TetrisCardData::SpecialType::normal;
        card->setCurrentCardData(d);
      }
    b.status().setMp(c.mana);
    SkillSlotScript* rotate = b.Skill(0);
    const int charges = rotate->currentSkillData().AmmoRemained;
    const int killsBefore = b.stage().enemyKillCount;
    const Vec2 skillOnScreen = b.h.scene().camera.WorldToScreen(rotate->node().position().xy());

    BotPlayer bot(b.h.game(), 3);
    InputTape tape;
    bot.tape = &tape;
    ASSERT_TRUE(bot.PlayTurn()) << "mana " << c.mana;
    b.WaitForNextTurn();

    EXPECT_EQ(bot.skillsUsed, c.skillsUsed) << "mana " << c.mana;
    EXPECT_EQ(charges - rotate->currentSkillData().AmmoRemained, c.skillsUsed) << "mana " << c.mana;
    EXPECT_EQ(b.stage().enemyKillCount - killsBefore, c.kills) << "mana " << c.mana;
    EXPECT_EQ(bot.brokenInvariant, "");
    // Everything the bot did came as pointer events; a skill use starts with a press on the skill.
    ASSERT_FALSE(tape.entries.empty());
    const Input::PointerEvent& first = tape.entries.front().event;
    EXPECT_EQ(first.kind, Input::PointerEvent::Kind::down);
    EXPECT_EQ((first.screen - skillOnScreen).Length() < 1.f, c.skillsUsed > 0) << "mana " << c.mana;
  }
}

}  // namespace
}  // namespace mino::skilltest
