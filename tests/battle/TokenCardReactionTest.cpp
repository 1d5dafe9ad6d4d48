/*
 * Plays real cards with a simulated pointer and checks how the tokens under the piece respond.
 * Card() prepares the leftmost hand card, AimAt() holds it over a slot, Release() plays it and
 * WaitForNextTurn() runs the action to its end. The reaction tests inspect fragments right after
 * the release, while they are in flight, and check at the end that the stage's counters are back
 * at zero. The preview tests look at the token while the card is still held.
 */
#include <gtest/gtest.h>

#include "FieldTestKit.h"
#include "battle/CursorScript.h"
#include "battle/HandSlotScript.h"
#include "battle/HandStaticSlotScript.h"
#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "fx/ImageGradualer.h"

namespace mino {
namespace {

using namespace fieldtest;
using SpecialType = TetrisCardData::SpecialType;
using MinoType = TetrisCardData::MinoType;

// A battle whose leftmost hand card is a plain O piece of a chosen power and special.
class CardOnField : public FieldBattle {
 public:
  // Rewrites the card that was dealt: the data is copied, changed and stored back. Fixing both
  // shape and rotation makes the covered slots depend only on where the card is aimed.
  TetrisCardScript* Card(int power, SpecialType special) {
    TetrisCardScript* card = hub().tetrisCardManager->CardInHand(0);
    TetrisCardDataStruct d = card->currentCardData();
    d.minoType = MinoType::O;
    d.minoRotation = TetrisCardData::MinoRotation::rotate0;
    d.minoPower = power;
    d.special = special;
    card->setCurrentCardData(d);
    return card;
  }

  // Picks `card` up and moves its piece over slot `index`, holding it long enough to be used.
  void AimAt(TetrisCardScript* card, int index) {
    // The pointer is still down when this returns, so a test can look at the preview or let go
    // itself.
    h.Press(card->node().position().xy());
    h.DragTo(slot(index)->node().position().xy(), 6);
    h.Step(34);
  }

  void Release() { h.Release(); }

  // Runs until the card's action has played out and the player may act again.
  void WaitForNextTurn() {
    // Waits on the stage's state instead of a fixed number of steps, since how long the action
    // takes depends on the fragments it sends out.
    h.RunUntil([this] { return stage().interactiveState() == InteractiveState::interactable; }, 60 * 20,
               "the next turn");
  }

  // Valid only after WaitForNextTurn: cardEffectFragCounter, for one, is raised while a card's hit
  // is in flight.
  void ExpectCountersAtZero() {
    EXPECT_EQ(stage().allFragCounter, 0);
    EXPECT_EQ(stage().cardEffectFragCounter, 0);
    EXPECT_EQ(stage().cardDrawFragCounter, 0);
  }
};

TEST(CoveredTokenReaction, ACoveredMonsterIsAttackedByOneFragmentCarryingTheCard) {
  CardOnField b;
  b.Armour();
  // A count of 9 keeps the skeleton from acting during the test, so the card is the only thing
  // that changes its power.
  TokenScript* monster = b.Place(5, TokenType::skeleton, 30, 9);
  TetrisCardScript* card = b.Card(8, SpecialType::normal);
  b.AimAt(card, 5);
  // Stops here if the aim missed, rather than failing later over a missing fragment.
  ASSERT_TRUE(monster->isCursorOverlapped());
  b.Release();
  const auto hits = b.Flying(b.hub().cardAttackFragmentOp);
  ASSERT_EQ(hits.size(), 1u);
  // Compared by address: the fragment must point at this monster's own node.
  EXPECT_EQ(hits[0]->fragEffectTarget, &monster->node());
  EXPECT_EQ(hits[0]->fragEffectAmount, 8);
  EXPECT_EQ(hits[0]->cardData.minoPower, 8);
  EXPECT_EQ(b.stage().cardEffectFragCounter, 1);
  b.WaitForNextTurn();
  // 30 - 8 = 22, and only now, because the damage is done when the fragment lands.
  EXPECT_EQ(monster->currentTokenData().tokenPower, 22);
  b.ExpectCountersAtZero();
}

TEST(CoveredTokenReaction, APotionHealsAndIsUsedUp) {
  struct Case {
    const char* name;
    SpecialType special;
    bool machete;
    int heal;
  };
  // The potion's power of 10 sets the heal and the card's power of 3 plays no part. A divine card
  // raises it to 14, and to 20 when machete is owned as well.
  const Case cases[] = {{"plain", SpecialType::normal, false, 10},
                        {"divine", SpecialType::divine, false, 14},
                        {"divineWithMachete", SpecialType::divine, true, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CardOnField b;
    if (c.machete) b.Own(ArtifactCode::machete);
    TokenScript* potion = b.Place(6, TokenType::potion, 10, 9);
    b.AimAt(b.Card(3, c.special), 6);
    b.Release();
    // The potion goes at the release, before its heal has landed.
    EXPECT_FALSE(potion->isOnField());
    const auto heals = b.Flying(b.hub().healFragOp);
    ASSERT_EQ(heals.size(), 1u);
    EXPECT_EQ(heals[0]->fragEffectAmount, c.heal);
    EXPECT_EQ(b.stage().cardEffectFragCounter, 0) << "a heal is not a card attack";
    b.WaitForNextTurn();
    b.ExpectCountersAtZero();
  }
}

TEST(CoveredTokenReaction, ATrapStrikesUnlessTheCardIsDexternity) {
  for (SpecialType special : {SpecialType::normal, SpecialType::dexternity}) {
    SCOPED_TRACE(static_cast<int>(special));
    CardOnField b;
    b.Armour();
    TokenScript* trap = b.Place(9, TokenType::trap, 6, 9);
    // Taken before the card is played, so only this trap's step is counted.
    const int steps = b.tm().trapCounter;
    b.AimAt(b.Card(3, special), 9);
    b.Release();
    const bool strikes = special != SpecialType::dexternity;
    const auto hits = b.Flying(b.hub().tokenAttackFragmentOp);
    ASSERT_EQ(hits.size(), strikes ? 1u : 0u);
    if (strikes) {
      // The trap strikes with its own power of 6, not the card's 3.
      EXPECT_EQ(hits[0]->fragEffectAmount, 6);
    }
    EXPECT_EQ(b.tm().trapCounter, steps + (strikes ? 1 : 0));
    EXPECT_TRUE(trap->isOnField()) << "a trap stays for later cards";
    const auto& history = b.hub().cursorScript->tokenHistory;
    // The trap is recorded in both cases, even when a dexternity card keeps it from striking.
    EXPECT_NE(std::find(history.begin(), history.end(), TokenType::trap), history.end());
    b.WaitForNextTurn();
    b.ExpectCountersAtZero();
  }
}

TEST(CoveredTokenReaction, AMonsterKilledBeforeItsCardHitLandsLeavesNoCounterRaised) {
  CardOnField b;
  b.Armour();
  TokenScript* monster = b.Place(5, TokenType::skeleton, 4, 9);
  b.AimAt(b.Card(8, SpecialType::normal), 5);
  b.Release();
  ASSERT_EQ(b.stage().cardEffectFragCounter, 1);
  // Just long enough to be under way, with the hit still in the air.
  b.h.Step(2);
  // 4 - 4 = 0 kills the target, so the fragment arrives for a monster that has left. The counter
  // it raised must come down all the same.
  monster->ChangePower(false, -4);
  b.WaitForNextTurn();
  b.ExpectCountersAtZero();
}

TEST(CoveredTokenReaction, AFullFieldStrikeAtTheTurnsEndLeavesTheCountersAtZero) {
  CardOnField b;
  b.Armour();
  // Fills every slot but 12. Power 50 outlasts a card of power 3, and a count of 9 keeps the
  // skeletons from striking, so any armour lost comes from the full field.
  for (int i = 0; i < 16; ++i)
    if (i != 12) b.Place(i, TokenType::skeleton, 50, 9);
  b.stage().setRemainedEnemies(5);
  const int ap = b.status().ap();
  // The expected strike is the stage level with its fraction dropped, read before the turn can
  // change anything.
  const int strike = static_cast<int>(b.stage().stageLv());
  // The card hurts its neighbours; at the turn's end the item takes the last free slot.
  b.AimAt(b.Card(3, SpecialType::normal), 12);
  b.Release();
  b.WaitForNextTurn();
  b.ExpectCountersAtZero();
  EXPECT_EQ(b.TokensOnField(), 16);
  // Exactly one strike's worth of armour is gone.
  EXPECT_EQ(b.status().ap(), ap - strike);
}

TEST(AimPreview, ACoveredMonsterShowsTheHitAndTheSkullWhenItWouldDie) {
  struct Case {
    int tokenPower, cardPower;
    const char* label;
    bool skull;
  };
  // The label is the power that would be left, negative values included: 3 - 10 shows -7. The
  // skull appears at 0 or below, so an exact kill counts and 12 - 10 = 2 does not.
  const Case cases[] = {{3, 10, "-7", true}, {10, 10, "0", true}, {12, 10, "2", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CardOnField b;
    TokenScript* monster = b.Place(5, TokenType::skeleton, c.tokenPower, 9);
    b.AimAt(b.Card(c.cardPower, SpecialType::normal), 5);
    ASSERT_TRUE(monster->isCursorOverlapped());
    EXPECT_TRUE(monster->isOverlappedAlarm->activeSelf());
    EXPECT_EQ(monster->tokenPowerTextViewer->text(), c.label);
    EXPECT_EQ(monster->tokenPowerTextViewer->color, (Color{1, 0.35f, 0, 1}));
    EXPECT_EQ(monster->skullAlarm->isOn, c.skull);
    // Off the field the preview goes.
    b.h.DragTo({0, -4.5f}, 4);
    // One more step lets the token redraw after the pointer has left.
    b.h.Step();
    EXPECT_FALSE(monster->isCursorOverlapped());
    // The label returns to the real power: aiming changes what is shown and not the token.
    EXPECT_EQ(monster->tokenPowerTextViewer->text(), std::to_string(c.tokenPower));
    EXPECT_EQ(monster->tokenPowerTextViewer->color, (Color{1, 1, 1, 1}));
    EXPECT_FALSE(monster->skullAlarm->isOn);
    b.Release();
  }
}

TEST(AimPreview, AnItemShowsOnlyTheHighlight) {
  CardOnField b;
  TokenScript* potion = b.Place(5, TokenType::potion, 4, 9);
  b.AimAt(b.Card(10, SpecialType::normal), 5);
  ASSERT_TRUE(potion->isCursorOverlapped());
  EXPECT_TRUE(potion->isOverlappedAlarm->activeSelf());
  // Treated like a monster it would read -6. An item takes no damage from a card, so its label
  // stays as it was.
  EXPECT_EQ(potion->tokenPowerTextViewer->text(), "4");
  EXPECT_FALSE(potion->skullAlarm->isOn);
  b.h.DragTo({0, -4.5f}, 4);
  b.Release();
}

}  // namespace
}  // namespace mino
