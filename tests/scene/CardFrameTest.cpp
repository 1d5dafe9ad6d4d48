#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/HandSlotScript.h"
#include "battle/StageManager.h"
#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "scene/BattleLauncher.h"
#include "scene/Look.h"
#include "support/Harness.h"

namespace mino {
namespace {

float Distance(Color a, Color b) {
  // Hue-ish: compare the colours after scaling each to its brightest channel.
  const auto norm = [](Color c) {
    const float m = std::max({c.r, c.g, c.b, 1e-3f});
    return Color{c.r / m, c.g / m, c.b / m, 1};
  };
  const Color x = norm(a), y = norm(b);
  return std::fabs(x.r - y.r) + std::fabs(x.g - y.g) + std::fabs(x.b - y.b);
}

// The piece colour (or gold) nearest to a rim: -1 for the gold.
int NearestPaint(Color rim) {
  int best = -1;
  float bestDistance = Distance(rim, look::frameOutline);
  for (int i = 0; i < 7; ++i)
    if (const float d = Distance(rim, look::pieceColors[static_cast<size_t>(i)]); d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  return best;
}

float Brightness(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

Color LitRim(const TetrisCardScript& card) { return card.cardFrameViewer->Find("lit")->image().outlineColor; }

// A card in hand wears its piece's colour, so the kinds read apart at a glance; the same card
// in the inventory, where no piece is shown, goes back to the gold and shows its special large.
TEST(CardFrame, AHandCardWearsItsPieceColourAndTheInventoryTheGold) {
  Harness h(5);
  BattleLauncher::StartBattle(h.hub(), 1, VsCharacter::alice);
  ASSERT_TRUE(h.RunUntil([&] { return h.hub().stageManager->interactiveState() == InteractiveState::interactable; },
                         60 * 20, "the battle to start"));
  int checked = 0;
  for (HandSlotScript* slot : h.hub().tetrisCardManager->handSlots) {
    TetrisCardScript* card = slot->tetrisCardBelonged;
    if (!card) continue;
    ASSERT_NE(card->cardFrameViewer, nullptr);
    const int kind = static_cast<int>(card->currentCardData().minoType);
    EXPECT_EQ(NearestPaint(card->cardFrameViewer->image().outlineColor), kind) << "card " << checked;
    // A bevel: the lit rim, up and to the left, brighter than the dark one.
    EXPECT_GT(Brightness(LitRim(*card)), Brightness(card->cardFrameViewer->image().outlineColor) + 0.2f) << "card " << checked;
    ++checked;
  }
  EXPECT_GT(checked, 0);

  TetrisCardScript* card = h.hub().tetrisCardManager->handSlots.front()->tetrisCardBelonged;
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->inventorySpecialViewer->activeSelf());
  card->setTetrisCardState(TetrisCardScript::TetrisCardState::onInventory);
  EXPECT_EQ(NearestPaint(card->cardFrameViewer->image().outlineColor), -1);
  // No piece there: the special's icon, large, tells the cards apart instead of the corner one.
  EXPECT_TRUE(card->inventorySpecialViewer->activeSelf());
  EXPECT_FALSE(card->specialSpriteViewer->activeSelf());
  EXPECT_EQ(card->inventorySpecialViewer->image().sprite, card->specialSpriteViewer->image().sprite);
  EXPECT_FALSE(card->inventorySpecialViewer->image().sprite.empty());
}

}  // namespace
}  // namespace mino
