/*
 * These tests drive a card the way a player does: press it in the hand, drag it over the 4 by 4
 * field and release it. The bench starts a battle and empties the field, and each test then places
 * the tokens and the card it needs. Checks made right after the release see the decision and the
 * fragments sent out. Checks on power, hp, armour or mana first wait for those fragments to land.
 * Many tests are tables of cases, each run on a battle of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>
#include <ostream>
#include <string>

#include "battle/CircularFlyingScript.h"
#include "battle/ConcentrateHighlighter.h"
#include "battle/CursorMinoLayout.h"
#include "battle/CursorBlockSlotPoint.h"
#include "battle/HandTestBench.h"
#include "battle/StatusManager.h"
#include "core/ObjectPooledScript.h"
#include "services/PlayServiceIds.h"
#include "text/TextAlarmScript.h"
#include "text/TutorialManager.h"
#include "text/UpperAlertMesseage.h"
#include "support/CaseName.h"

namespace mino::test {
namespace {

using MinoType = TetrisCardData::MinoType;
using MinoRotation = TetrisCardData::MinoRotation;
using SpecialType = TetrisCardData::SpecialType;
using TokenType = TokenDataClass::TokenType;
using BadState = TokenDataClass::BadState;
using ArtifactCode = ArtifactDataClass::ArtifactCode;

// Korean for "The attack went out of range." The cursor shows the same text for a card released
// too early, even when the piece lies wholly on the field.
constexpr const char* kOutOfRange = "공격이 범위를 벗어났습니다.";
// The clip number searched for in the harness's record of played sounds.
constexpr int kRefusedSfx = 8;

// GoogleTest builds a new fixture for each test, so neither the battle nor the list of played
// sounds carries over from one to the next.
class CursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    b.StartBattle();
    b.ClearField();
    // No stage-level bonus on experience, and far from the next level: a hit's experience is
    // exactly what it reports, and no level-up raises the hp meanwhile.
    b.hub().statusManager->setLv(5);
    b.stage().setStageLv(1);
  }

  // A hint counts as shown only while it is still visible, since the line can keep its old text
  // after fading out.
  bool HintShows(std::string_view text) {
    const UpperAlertMesseage* hint = b.hub().upperAlertManager;
    if (!hint) {
      // A fatal assertion cannot be used in a function that returns a value, so the failure is
      // added by hand and the null pointer is never followed.
      ADD_FAILURE() << "the scene has no hint line";
      return false;
    }
    return hint->alpha > 0 && hint->textViewer->text() == text;
  }
  // Counts over the whole record, which is never emptied here. Callers take the number before and
  // after the action and compare the two.
  size_t RefusedSounds() {
    return static_cast<size_t>(std::count(b.h.audio.clips.begin(), b.h.audio.clips.end(), kRefusedSfx));
  }
  StatusManager& status() { return *b.hub().statusManager; }

  HandTestBench b;
};

// ---- When a release uses the card ----

struct ReleaseCase {
  const char* name;
  MinoRotation rotation;
  int slot;          // where the pointer is released (the piece's turning square)
  int releaseFrame;  // frames after the press
  bool used;
};

// GoogleTest finds this by overload and prints the case's name in a failure instead of its raw
// bytes. The other case types do the same.
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class ReleaseTest : public CursorTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseTest, UsedOnlyWhenWhollyOnTheFieldAndHeldOverHalfASecond) {
  const ReleaseCase& c = GetParam();
  // One monster under the pointer gives an accepted card exactly one fragment to send. With power
  // 30 against the card's 5 it survives the hit.
  b.Place(c.slot, TokenType::skeleton, 30);
  TetrisCardScript* card = b.SetFirstCard(MinoType::I, c.rotation, 5, SpecialType::normal);
  // Read before the release, because a used card no longer belongs to a holder.
  HandSlotScript* holder = card->currentCardData().positionHandSlot;
  const size_t refusedBefore = RefusedSounds();
  b.Aim(card, b.SlotPos(c.slot), c.releaseFrame);
  // The cursor must return to idle and the highlight must go out whether the card was used or
  // refused.
  EXPECT_EQ(b.cursor().cursorState(), CursorScript::CursorState::idle);
  EXPECT_FALSE(b.hub().concentrateHighlighter->gradientOn);
  if (c.used) {
    EXPECT_EQ(holder->tetrisCardBelonged, nullptr) << "a used card leaves the hand";
    EXPECT_EQ(b.stage().interactiveState(), InteractiveState::cardEffectWaiting);
    EXPECT_EQ(b.stage().cardEffectFragCounter, 1);
    EXPECT_EQ(RefusedSounds(), refusedBefore);
  } else {
    EXPECT_EQ(holder->tetrisCardBelonged, card) << "a refused card stays in its holder";
    EXPECT_EQ(b.stage().interactiveState(), InteractiveState::interactable);
    EXPECT_EQ(b.stage().cardEffectFragCounter, 0);
    EXPECT_TRUE(HintShows(kOutOfRange));
    EXPECT_EQ(RefusedSounds(), refusedBefore + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Releases, ReleaseTest,
    ::testing::Values(
        // Held exactly 0.5 s is not more than half a second.
        ReleaseCase{"held_half_a_second", MinoRotation::rotate0, 5, 30, false},
        ReleaseCase{"held_a_frame_longer", MinoRotation::rotate0, 5, 31, true},
        ReleaseCase{"quick_tap_over_the_field", MinoRotation::rotate0, 5, 8, false},
        // The I piece reaches one cell left and two right of the pointer: from column 2 the last
        // square hangs over the edge.
        ReleaseCase{"one_square_off_the_right", MinoRotation::rotate0, 6, 60, false},
        ReleaseCase{"turned_upright_fits", MinoRotation::rotate90, 10, 60, true},
        ReleaseCase{"turned_upright_off_the_top", MinoRotation::rotate90, 2, 60, false}),
    CaseName());

// ---- What the aimed piece shows ----

struct LitCase {
  const char* name;
  MinoType piece;
  MinoRotation rotation;
  int slot;
  float dx, dy;  // the pointer's offset from that slot's centre, in cells
};

void PrintTo(const LitCase& c, std::ostream* os) { *os << c.name; }

class LitCellsTest : public CursorTest, public ::testing::WithParamInterface<LitCase> {
 protected:
  // The slot whose centre is at `p`, or -1 when `p` is no slot's centre.
  int SlotAt(Vec2 p) {
    // One hundredth of a cell allows for rounding only, so a square drawn slightly off its cell
    // still comes back as -1.
    const float tolerance = 0.01f * b.field().fieldSize;
    for (int i = 0; i < 16; ++i)
      if (std::abs(b.SlotPos(i).x - p.x) < tolerance && std::abs(b.SlotPos(i).y - p.y) < tolerance) return i;
    return -1;
  }
};

// Every square drawn sits exactly on a cell, the lit tokens are the ones under the squares, and
// the release strikes exactly those; a piece that does not fit lights nothing and strikes nothing.
TEST_P(LitCellsTest, LitCellsAreTheCellsTheReleaseStrikes) {
  const LitCase& c = GetParam();
  constexpr int kPower = 50;
  std::vector<TokenScript*> tokens;
  // Every cell holds a monster far stronger than the card's power of 1, so none dies and a strike
  // shows as 49 instead of 50.
  for (int i = 0; i < 16; ++i) tokens.push_back(b.Place(i, TokenType::skeleton, kPower));
  TetrisCardScript* card = b.SetFirstCard(c.piece, c.rotation, 1, SpecialType::normal);
  const float s = b.field().fieldSize;
  const Vec2 target = b.SlotPos(c.slot) + Vec2(c.dx * s, c.dy * s);
  b.h.Press(card->node().position().xy());
  b.h.DragTo(target, 6);
  // These frames alone outlast the half second a card must be held, so only the fit can decide
  // whether it is used.
  b.h.Step(34);
  // The shape, the lit tokens and the fit are all read while the card is held, because the release
  // hides the piece and clears this pointer.
  const CursorMinoLayout* shape = b.cursor().currentCursorMinoLayout;
  ASSERT_NE(shape, nullptr);
  std::set<int> underSquares, lit, struck;
  for (const CursorBlockSlotPoint* square : shape->slotPointers) underSquares.insert(SlotAt(square->centerPoint->position().xy()));
  for (int i = 0; i < 16; ++i)
    if (tokens[static_cast<size_t>(i)]->isOverlappedAlarm->activeSelf()) lit.insert(i);
  const bool fits = b.cursor().isFitInFullfield();
  b.h.Release(target);
  b.WaitForCardHits();
  for (int i = 0; i < 16; ++i)
    if (tokens[static_cast<size_t>(i)]->currentTokenData().tokenPower < kPower) struck.insert(i);
  // The table does not say which aims fit. The test takes the cursor's own answer and checks that
  // the drawing, the lights and the strikes agree with it.
  if (fits) {
    EXPECT_EQ(underSquares.count(-1), 0u) << "a square floats off the cells";
    // A set drops duplicates, so four entries mean four different cells.
    EXPECT_EQ(underSquares.size(), 4u);
    EXPECT_EQ(lit, underSquares);
  } else {
    EXPECT_TRUE(lit.empty());
  }
  // For a piece that does not fit `lit` is empty, so this also demands that nothing was struck.
  EXPECT_EQ(struck, lit);
}

// The offsets are in cells with y upwards. Most stay under half a cell and keep the piece on its
// slot. The last one, -0.6 from slot 14 in the bottom row, goes past half a cell and carries the O
// piece below the field.
INSTANTIATE_TEST_SUITE_P(
    Aims, LitCellsTest,
    ::testing::Values(LitCase{"i_on_the_snap_point", MinoType::I, MinoRotation::rotate0, 5, 0, 0},
                      LitCase{"i_off_to_the_upper_right", MinoType::I, MinoRotation::rotate0, 9, 0.45f, 0.4f},
                      LitCase{"i_upright_off_to_the_lower_left", MinoType::I, MinoRotation::rotate90, 9, -0.45f, -0.3f},
                      LitCase{"o_nearly_a_cell_over", MinoType::O, MinoRotation::rotate0, 9, 0.49f, -0.49f},
                      LitCase{"t_turned_half", MinoType::T, MinoRotation::rotate180, 6, -0.2f, 0.35f},
                      LitCase{"s_turned_a_quarter", MinoType::S, MinoRotation::rotate90, 10, 0.3f, -0.1f},
                      LitCase{"z_three_quarters", MinoType::Z, MinoRotation::rotate270, 5, -0.4f, 0.45f},
                      LitCase{"j_off_the_snap_point", MinoType::J, MinoRotation::rotate0, 10, 0.25f, 0.25f},
                      LitCase{"l_upright", MinoType::L, MinoRotation::rotate90, 9, -0.3f, -0.45f},
                      LitCase{"i_hanging_off_the_right", MinoType::I, MinoRotation::rotate0, 6, 0.3f, 0},
                      LitCase{"o_over_the_bottom_edge", MinoType::O, MinoRotation::rotate0, 14, 0, -0.6f}),
    CaseName());

TEST_F(CursorTest, TrapUnderThePieceShowsTheHpItWillCost) {
  TokenScript* trap = b.Place(5, TokenType::trap, 3);
  // Aims an O piece at slot 9, which covers 9, 10, 5 and 6 and so the trap on 5, and returns the
  // label seen at that moment.
  const auto aimOverTrap = [&](SpecialType special) {
    TetrisCardScript* card = b.SetFirstCard(MinoType::O, MinoRotation::rotate0, 1, special);
    b.h.Press(card->node().position().xy());
    b.h.DragTo(b.SlotPos(9), 6);
    b.h.Step(4);
    // Copied as a string because the label changes again when the piece moves away.
    const std::string shown(trap->tokenPowerTextViewer->text());
    b.h.DragTo(card->node().position().xy(), 6);  // back to the hand: not used
    b.h.Release();
    return shown;
  };
  EXPECT_EQ(aimOverTrap(SpecialType::normal), "-3");
  EXPECT_EQ(std::string(trap->tokenPowerTextViewer->text()), "3") << "the label comes back once the piece leaves";
  EXPECT_EQ(aimOverTrap(SpecialType::dexternity), "3") << "a nimble card steps over traps";
}

// The cells a shown piece covers, in field cells relative to its lowest-leftmost corner.
std::set<std::pair<int, int>> CoveredCells(const CursorMinoLayout& shape, float cell) {
  // Measuring from the smallest x and y makes the result independent of where the piece is drawn.
  // With cells 2 wide, centres at x 5, 7 and 9 become columns 0, 1 and 2. The shape needs at least
  // one square, since the first centre starts the search.
  std::vector<Vec2> centres;
  for (const CursorBlockSlotPoint* square : shape.slotPointers) centres.push_back(square->centerPoint->position().xy());
  float minX = centres[0].x, minY = centres[0].y;
  for (Vec2 c : centres) {
    minX = std::min(minX, c.x);
    minY = std::min(minY, c.y);
  }
  std::set<std::pair<int, int>> cells;
  // Rounding to the nearest whole number removes float error. A plain cast would turn 0.9999 into
  // 0.
  for (Vec2 c : centres)
    cells.insert({static_cast<int>(std::lround((c.x - minX) / cell)), static_cast<int>(std::lround((c.y - minY) / cell))});
  return cells;
}

// A quarter turn counter-clockwise, back to the lowest-leftmost corner.
std::set<std::pair<int, int>> TurnedLeft(const std::set<std::pair<int, int>>& cells) {
  // A turn maps (x, y) to (-y, x), and the smallest values are then subtracted. The T piece's stem
  // at (1, 1) goes to (-1, 1), which shifts to (0, 1), left of the upright bar in column 1.
  std::set<std::pair<int, int>> turned;
  // Larger than any coordinate in a piece, so the first cell replaces both.
  int minX = 99, minY = 99;
  for (auto [x, y] : cells) {
    minX = std::min(minX, -y);
    minY = std::min(minY, x);
  }
  for (auto [x, y] : cells) turned.insert({-y - minX, x - minY});
  return turned;
}

TEST_F(CursorTest, ShapesAreTheTetrominoesTheirLettersNameTurnedCounterClockwise) {
  using Cells = std::set<std::pair<int, int>>;
  // The pieces in their usual resting orientation, (column, row) with rows upwards.
  const std::pair<MinoType, Cells> pieces[] = {
      {MinoType::I, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}}, {MinoType::O, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
      {MinoType::T, {{0, 0}, {1, 0}, {2, 0}, {1, 1}}}, {MinoType::S, {{0, 0}, {1, 0}, {1, 1}, {2, 1}}},
      {MinoType::Z, {{0, 1}, {1, 1}, {1, 0}, {2, 0}}}, {MinoType::J, {{0, 1}, {0, 0}, {1, 0}, {2, 0}}},
      {MinoType::L, {{2, 1}, {0, 0}, {1, 0}, {2, 0}}}};
  const float cell = b.field().fieldSize;
  for (const auto& [kind, rest] : pieces) {
    Cells expected = rest;
    // The expected cells are turned once after each comparison, so rotation r is checked against
    // the resting shape turned r times.
    for (int r = 0; r < 4; ++r) {
      TetrisCardDataStruct d;
      d.minoType = kind;
      d.minoRotation = static_cast<MinoRotation>(r);
      // Shows the shape directly, with no card pressed and no pointer position involved.
      b.cursor().ShowSpecificMino(d);
      CursorMinoLayout* shape = b.cursor().currentCursorMinoLayout;
      ASSERT_NE(shape, nullptr);
      EXPECT_EQ(shape->minoType, kind);
      int shown = 0;
      // Counting over all the shapes also catches the previous piece or rotation being left
      // visible.
      for (CursorMinoLayout* s : b.cursor().minoIndicator) shown += s->node().activeSelf();
      EXPECT_EQ(shown, 1) << "exactly one shape is shown";
      EXPECT_EQ(CoveredCells(*shape, cell), expected) << NameOf(kind) << " at rotation " << r;
      expected = TurnedLeft(expected);
    }
  }
  // Nothing was pressed, so no release will hide the last shape.
  b.cursor().UnshowMino();
}

TEST_F(CursorTest, PieceIsBlueWhileItFitsAndGreyOtherwise) {
  TetrisCardScript* card = b.SetFirstCard(MinoType::O, MinoRotation::rotate0, 5, SpecialType::normal);
  b.h.Press(card->node().position().xy());
  b.h.DragTo(b.SlotPos(5), 4);
  CursorMinoLayout* shape = b.cursor().currentCursorMinoLayout;
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->minoType, MinoType::O);
  EXPECT_TRUE(b.cursor().isFitInFullfield());
  // The first square stands for the whole piece here. The overlay keeps half opacity in both
  // colours, so only the hue tells whether it fits.
  EXPECT_EQ(shape->slotPointers.front()->overlay->color, CursorScript::fitColor.WithAlpha(0.5f));
  // Slot 3 is the top right corner, so the piece also reaches above the field.
  b.h.DragTo(b.SlotPos(3), 4);  // the O piece reaches one column right of the pointer
  EXPECT_FALSE(b.cursor().isFitInFullfield());
  EXPECT_EQ(shape->slotPointers.front()->overlay->color, CursorScript::unfitColor.WithAlpha(0.5f));
  b.h.Step(30);
  b.h.Release();
  EXPECT_EQ(b.cursor().currentCursorMinoLayout, nullptr);
  // The shape is switched off, not destroyed, so the pointer saved above can still be read.
  EXPECT_FALSE(shape->node().activeSelf());
}

TEST_F(CursorTest, CardCoveringNoTokenIsUsedAndTheTurnGoesOn) {
  TetrisCardScript* card = b.SetFirstCard(MinoType::T, MinoRotation::rotate0, 5, SpecialType::normal);
  HandSlotScript* holder = card->currentCardData().positionHandSlot;
  // The hand is not part of this sum, so a card moving from the deck into the hand lowers it by
  // one.
  const size_t bagAndCooling = b.cards().deckReadied.size() + b.cards().deckCooltimed.size();
  b.Aim(card, b.SlotPos(9));
  EXPECT_EQ(holder->tetrisCardBelonged, nullptr);
  // No token is covered, so there is no fragment to send, yet the card still counts as used.
  EXPECT_EQ(b.stage().cardEffectFragCounter, 0);
  EXPECT_NE(b.stage().interactiveState(), InteractiveState::interactable);
  EXPECT_EQ(b.stage().usedCardType, SpecialType::normal);
  EXPECT_TRUE(b.cursor().tokenHistory.empty());
  // No fragment to wait for: the end of the action starts at once.
  b.h.RunUntil([&] { return b.stage().interactiveState() == InteractiveState::drawWaiting; }, 1,
               "the end of the action");
  b.WaitForNextTurn();
  EXPECT_EQ(b.stage().turn(), 2);
  // The used card went neither to the bag nor to the cooling list: the one draw that refilled
  // its holder is all the deck lost (position 0 was empty, so nothing was discarded).
  EXPECT_EQ(b.cards().deckCooltimed.size() + b.cards().deckReadied.size() + 1, bagAndCooling);
  EXPECT_NE(b.HandCard(4), nullptr);
}

// ---- Covered tokens ----

struct CoverCase {
  const char* name;
  MinoType piece;
  SpecialType special;
  TokenType tokens[4];  // on the squares of the piece released over slot 5 (rotate0)
  // Fragments sent at monsters. Potions and traps add none to this count.
  int cardAttacks;
  int trapsStepped;
  bool achievement14, achievement15;
};

void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

// The squares of each piece released over slot 5 at rotate0, in MinoShape's order.
std::array<int, 4> SlotsOf(MinoType piece) {
  // The I, O and T pieces are the ones the table uses. A case with another piece needs its own
  // entry here, because the default names slot 5 four times.
  switch (piece) {
    case MinoType::I: return {4, 5, 6, 7};
    case MinoType::O: return {5, 6, 1, 2};
    case MinoType::T: return {4, 5, 6, 1};
    default: return {5, 5, 5, 5};
  }
}

class CoverTest : public CursorTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoverTest, EachCoveredTokenReactsByItsClass) {
  const CoverCase& c = GetParam();
  const std::array<int, 4> slots = SlotsOf(c.piece);
  // Power 9 against a card of power 2 keeps every monster alive, so a token missing afterwards was
  // used up, not killed.
  for (size_t i = 0; i < 4; ++i) b.Place(slots[i], c.tokens[i], 9);
  const int trapsBefore = b.field().trapCounter;
  TetrisCardScript* card = b.SetFirstCard(c.piece, MinoRotation::rotate0, 2, c.special);
  b.Aim(card, b.SlotPos(5));
  // Read straight after the release, before any fragment lands and lowers the count.
  EXPECT_EQ(b.stage().cardEffectFragCounter, c.cardAttacks);
  EXPECT_EQ(b.field().trapCounter - trapsBefore, c.trapsStepped);
  EXPECT_EQ(b.cursor().tokenHistory.size(), 4u) << "every covered token is recorded";
  for (size_t i = 0; i < 4; ++i) {
    // The history follows the order of the piece's squares, so it can be compared with the table
    // index by index.
    EXPECT_EQ(b.cursor().tokenHistory[i], c.tokens[i]);
    // A potion is used up; every other token stays.
    const bool gone = c.tokens[i] == TokenType::potion;
    EXPECT_EQ(b.field().fieldSlots[static_cast<size_t>(slots[i])]->tokenBelonged == nullptr, gone) << "slot " << slots[i];
  }
  EXPECT_EQ(b.Achieved(PlayServiceIds::achievement_14), c.achievement14 ? 1 : 0);
  EXPECT_EQ(b.Achieved(PlayServiceIds::achievement_15), c.achievement15 ? 1 : 0);
  b.WaitForCardHits();
  b.WaitForNextTurn();
}

// Short names for the token columns in the table below.
const TokenType S = TokenType::skeleton, P = TokenType::potion, T = TokenType::trap, G = TokenType::golem;

// The T piece's squares are slots 4, 5, 6 and 1, so {T, S, T, S} puts traps on 4 and 6 and
// monsters on 5 and 1. That makes two attacks and two traps stepped on. A dexternity card keeps
// the two attacks and steps on no trap, though both traps are still recorded.
INSTANTIATE_TEST_SUITE_P(
    Covers, CoverTest,
    ::testing::Values(CoverCase{"four_monsters", MinoType::I, SpecialType::normal, {S, G, S, S}, 4, 0, false, true},
                      CoverCase{"two_potions", MinoType::O, SpecialType::normal, {S, P, P, S}, 2, 0, true, false},
                      CoverCase{"one_potion", MinoType::O, SpecialType::normal, {S, P, S, S}, 3, 0, false, false},
                      CoverCase{"traps_strike", MinoType::T, SpecialType::normal, {T, S, T, S}, 2, 2, false, false},
                      CoverCase{"dexternity_passes_traps", MinoType::T, SpecialType::dexternity, {T, S, T, S}, 2,
                                0, false, false}),
    CaseName());

TEST_F(CursorTest, TrapStrikesThePlayerForItsPower) {
  // Without armour the whole strike reaches the hp.
  status().setAp(0);
  const int hp = status().hp();
  b.Place(5, TokenType::trap, 3);
  b.Aim(b.SetFirstCard(MinoType::O, MinoRotation::rotate0, 1, SpecialType::normal), b.SlotPos(9));
  // The strike travels before it lands, so the hp is still unchanged at the release. The wait ends
  // at the first change, which must already be the full 3.
  b.h.RunUntil([&] { return status().hp() != hp; }, 300, "the trap's strike to land");
  EXPECT_EQ(status().hp(), hp - 3);
  EXPECT_NE(b.field().fieldSlots[5]->tokenBelonged, nullptr) << "a trap stays on the field";
}

struct PotionCase {
  const char* name;
  SpecialType special;
  bool machete;
  // Expected hp for a potion of power 10. The machete artifact raises it only together with a
  // divine card: 10, 14 and 20, and again 10 for the machete alone.
  int healed;
};

void PrintTo(const PotionCase& c, std::ostream* os) { *os << c.name; }

class PotionTest : public CursorTest, public ::testing::WithParamInterface<PotionCase> {};

TEST_P(PotionTest, PotionHealsItsPowerMoreUnderDivine) {
  const PotionCase& c = GetParam();
  if (c.machete) b.GiveArtifact(ArtifactCode::machete);
  // Raises the maximum so that 50 plus the largest heal, 20, is not cut off.
  status().setMaxHpAdder(200);
  status().setHp(50);
  b.Place(5, TokenType::potion, 10);
  b.Aim(b.SetFirstCard(MinoType::O, MinoRotation::rotate0, 1, c.special), b.SlotPos(5));
  // The potion leaves its slot at the release, before the heal reaches the player.
  EXPECT_EQ(b.field().fieldSlots[5]->tokenBelonged, nullptr);
  b.h.RunUntil([&] { return status().hp() != 50; }, 300, "the heal to land");
  EXPECT_EQ(status().hp(), 50 + c.healed);
}

INSTANTIATE_TEST_SUITE_P(Potions, PotionTest,
                         ::testing::Values(PotionCase{"plain", SpecialType::normal, false, 10},
                                           PotionCase{"divine", SpecialType::divine, false, 14},
                                           PotionCase{"divine_machete", SpecialType::divine, true, 20},
                                           PotionCase{"machete_without_divine", SpecialType::normal, true, 10}),
                         CaseName());

// ---- The card hit ----

struct HitCase {
  const char* name;
  SpecialType special;
  int cardPower;
  int monsterPower;
  int monsters;      // skeletons on slots 4, 5, 6 (an I piece over slot 5 also covers slot 7)
  int armourGained;
  int hpGained;
  int manaGained;    // once every fragment has landed
  BadState status;   // of the surviving monsters
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class HitTest : public CursorTest, public ::testing::WithParamInterface<HitCase> {};

// All the cases share one path: the hits land first, bringing armour, healing and experience, and
// mana is checked only after the remaining fragments have arrived.
TEST_P(HitTest, SpecialFollowUps) {
  const HitCase& c = GetParam();
  // Room above 50 hp, so a heal is not hidden by the maximum.
  status().setMaxHpAdder(200);
  status().setHp(50);
  status().setAp(0);
  status().setMp(0);
  std::vector<TokenScript*> monsters;
  // Slot 7 stays empty, so the piece covers at most three monsters.
  for (int i = 0; i < c.monsters; ++i) monsters.push_back(b.Place(4 + i, TokenType::skeleton, c.monsterPower));
  const float expBefore = status().expStorage;
  b.Aim(b.SetFirstCard(MinoType::I, MinoRotation::rotate0, c.cardPower, c.special), b.SlotPos(5));
  b.WaitForCardHits();
  EXPECT_EQ(status().ap(), c.armourGained);
  EXPECT_EQ(status().hp(), 50 + c.hpGained);
  // Each monster gives the smaller of the two powers. Three of power 3 hit by a card of 5 give 9,
  // and two of power 9 hit by a card of 2 give 4.
  EXPECT_FLOAT_EQ(status().expStorage - expBefore,
                  static_cast<float>(c.monsters * std::min(c.cardPower, c.monsterPower)));
  // Mana comes with fragments of its own that can still be flying after the card's hits have
  // landed.
  b.h.RunUntil([&] { return b.stage().allFragCounter == 0; }, 600, "every fragment to land");
  EXPECT_EQ(status().mp(), c.manaGained);
  for (TokenScript* m : monsters) {
    // A killed monster has left the field and its element has gone back to the pool, so it holds
    // no state to check.
    if (!m->isOnField()) continue;
    EXPECT_EQ(m->currentTokenData().tokenPower, c.monsterPower - c.cardPower);
    EXPECT_EQ(m->currentTokenData().tokenBadStatus, c.status);
  }
  b.WaitForNextTurn();
  // A counter that did not come back to 0 would mean a fragment was counted twice or never landed.
  EXPECT_EQ(b.stage().allFragCounter, 0);
  EXPECT_EQ(b.stage().cardDrawFragCounter, 0);
}

// Armour and healing come per monster hit, killed or not. Mana comes per kill: one each, and two
// with doubleMana, which gives nothing when no monster dies.
INSTANTIATE_TEST_SUITE_P(
    Specials, HitTest,
    ::testing::Values(
        HitCase{"normal_kills_give_one_mana_each", SpecialType::normal, 5, 3, 3, 0, 0, 3, BadState::empty},
        HitCase{"double_mana_kills_give_two_each", SpecialType::doubleMana, 5, 3, 3, 0, 0, 6, BadState::empty},
        HitCase{"double_mana_without_a_kill_gives_none", SpecialType::doubleMana, 2, 9, 2, 0, 0, 0, BadState::empty},
        HitCase{"protect_gives_armour_per_monster", SpecialType::protect, 2, 9, 3, 3, 0, 0, BadState::empty},
        HitCase{"heal_heals_per_monster", SpecialType::heal, 2, 9, 3, 0, 3, 0, BadState::empty},
        HitCase{"protect_on_a_kill_still_gives_armour", SpecialType::protect, 9, 2, 1, 1, 0, 1, BadState::empty},
        HitCase{"fire_burns", SpecialType::fireStrike, 2, 9, 2, 0, 0, 0, BadState::fire},
        HitCase{"ice_freezes", SpecialType::iceStrike, 2, 9, 2, 0, 0, 0, BadState::ice},
        HitCase{"elec_shocks", SpecialType::elecStrike, 2, 9, 2, 0, 0, 0, BadState::elec}),
    CaseName());

struct PushCase {
  const char* name;
  bool shieldCharge;
  int pushedBy;
};

void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class KnockBackTest : public CursorTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(KnockBackTest, PushesTheCountdownBack) {
  const PushCase& c = GetParam();
  if (c.shieldCharge) b.GiveArtifact(ArtifactCode::shieldCharge);
  TokenScript* m = b.Place(5, TokenType::skeleton, 20);
  // The starting countdown is read from the token, so the test does not depend on what a new
  // skeleton is given.
  const int turns = m->currentTokenData().remainedTurn;
  b.Aim(b.SetFirstCard(MinoType::O, MinoRotation::rotate0, 2, SpecialType::knockBack), b.SlotPos(9));
  b.WaitForCardHits();
  // Compared before the next turn is awaited, so nothing that turn does to the countdown enters
  // the sum.
  EXPECT_EQ(m->currentTokenData().remainedTurn, turns + c.pushedBy);
}

INSTANTIATE_TEST_SUITE_P(Pushes, KnockBackTest,
                         ::testing::Values(PushCase{"plain", false, 1}, PushCase{"with_shield_charge", true, 2}),
                         CaseName());

struct ShieldCase {
  const char* name;
  SpecialType special;
  // Expected power of a golem of 12 after a card of 10. A normal card spends its hit on the shield
  // and leaves 12, while guardCrash also strikes and leaves 2.
  int powerLeft;
};

void PrintTo(const ShieldCase& c, std::ostream* os) { *os << c.name; }

class ShieldTest : public CursorTest, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ShieldTest, ShieldedMonsterHit) {
  const ShieldCase& c = GetParam();
  TokenScript* golem = b.Place(5, TokenType::golem, 12);
  golem->setIsHavingShield(true);
  const float expBefore = status().expStorage;
  b.Aim(b.SetFirstCard(MinoType::O, MinoRotation::rotate0, 10, c.special), b.SlotPos(9));
  b.WaitForCardHits();
  EXPECT_FALSE(golem->isHavingShield());
  EXPECT_EQ(golem->currentTokenData().tokenPower, c.powerLeft);
  // Both cards give the same 10, even though the normal one took no power from the golem.
  EXPECT_FLOAT_EQ(status().expStorage - expBefore, 10) << "experience for min(power, card power)";
}

INSTANTIATE_TEST_SUITE_P(Shields, ShieldTest,
                         ::testing::Values(ShieldCase{"normal_only_breaks_it", SpecialType::normal, 12},
                                           ShieldCase{"guard_crash_breaks_it_and_hits", SpecialType::guardCrash, 2}),
                         CaseName());

// A card of 10 on a monster of 3 gives 3: the surplus power earns nothing.
TEST_F(CursorTest, ExperienceIsForTheTargetsPowerNotTheCards) {
  b.Place(5, TokenType::skeleton, 3);
  const float expBefore = status().expStorage;
  b.Aim(b.SetFirstCard(MinoType::O, MinoRotation::rotate0, 10, SpecialType::normal), b.SlotPos(9));
  b.WaitForCardHits();
  EXPECT_FLOAT_EQ(status().expStorage - expBefore, 3);
}

// A target that leaves the field while the card's fragment flies: the hit still shows its number,
// gives experience for min(last power, card power), changes nothing on the field, and a
// doubleMana card still sends its extra mana; the counters come back to 0.
TEST_F(CursorTest, TargetGoneMidFlight) {
  status().setMp(0);
  TokenScript* m = b.Place(5, TokenType::skeleton, 4);
  b.Aim(b.SetFirstCard(MinoType::O, MinoRotation::rotate0, 7, SpecialType::doubleMana), b.SlotPos(9));
  // Confirms that a fragment was sent, otherwise nothing would be in flight when the target is
  // removed.
  ASSERT_EQ(b.stage().cardEffectFragCounter, 1);
  b.h.Step();  // the fragment is on its way
  m->DisableThis();  // removed by something else while the fragment flies
  // Its element is reused at once for a new token elsewhere: the hit must not reach it.
  TokenScript* reused = nullptr;
  // None of these slots lies under the piece, which covers 5, 6, 9 and 10. Tokens are placed until
  // the pool hands back the very element just freed, so the old pointer now names a live monster.
  for (int slot : {15, 14, 13, 12, 11, 8, 7, 4, 3, 0}) {
    reused = b.Place(slot, TokenType::skeleton, 20);
    if (reused == m) break;
  }
  ASSERT_EQ(reused, m) << "the pool hands the freed element out again";
  // Taken after the removal, so only the experience from the landing hit is measured.
  const float expBefore = status().expStorage;
  b.WaitForCardHits();
  bool numberShown = false;
  // The number shown is the card's power, 7, not the 4 the target had left.
  for (ObjectPooledScript* text : b.hub().textAlarmOp->enabledList)
    numberShown |= text->Get<TextAlarmScript>()->textViewer->text() == "7";
  EXPECT_TRUE(numberShown) << "the hit still shows its number";
  EXPECT_FLOAT_EQ(status().expStorage - expBefore, 4);
  // The new monster keeps its full 20 although it lives in the element the card was aimed at.
  EXPECT_EQ(reused->currentTokenData().tokenPower, 20);
  b.h.RunUntil([&] { return b.stage().allFragCounter == 0; }, 600, "every fragment to land");
  EXPECT_EQ(status().mp(), 1) << "the extra mana of doubleMana, and no kill mana";
  b.WaitForNextTurn();
  EXPECT_EQ(b.stage().cardEffectFragCounter, 0);
  EXPECT_EQ(b.stage().allFragCounter, 0);
}

TEST_F(CursorTest, TutorialStepsAdvanceWithCardUse) {
  b.cursor().tutoSwitch = 0;
  // The field is empty: using a card is enough for the first step, and no hit is needed.
  b.Aim(b.SetFirstCard(MinoType::O, MinoRotation::rotate0, 2, SpecialType::normal), b.SlotPos(9));
  EXPECT_EQ(b.cursor().tutoSwitch, 1);
  b.WaitForNextTurn();
  // The next step waits for more than one mana.
  status().setMp(1);
  b.ClearField();
  b.Aim(b.SetFirstCard(MinoType::O, MinoRotation::rotate0, 2, SpecialType::normal), b.SlotPos(9));
  EXPECT_EQ(b.cursor().tutoSwitch, 1);
  b.WaitForNextTurn();
  // Two is the smallest amount above one, so together with the refusal at 1 it fixes the limit
  // exactly.
  status().setMp(2);
  b.ClearField();
  b.Aim(b.SetFirstCard(MinoType::O, MinoRotation::rotate0, 2, SpecialType::normal), b.SlotPos(9));
  EXPECT_EQ(b.cursor().tutoSwitch, 2);
}

TEST_F(CursorTest, TutorialStageHintsWhileAiming) {
  // Korean for "While holding the card, choose the area to attack." The line break is part of the
  // text and must match.
  constexpr const char* kAimHint = "카드를 누른 상태로\n공격할 범위를 선택하세요.";
  b.hub().tutoManager->isTutoStage = true;
  TetrisCardScript* card = b.HandCard(1);
  b.h.Press(card->node().position().xy());
  b.h.DragTo(b.SlotPos(9), 3);
  b.h.Step(90);  // held long after a single hint would have faded
  EXPECT_TRUE(HintShows(kAimHint));
  b.h.Release();
  b.hub().tutoManager->isTutoStage = false;
}

// ---- Achievements of card use ----

TEST_F(CursorTest, FourElectricCardsInARowUnlockAchievementTen) {
  // The count is checked after every use, so an unlock that comes too early fails as well as one
  // that never comes.
  for (int use = 1; use <= 4; ++use) {
    // Empties the squares before each use, so no hit or kill enters the count of cards used.
    b.ClearField();
    b.Aim(b.SetFirstCard(MinoType::O, MinoRotation::rotate0, 2, SpecialType::elecStrike), b.SlotPos(9));
    EXPECT_EQ(b.Achieved(PlayServiceIds::achievement_10), use == 4 ? 1 : 0) << "after use " << use;
    b.WaitForNextTurn();
  }
  EXPECT_EQ(b.cursor().cardHistory.size(), 4u);
}

TEST_F(CursorTest, ElectricRunBrokenByAnotherCardDoesNotCount) {
  // Four electric cards in all, but in runs of two and two. Counting the total instead of the run
  // would unlock the achievement here.
  const SpecialType uses[] = {SpecialType::elecStrike, SpecialType::elecStrike, SpecialType::normal,
                              SpecialType::elecStrike, SpecialType::elecStrike};
  for (SpecialType s : uses) {
    b.ClearField();
    b.Aim(b.SetFirstCard(MinoType::O, MinoRotation::rotate0, 2, s), b.SlotPos(9));
    b.WaitForNextTurn();
  }
  EXPECT_EQ(b.Achieved(PlayServiceIds::achievement_10), 0);
}

struct PowerAchievementCase {
  int power;
  bool unlocked;
};

// These cases have no name, so a failure shows the power instead and GoogleTest numbers the tests.
void PrintTo(const PowerAchievementCase& c, std::ostream* os) { *os << "power " << c.power; }

class StrongCardTest : public CursorTest, public ::testing::WithParamInterface<PowerAchievementCase> {};

// The unlock is checked right after the release with no waiting, and the field is empty, so the
// card's own power decides it and not the damage done.
TEST_P(StrongCardTest, CardAboveSixtyFiveUnlocksAchievementSeventeen) {
  b.Aim(b.SetFirstCard(MinoType::O, MinoRotation::rotate0, GetParam().power, SpecialType::normal), b.SlotPos(9));
  EXPECT_EQ(b.Achieved(PlayServiceIds::achievement_17), GetParam().unlocked ? 1 : 0);
}

// 65 and 66 stand on either side of the limit, and 99 shows that a much stronger card counts too.
INSTANTIATE_TEST_SUITE_P(Powers, StrongCardTest,
                         ::testing::Values(PowerAchievementCase{65, false}, PowerAchievementCase{66, true},
                                           PowerAchievementCase{99, true}));

}  // namespace
}  // namespace mino::test
