/*
 * Follows cards through their cycle: dealt into a bag of seven, drawn to a hand holder, pushed out
 * to cool, and returned to the bag when their countdown ends. In the bag and the cooling list they
 * are plain data records, so many tests fill or clear those lists directly on a bare harness.
 * Tests that press cards, wait for draws to land or open the deck view start a real battle through
 * the bench, because those actions depend on the interactive state. The rest covers closing gaps
 * in the hand, the deck counter and the lookups for specials and angles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "battle/ConcentrateHighlighter.h"
#include "battle/HandTestBench.h"
#include "battle/StatusManager.h"
#include "engine/Input.h"
#include "engine/MemorySaveStore.h"
#include "engine/TestDoubles.h"
#include "scene/GameScene.h"
#include "support/CaseName.h"

namespace mino::test {
namespace {

using MinoType = TetrisCardData::MinoType;
using MinoRotation = TetrisCardData::MinoRotation;
using SpecialType = TetrisCardData::SpecialType;
using CardState = TetrisCardScript::TetrisCardState;

// ---- The bag ----

struct BagCase {
  const char* name;
  // An entry is a special, a power bonus and a number of copies: {F, 0, 2} followed by {I, 3, 1}
  // fills the first three cards with F, F, I, and the remaining four are normal.
  std::vector<InventoryTetrisCard> inventory;
  std::vector<SpecialType> expectedSpecials;  // the bag's specials, in order
};

// GoogleTest finds this by the argument's type and prints the case by name in place of its raw
// bytes.
void PrintTo(const BagCase& c, std::ostream* os) { *os << c.name; }

class BagTest : public ::testing::TestWithParam<BagCase> {};

TEST_P(BagTest, DealsSevenKindsInventoryFirst) {
  const BagCase& c = GetParam();
  // Several seeds with twenty deals each, because the kinds are dealt at random and one lucky bag
  // would prove little.
  for (uint64_t seed : {1u, 2u, 3u, 11u, 99u}) {
    Harness h(seed);
    TetrisCardManager& cards = *h.hub().tetrisCardManager;
    h.hub().statusManager->setLv(1);
    h.hub().stageManager->currentInventory.InventoryList_Card = c.inventory;
    for (int deal = 0; deal < 20; ++deal) {
      // A new bag is added to what is already there, so the bag is emptied first to keep the count
      // at seven.
      cards.DeckClear();
      cards.MakeNewSevenDeck();
      // An assertion, not an expectation: the loop below uses the card index on the seven expected
      // specials.
      ASSERT_EQ(cards.deckReadied.size(), 7u) << c.name;
      std::set<MinoType> kinds;
      for (size_t i = 0; i < cards.deckReadied.size(); ++i) {
        const TetrisCardDataStruct& d = cards.deckReadied[i];
        kinds.insert(d.minoType);
        EXPECT_EQ(d.special, c.expectedSpecials[i]) << c.name << " card " << i;
        // Holds even for the entry with a bonus of 3: the bonus is not handed on in this field but
        // goes into the power, as the power cases show.
        EXPECT_EQ(d.minoPowerUp, 0);
        EXPECT_EQ(d.minoCoolTimeRemained, 0);
        // A card in the bag belongs to no holder; one is set only when the card is put into the
        // hand.
        EXPECT_EQ(d.positionHandSlot, nullptr);
      }
      EXPECT_EQ(kinds.size(), 7u) << c.name << ": a bag never holds two cards of a kind";
    }
  }
}

const SpecialType N = SpecialType::normal, F = SpecialType::fireStrike, I = SpecialType::iceStrike,
                  E = SpecialType::elecStrike;

// Copies beyond seven are dropped in inventory order: 4 + 3 leaves no room for the third special.
// An entry with 0 copies is passed over.
INSTANTIATE_TEST_SUITE_P(
    Inventories, BagTest,
    ::testing::Values(
        BagCase{"empty", {}, {N, N, N, N, N, N, N}},
        BagCase{"two kinds", {{F, 0, 2}, {I, 3, 1}}, {F, F, I, N, N, N, N}},
        BagCase{"no copies", {{F, 0, 0}, {E, 0, 1}}, {E, N, N, N, N, N, N}},
        BagCase{"ten copies", {{F, 0, 4}, {I, 0, 3}, {E, 0, 3}}, {F, F, F, F, I, I, I}}),
    CaseName());

// ---- Power by level ----

struct PowerCase {
  int level, powerUp;
  // Checked in both directions: no power may fall outside low to bound, and each value from low to
  // high must turn up.
  int low, high;  // every draw but one on the upper bound
  // Kept apart from high because a draw hits it so rarely that the test allows it but cannot
  // demand it.
  int bound;      // only a draw exactly on the upper bound
};

void PrintTo(const PowerCase& c, std::ostream* os) { *os << "level " << c.level << " +" << c.powerUp; }

class PowerTest : public ::testing::TestWithParam<PowerCase> {};

TEST_P(PowerTest, PowerRangeFollowsTheLevel) {
  const PowerCase& c = GetParam();
  Harness h(5);
  TetrisCardManager& cards = *h.hub().tetrisCardManager;
  h.hub().statusManager->setLv(c.level);
  // Seven copies fill the whole bag, so each card dealt carries the bonus and the 2800 cards of
  // the loop all count.
  h.hub().stageManager->currentInventory.InventoryList_Card = {{SpecialType::smash, c.powerUp, 7}};
  std::set<int> seen;
  for (int deal = 0; deal < 400; ++deal) {
    cards.DeckClear();
    cards.MakeNewSevenDeck();
    for (const TetrisCardDataStruct& d : cards.deckReadied) {
      EXPECT_GE(d.minoPower, c.low);
      EXPECT_LE(d.minoPower, c.bound);
      seen.insert(d.minoPower);
    }
  }
  // Every value of the range comes up; the bound itself almost never.
  for (int p = c.low; p <= c.high; ++p) EXPECT_TRUE(seen.contains(p)) << "power " << p << " never dealt";
}

// The bonus does not merely shift the range: at level 1, +5 turns 1 to 2 into 4 to 7. In the last
// row, level plus bonus would overflow an int, yet the power must come out as 99.
INSTANTIATE_TEST_SUITE_P(Levels, PowerTest,
                         ::testing::Values(PowerCase{1, 0, 1, 2, 3}, PowerCase{10, 0, 8, 11, 12},
                                           PowerCase{20, 0, 16, 23, 24}, PowerCase{1, 5, 4, 7, 8},
                                           // a bonus from a damaged save: the sum stays in range
                                           PowerCase{2, std::numeric_limits<int>::max(), 99, 99, 99}));

// ---- Hand cards ----

TEST(HandCardTest, PowerIsLimitedToOneThroughNinetyNine) {
  Harness h(3);
  TetrisCardManager& cards = *h.hub().tetrisCardManager;
  struct Case {
    int given, kept;
  };
  // The limits apply when the card is put on the holder: 150 becomes 99, 0 and -4 become 1, and
  // the label shows the limited value.
  for (Case c : {Case{150, 99}, Case{99, 99}, Case{0, 1}, Case{-4, 1}, Case{42, 42}}) {
    TetrisCardDataStruct d;
    d.minoPower = c.given;
    HandSlotScript* holder = cards.handSlots[0];
    cards.PutTetrisCardOnSlot(d, holder);
    TetrisCardScript* card = holder->tetrisCardBelonged;
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->currentCardData().minoPower, c.kept);
    EXPECT_EQ(card->cardPowerTextViewer->label().text(), std::to_string(c.kept));
    // Empties the holder for the next case, which would otherwise push this card out into the
    // cooling list.
    card->DisableThis();
  }
}

TEST(HandCardTest, PushedOutCardCoolsForItsPowerThenRejoinsTheBag) {
  Harness h(3);
  TetrisCardManager& cards = *h.hub().tetrisCardManager;
  cards.DeckClear();
  TetrisCardDataStruct pushed;
  pushed.minoType = MinoType::T;
  pushed.minoPower = 3;
  pushed.special = SpecialType::iceStrike;
  HandSlotScript* holder = cards.handSlots[2];
  cards.PutTetrisCardOnSlot(pushed, holder);
  cards.PutTetrisCardOnSlot(TetrisCardDataStruct{}, holder);  // the new card pushes it out
  ASSERT_EQ(cards.deckCooltimed.size(), 1u);
  // The cooling time is taken from the card's power, here 3, so stronger cards stay away longer.
  EXPECT_EQ(cards.deckCooltimed[0].minoCoolTimeRemained, 3);
  // The pushed-out record must let go of its holder, which already belongs to the new card.
  EXPECT_EQ(cards.deckCooltimed[0].positionHandSlot, nullptr);
  // The countdown goes from 3 to 2 and then 1 without a return; the third call below reaches 0 and
  // moves the card to the bag.
  for (int countdown = 1; countdown <= 2; ++countdown) {
    cards.ReduceOneTurnToDeckCooltimed();
    EXPECT_TRUE(cards.deckReadied.empty()) << "back too early, after countdown " << countdown;
  }
  cards.ReduceOneTurnToDeckCooltimed();
  ASSERT_EQ(cards.deckReadied.size(), 1u);
  EXPECT_TRUE(cards.deckCooltimed.empty());
  EXPECT_EQ(cards.deckReadied[0].minoType, MinoType::T);
  EXPECT_EQ(cards.deckReadied[0].special, SpecialType::iceStrike);
}

TEST(HandCardTest, FinishedCoolingCardsJoinTheBagInReverseOrder) {
  Harness h(3);
  TetrisCardManager& cards = *h.hub().tetrisCardManager;
  cards.DeckClear();
  // The power serves only as a tag here, to tell the cards apart once they have moved.
  auto entry = [](int power, int remained) {
    TetrisCardDataStruct d;
    d.minoPower = power;
    d.minoCoolTimeRemained = remained;
    return d;
  };
  cards.deckCooltimed = {entry(10, 1), entry(20, 2), entry(30, 1), entry(40, 3)};
  cards.ReduceOneTurnToDeckCooltimed();
  ASSERT_EQ(cards.deckReadied.size(), 2u);
  // Cards 10 and 30 finish in the same turn and the later one enters the bag first, as a walk from
  // the back of the list gives. Those still cooling, 20 and 40, keep their order.
  EXPECT_EQ(cards.deckReadied[0].minoPower, 30);
  EXPECT_EQ(cards.deckReadied[1].minoPower, 10);
  ASSERT_EQ(cards.deckCooltimed.size(), 2u);
  EXPECT_EQ(cards.deckCooltimed[0].minoPower, 20);
  EXPECT_EQ(cards.deckCooltimed[0].minoCoolTimeRemained, 1);
  EXPECT_EQ(cards.deckCooltimed[1].minoCoolTimeRemained, 2);
}

TEST(HandCardTest, DrawFromAnEmptyBagDealsANewBagAndTakesItsFirstCard) {
  Harness h(3);
  TetrisCardManager& cards = *h.hub().tetrisCardManager;
  h.hub().statusManager->setLv(1);
  // One heal card in the inventory comes first in any new bag, so finding it in the hand shows
  // that the draw takes the bag's first card.
  h.hub().stageManager->currentInventory.InventoryList_Card = {{SpecialType::heal, 0, 1}};
  cards.DeckClear();
  HandSlotScript* holder = cards.handSlots[1];
  cards.DrawCardFromFragment(&holder->node());
  ASSERT_NE(holder->tetrisCardBelonged, nullptr);
  EXPECT_EQ(holder->tetrisCardBelonged->currentCardData().special, SpecialType::heal);
  EXPECT_EQ(holder->tetrisCardBelonged->currentCardData().positionHandSlot, holder);
  // Seven were dealt and one was drawn.
  EXPECT_EQ(cards.deckReadied.size(), 6u);
}

TEST(HandCardTest, SecondDrawToAStillEmptyHolderPushesTheFirstIntoCooling) {
  HandTestBench b;
  b.StartBattle();
  TetrisCardManager& cards = b.cards();
  HandSlotScript* holder = cards.handSlots[3];
  // Leaves exactly one gap in a full hand, so each call to fill the hand sends out one draw.
  holder->tetrisCardBelonged->DisableThis();
  // Counted after the holder is emptied, so that only the push-out can add to it.
  const size_t cooling = cards.deckCooltimed.size();
  // Two draws fly to the one empty holder before either lands.
  cards.DrawCardsUntilFullHand();
  cards.DrawCardsUntilFullHand();
  // Both draws are in flight: the holder stays empty until a draw lands, so the second call finds
  // the same gap again.
  EXPECT_EQ(b.stage().cardDrawFragCounter, 2);
  b.h.RunUntil([&] { return b.stage().cardDrawFragCounter == 0; }, 300, "both draws to land");
  ASSERT_NE(holder->tetrisCardBelonged, nullptr);
  ASSERT_EQ(cards.deckCooltimed.size(), cooling + 1) << "the earlier card was pushed out";
  const TetrisCardDataStruct& pushed = cards.deckCooltimed.back();
  EXPECT_EQ(pushed.minoCoolTimeRemained, pushed.minoPower);
}

TEST(HandCardTest, LeftmostCardCarriesTheDiscardMarker) {
  HandTestBench b;
  b.StartBattle();
  // Holds for slightly more than one tick, so the periodic check that sets the marker has surely
  // run.
  b.h.Hold(TetrisCardManager::chaosTick + 0.05f);
  for (int p = 0; p < 5; ++p)
    EXPECT_EQ(b.HandCard(p)->leftestChaosAlarm->activeSelf(), p == 0) << "position " << p;
  // A refresh hides it until the next tick.
  b.HandCard(0)->CurrentCardDataSelfSet();
  EXPECT_FALSE(b.HandCard(0)->leftestChaosAlarm->activeSelf());
  b.h.Hold(TetrisCardManager::chaosTick + 0.05f);
  EXPECT_TRUE(b.HandCard(0)->leftestChaosAlarm->activeSelf());
}

TEST(HandCardTest, HandCardIsNotPickedUpOutsideInteractable) {
  HandTestBench b;
  b.StartBattle();
  // The hand is full and the press lands on a card, so only the state can be what refuses it.
  b.stage().setInteractiveState(InteractiveState::deckView);
  b.h.Press(b.HandCard(2)->node().position().xy());
  EXPECT_EQ(b.cards().currentSelectedCard, nullptr);
  EXPECT_EQ(b.cursor().cursorState(), CursorScript::CursorState::idle);
  b.h.Release();
}

TEST(HandCardTest, PressedHandCardIsLiftedWithTheFieldAndAimed) {
  HandTestBench b;
  b.StartBattle();
  TetrisCardScript* card = b.HandCard(2);
  b.h.Press(card->node().position().xy());
  EXPECT_EQ(b.cards().currentSelectedCard, card);
  EXPECT_EQ(b.cursor().cursorState(), CursorScript::CursorState::tetrisCardAiming);
  ConcentrateHighlighter& highlight = *b.hub().concentrateHighlighter;
  ASSERT_EQ(highlight.highLightList.size(), 2u);
  // Both are lifted, the card first and the field after it, so the player can see where the piece
  // will go.
  EXPECT_EQ(highlight.highLightList[0].moveThing, &card->node());
  EXPECT_EQ(highlight.highLightList[1].moveThing, b.field().fullField);
  b.h.Release();
  // Lifting moves the card out of its holder's node; letting go without a target must hang it back
  // there.
  EXPECT_EQ(card->node().parent(), &card->currentCardData().positionHandSlot->node()) << "put back on release";
}

TEST(DebugRefillTest, ButtonExistsOnlyWithDebug) {
  for (bool debug : {false, true}) {
    RecordingAudioOut audio;
    MemorySaveStore save;
    RecordingGameService service;
    RecordingApp app;
    GameOptions options;
    options.debug = debug;
    // Options are passed in when the scene is built, so each value needs a scene of its own and
    // cannot be switched on a running one.
    GameScene game(options, Services{&audio, &save, &service, &app});
    // The button is looked for under the battle node, reached from the deck counter's text by
    // going up two parents.
    Node* battle = game.hub().tetrisCardManager->deckCountTextViewer->parent()->parent();
    EXPECT_EQ(battle->Find("debugRefill") != nullptr, debug);
  }
}

TEST(DebugRefillTest, RedrawsFiveHoldersPushingTheirCardsToCooling) {
  HandTestBench b;
  b.StartBattle();
  TetrisCardManager& cards = b.cards();
  const size_t cooling = cards.deckCooltimed.size();
  cards.OnDebugRefreshButtonClick();
  // The hand was full, so each of the five new cards pushes an old one out. No frame is stepped:
  // the redraw happens at once, without flying fragments.
  EXPECT_EQ(cards.deckCooltimed.size(), cooling + 5);
  for (HandSlotScript* holder : cards.handSlots) EXPECT_NE(holder->tetrisCardBelonged, nullptr);
}

// ---- Closing gaps ----

struct GapCase {
  // In C.C.C the cards at positions 0, 2 and 4 move to 0, 1 and 2, and the empty holders from 1
  // and 3 end at 3 and 4.
  const char* before;  // 'C' a card, '.' an empty holder, by position
  const char* after;
};

void PrintTo(const GapCase& c, std::ostream* os) { *os << c.before << " -> " << c.after; }

class GapTest : public ::testing::TestWithParam<GapCase> {};

TEST_P(GapTest, CardsMoveLeftKeepingTheirOrder) {
  const GapCase& c = GetParam();
  Harness h(3);
  TetrisCardManager& cards = *h.hub().tetrisCardManager;
  std::vector<int> powers;      // the cards' powers, left to right
  std::vector<HandSlotScript*> emptyHolders;
  for (int p = 0; p < 5; ++p) {
    // Positions are fixed while holders change places, so a holder is reached through the position
    // that owns it and not by its index in the hand list.
    HandSlotScript* holder = cards.handStaticSlots[static_cast<size_t>(p)]->belongedSlot;
    if (c.before[p] != 'C') {
      emptyHolders.push_back(holder);
      continue;
    }
    TetrisCardDataStruct d;
    // Powers 10 to 14 mark the cards by starting position, so their order can be checked after the
    // move.
    d.minoPower = 10 + p;
    cards.PutTetrisCardOnSlot(d, holder);
    powers.push_back(d.minoPower);
  }
  cards.HandCardAllMoveToLeft();
  size_t nextCard = 0, nextEmpty = 0;
  for (int p = 0; p < 5; ++p) {
    // Read again from the position, since closing gaps hands the holders to other positions
    // together with their cards.
    HandSlotScript* holder = cards.handStaticSlots[static_cast<size_t>(p)]->belongedSlot;
    ASSERT_NE(holder, nullptr) << "position " << p << " owns no holder";
    if (c.after[p] == 'C') {
      ASSERT_NE(holder->tetrisCardBelonged, nullptr) << "position " << p;
      // The counter advances only on cards, so the powers must appear in their old left-to-right
      // order.
      EXPECT_EQ(holder->tetrisCardBelonged->currentCardData().minoPower, powers[nextCard++]);
    } else {
      EXPECT_EQ(holder, emptyHolders[nextEmpty++]) << "empty holders keep their old order";
    }
  }
  // The holders glide to their new positions.
  h.Step(60);
  for (int p = 0; p < 5; ++p) {
    HandStaticSlotScript* position = cards.handStaticSlots[static_cast<size_t>(p)];
    const Vec2 gap = position->node().position().xy() - position->belongedSlot->node().position().xy();
    // Ownership changes at once but the holders travel over several frames, which is why this is
    // checked only after 60 of them.
    EXPECT_LT(gap.Length(), 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Hands, GapTest,
                         ::testing::Values(GapCase{"C.C.C", "CCC.."}, GapCase{".CCCC", "CCCC."},
                                           GapCase{"..C.C", "CC..."}, GapCase{"CCCCC", "CCCCC"},
                                           GapCase{".....", "....."}, GapCase{"C...C", "CC..."}));

// ---- Deck counter and deck view ----

TEST(DeckCounterTest, ShowsBagAndAllCardsRewrittenOnlyOnChange) {
  Harness h(3);
  TetrisCardManager& cards = *h.hub().tetrisCardManager;
  h.hub().statusManager->setLv(1);
  cards.DeckClear();
  cards.deckCooltimed.clear();
  cards.MakeNewSevenDeck();
  // The label is brought up to date during a frame, so one must pass before its text is read.
  h.Step();
  const Label& label = cards.deckCountTextViewer->label();
  EXPECT_EQ(label.text(), "7 / 7");
  const uint32_t version = label.version();
  h.Step(10);
  EXPECT_EQ(label.version(), version) << "the label is rewritten only when a size changes";
  // Copies the card before removing it from the bag. The total stays at 7 because it counts bag
  // and cooling cards together, so the label becomes 6 / 7.
  cards.deckCooltimed.push_back(cards.deckReadied.back());
  cards.deckReadied.pop_back();
  h.Step();
  EXPECT_EQ(label.text(), "6 / 7");
}

TEST(DeckViewTest, OpensOnlyFromInteractableAndClosesFromDeckView) {
  HandTestBench b;
  b.StartBattle();
  TetrisCardManager& cards = b.cards();
  // In each of these states the click must leave both the panel and the state untouched.
  for (InteractiveState refused : {InteractiveState::systemMessage, InteractiveState::mapping,
                                   InteractiveState::cardEffectWaiting, InteractiveState::menu}) {
    b.stage().setInteractiveState(refused);
    cards.OnDeckViewButtonClick();
    EXPECT_FALSE(cards.deckPanel->activeSelf()) << NameOf(refused);
    EXPECT_EQ(b.stage().interactiveState(), refused);
  }
  b.stage().setInteractiveState(InteractiveState::interactable);
  // Adds a copy and leaves the bag as it is, so both groups have a card to show.
  cards.deckCooltimed.push_back(cards.deckReadied.front());
  cards.OnDeckViewButtonClick();
  EXPECT_TRUE(cards.deckPanel->activeSelf());
  EXPECT_EQ(b.stage().interactiveState(), InteractiveState::deckView);
  ASSERT_EQ(cards.deckStandbyCards.size(), cards.deckReadied.size());
  ASSERT_EQ(cards.deckCooltimeCards.size(), 1u);
  EXPECT_EQ(cards.deckStandbyCards[0]->tetrisCardState(), CardState::onDeckReadied);
  EXPECT_EQ(cards.deckCooltimeCards[0]->tetrisCardState(), CardState::onDeckCooltimed);
  EXPECT_TRUE(cards.deckCooltimeCards[0]->cooltimeViewerThings->activeSelf());
  // Remembered to compare with the second opening, where an offset applied again to the already
  // moved panel would show up.
  const Vec3 content = cards.deckScreenViewPanel->localPosition();

  cards.OnDeckViewButtonClick();
  EXPECT_FALSE(cards.deckPanel->activeSelf());
  EXPECT_EQ(b.stage().interactiveState(), InteractiveState::interactable);
  // Opened again: the previous elements went back to the pool and the content starts at the
  // same place, not 10 units further down.
  const size_t pooled = cards.op->size();
  cards.OnDeckViewButtonClick();
  // An unchanged pool size means the second opening reused the elements of the first; elements not
  // given back would force the pool to grow.
  EXPECT_EQ(cards.op->size(), pooled);
  EXPECT_EQ(cards.deckScreenViewPanel->localPosition(), content);
}

// A group with no card says so in its place; one with cards shows them alone.
TEST(DeckViewTest, AnEmptyGroupSaysSoInItsPlace) {
  struct Case {
    size_t cooling;  // bag cards moved to the cooling list before opening
    bool emptyBag;   // and the rest of the bag emptied
  };
  // The three rows cover an empty cooling group, two filled groups and an empty bag.
  for (Case c : {Case{0, false}, Case{1, false}, Case{1, true}}) {
    HandTestBench b;
    b.StartBattle();
    TetrisCardManager& cards = b.cards();
    // Guarantees a card remains in the bag after the move, so the bag is empty only in the row
    // that clears it and can be checked against emptyBag.
    ASSERT_GT(cards.deckReadied.size(), c.cooling);  // the bag after the first hand is dealt
    for (size_t i = 0; i < c.cooling; ++i) {
      cards.deckCooltimed.push_back(cards.deckReadied.back());
      cards.deckReadied.pop_back();
    }
    if (c.emptyBag) cards.deckReadied.clear();
    cards.OnDeckViewButtonClick();
    ASSERT_TRUE(cards.deckPanel->activeSelf());
    EXPECT_EQ(cards.deckReadiedEmptyMark->activeInHierarchy(), c.emptyBag) << c.cooling;
    EXPECT_EQ(cards.deckCooltimedEmptyMark->activeInHierarchy(), c.cooling == 0) << c.cooling;
  }
}

TEST(DeckViewTest, PressingTheDeckButtonOpensTheView) {
  HandTestBench b;
  b.StartBattle();
  Node* button = b.cards().deckCountTextViewer->parent();
  // Goes through real input at the button's place, where the tests above call the click handler
  // directly.
  b.h.Tap(Harness::WorldOf(button));
  EXPECT_TRUE(b.cards().deckPanel->activeSelf());
  EXPECT_EQ(b.stage().interactiveState(), InteractiveState::deckView);
}

TEST(SpecialCatalogueTest, LookupsByKeyAndByRank) {
  Harness h(9);
  TetrisCardManager& cards = *h.hub().tetrisCardManager;
  EXPECT_EQ(cards.FindCardSpecialDataFromDict(SpecialType::divine).specialName, "생존");
  // A key with no entry gives a default record, so callers get empty data and no failure.
  EXPECT_EQ(cards.FindCardSpecialDataFromDict(static_cast<SpecialType>(77)), CardSpecialDictStruct{});
  std::set<SpecialType> drawn;
  // With eleven specials to find, 500 draws make it practically impossible to miss one if they are
  // about equally likely.
  for (int i = 0; i < 500; ++i) drawn.insert(cards.GetRandomSpecialFromDict(1));
  EXPECT_FALSE(drawn.contains(SpecialType::normal)) << "the plain card is not a reward";
  EXPECT_EQ(drawn.size(), 11u) << "every special of the rank comes up";
}

TEST(MinoAngleTest, QuarterTurnsCounterClockwise) {
  struct Case {
    int rotation, degrees;
  };
  // Rotations 0 to 3 give 90 degrees each, so 3 gives 270. Values outside that range, such as 4
  // and -1, give 0 and are not wrapped round.
  for (Case c : {Case{0, 0}, Case{1, 90}, Case{2, 180}, Case{3, 270}, Case{4, 0}, Case{-1, 0}})
    EXPECT_EQ(TetrisCardManager::GetMinoAngle(static_cast<MinoRotation>(c.rotation)), c.degrees) << c.rotation;
}

}  // namespace
}  // namespace mino::test
