/*
 * Feeds frames of rectangles with hashes to a DamageGrid and checks which areas it reports as
 * needing to be drawn again. Each frame runs Begin with the view's size, Add for each drawing,
 * then Finish, which returns the damage against the frame before. Expected rectangles are written
 * in multiples of the tile size.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/sdl/DamageGrid.h"

namespace mino {
namespace {

using Rect = DamageGrid::Rect;
constexpr int t = DamageGrid::tile;

// The hash stands for how a drawing looks: the same bounds with another hash count as a change.
struct Drawing {
  Rect bounds;
  uint64_t hash;
};

// Two frames over a 4 x 3 tile view (the last column and row cut short); the damage the second
// leaves.
std::vector<Rect> Damage(const std::vector<Drawing>& first, const std::vector<Drawing>& second) {
  DamageGrid grid;
  for (const auto* frame : {&first, &second}) {
    grid.Begin(4 * t - 10, 3 * t - 20);
    for (const Drawing& d : *frame) grid.Add(d.bounds, d.hash);
    if (frame == &second) return grid.Finish();
    // The first frame's damage is dropped, but the call is still needed: it makes that frame the
    // one the second is compared with.
    grid.Finish();
  }
  return {};
}

TEST(DamageGridTest, TheFirstFrameAndANewSizeDamageEverything) {
  DamageGrid grid;
  grid.Begin(300, 200);
  EXPECT_EQ(grid.Finish(), (std::vector<Rect>{{0, 0, 300, 200}}));
  grid.Begin(300, 200);
  EXPECT_TRUE(grid.Finish().empty());
  // Width and height swap, so the pixel count stays 60000 and only a comparison of both sides
  // notices.
  grid.Begin(200, 300);
  EXPECT_EQ(grid.Finish(), (std::vector<Rect>{{0, 0, 200, 300}}));
  grid.Begin(200, 300);
  grid.DamageAll();  // the kept picture was lost
  EXPECT_EQ(grid.Finish(), (std::vector<Rect>{{0, 0, 200, 300}}));
}

TEST(DamageGridTest, OnlyTheTilesUnderAChangeAreDrawnAgain) {
  const Drawing back{{0, 0, 4 * t, 3 * t}, 1};
  const Drawing box{{10, 10, 20, 20}, 2};  // inside the top left tile
  struct Case {
    const char* what;
    std::vector<Drawing> first, second;
    std::vector<Rect> damaged;
  };
  // Damage grows to whole tiles, and neighbouring tiles join. The box moved from x 10 to t + 10
  // dirties tiles 0 and 1, giving one rectangle 2t wide. In the last case the top row has two
  // dirty tiles and the next row one, so they stay two rectangles instead of one 2t by 2t block.
  const std::vector<Case> cases = {
      {"nothing changed", {back, box}, {back, box}, {}},
      {"a colour changed", {back, box}, {back, {box.bounds, 3}}, {{0, 0, t, t}}},
      {"moved a tile right: both places", {back, box}, {back, {{t + 10, 10, 20, 20}, 2}}, {{0, 0, 2 * t, t}}},
      {"gone", {back, box}, {back}, {{0, 0, t, t}}},
      {"appeared across four tiles", {back}, {back, {{t - 5, t - 5, 10, 10}, 4}}, {{0, 0, 2 * t, 2 * t}}},
      {"two drawings swapped their order", {back, box, {box.bounds, 5}}, {back, {box.bounds, 5}, box}, {{0, 0, t, t}}},
      {"the cut-short corner tile", {back}, {back, {{3 * t, 2 * t, 5, 5}, 6}}, {{3 * t, 2 * t, t - 10, t - 20}}},
      {"outside the view: nothing", {back}, {back, {{-50, -50, 20, 20}, 7}}, {}},
      {"a column of tiles stays one rectangle", {back}, {back, {{t + 1, 1, 10, 3 * t - 30}, 8}}, {{t, 0, t, 3 * t - 20}}},
      {"runs that differ are rectangles apart",
       {back},
       {back, {{1, 1, 2 * t - 2, 10}, 9}, {{1, t + 1, 10, 10}, 10}},
       {{0, 0, 2 * t, t}, {0, t, t, t}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Damage(c.first, c.second), c.damaged);
  }
}

}  // namespace
}  // namespace mino
