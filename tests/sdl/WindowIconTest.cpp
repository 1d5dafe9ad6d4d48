#include <gtest/gtest.h>

#include <cstdint>

#include "engine/sdl/WindowIcon.h"

namespace mino {
namespace {

uint32_t At(const std::vector<uint32_t>& p, int size, float fx, float fy) {
  return p[static_cast<size_t>(fy * static_cast<float>(size)) * static_cast<size_t>(size) +
           static_cast<size_t>(fx * static_cast<float>(size))];
}
int Alpha(uint32_t argb) { return static_cast<int>(argb >> 24); }
int Blue(uint32_t argb) { return static_cast<int>(argb & 255); }
int Red(uint32_t argb) { return static_cast<int>((argb >> 16) & 255); }

// At the window's small size and the desktop's large one: the rounded corners are see-through,
// the tile is opaque, and the J piece stands where the title screen has it (a blue square in
// the top right, the stone field in the top left).
TEST(WindowIcon, DrawsARoundedTileWithThePieceOnTheField) {
  for (int size : {WindowIcon::windowSize, WindowIcon::installSize}) {
    SCOPED_TRACE(size);
    const std::vector<uint32_t> p = WindowIcon::Pixels(size);
    ASSERT_EQ(p.size(), static_cast<size_t>(size * size));
    EXPECT_EQ(Alpha(p.front()), 0);
    EXPECT_EQ(Alpha(p.back()), 0);
    EXPECT_EQ(Alpha(At(p, size, 0.5f, 0.5f)), 255);
    const uint32_t pieceSquare = At(p, size, 0.5f + 0.34f * 0.25f, 0.5f - 0.34f * 0.75f + 0.34f * 0.1f);  // slot 2
    EXPECT_GT(Blue(pieceSquare), 2 * Red(pieceSquare)) << std::hex << pieceSquare;
    const uint32_t emptySlot = At(p, size, 0.5f - 0.34f * 0.75f, 0.5f - 0.34f * 0.75f);  // slot 0
    EXPECT_LT(Blue(emptySlot), 80) << std::hex << emptySlot;
  }
}

}  // namespace
}  // namespace mino
