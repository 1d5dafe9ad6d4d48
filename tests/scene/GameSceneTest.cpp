/*
 * Starts the game scene and checks how the hub and its pools are wired, where the title and its
 * slots stand, what is drawn for the title, and that the small animations move. Most tests build
 * their own Harness and read the scene through its hub or screens; the drawing test matches
 * recorded draws to the title's parts by address. The last test constructs the scene directly,
 * because there the constructor itself has to throw.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/ContentLoader.h"
#include "core/ObjectPooler.h"
#include "battle/StageManager.h"
#include "core/TotalManager.h"
#include "engine/MemorySaveStore.h"
#include "fx/CharPortraitAnimController.h"
#include "engine/Node.h"
#include "engine/RecordingRenderer.h"
#include "run/MenuManager.h"
#include "services/PlayServiceManager.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

namespace mino {
namespace {

// Members of the hub rather than pools, so the table needs no live hub and a test can still tell
// which field it is looking at, as the map button case does.
ObjectPooler* TotalManager::*const kPools[] = {
    &TotalManager::manaFragmentOp,        &TotalManager::tokenAttackFragmentOp,
    &TotalManager::cardAttackFragmentOp,  &TotalManager::cardDisappearEffectOp,
    &TotalManager::textAlarmOp,           &TotalManager::drawCardFragmentOp,
    &TotalManager::spawnTokenFragmentOp,  &TotalManager::skillEffectOp,
    &TotalManager::healFragOp,            &TotalManager::mapButtonOp,
    &TotalManager::harmfulEffectOp,       &TotalManager::fireEffectOp,
    &TotalManager::iceEffectOp,           &TotalManager::elecEffectOp,
    &TotalManager::tokenDisappearEffectOp, &TotalManager::lockBreakEffectOp,
    &TotalManager::rewardFragmentOp,      &TotalManager::emptyManaFragmentOp,
    &TotalManager::artiAttackFragmentOp,  &TotalManager::bossSpawnFragmentOp,
};

TEST(GameScene, WiresTheHubFirstWithItsRigInterfaceAndManagers) {
  Harness h;
  TotalManager& hub = h.hub();
  EXPECT_EQ(h.scene().root().children().front()->name(), "cams");
  // Sibling index 1 puts the hub directly after the camera rig, which is the root's first child.
  EXPECT_EQ(hub.node().siblingIndex(), 1);
  EXPECT_EQ(h.scene().camera.rig, hub.cams);
  ASSERT_NE(hub.interfaceRoot, nullptr);
  // At this scale 192 interface units make one world unit, so a width of 1080 units spans 5.625 in
  // the world.
  EXPECT_FLOAT_EQ(hub.interfaceRoot->lossyScale().x, 1 / 192.f);
  EXPECT_NE(hub.concentrateHighlighter, nullptr);
  EXPECT_NE(hub.tutoManager, nullptr);
  ASSERT_NE(hub.screenBlocker, nullptr);
  EXPECT_FALSE(hub.screenBlocker->activeSelf());
  EXPECT_EQ(hub.content, &h.game().content());
  EXPECT_FALSE(h.game().content().tokens.empty());
}

TEST(GameScene, WiresTheTwentyHubPoolsEachWithATemplateOverTheScreens) {
  Harness h;
  TotalManager& hub = h.hub();
  // A set, so two fields wired to the same pool collapse into one entry and the final count falls
  // short of twenty.
  std::set<ObjectPooler*> distinct;
  for (auto field : kPools) {
    ObjectPooler* pool = hub.*field;
    ASSERT_NE(pool, nullptr);
    distinct.insert(pool);
    EXPECT_TRUE(static_cast<bool>(pool->pooledObject)) << pool->node().name();
    ASSERT_NE(pool->pooledObjectParent, nullptr) << pool->node().name();
    // Map nodes live in the map's scrolling column; every other element over the screens.
    if (field == &TotalManager::mapButtonOp) EXPECT_EQ(pool->pooledObjectParent, hub.menuManager->mapScroller);
    else EXPECT_EQ(pool->pooledObjectParent->parent(), hub.interfaceRoot) << pool->node().name();
  }
  EXPECT_EQ(distinct.size(), 20u);
}

TEST(GameScene, TheTitleShowsTheNameInTheTopThirdAndSixteenSlotsRowByRow) {
  Harness h;
  const TitleScreen& t = h.game().titleScreen();
  const Camera& camera = h.scene().camera;
  ASSERT_NE(t.titleTextViewer, nullptr);
  EXPECT_EQ(t.titleTextViewer->label().text(), "미노 던전");
  const Vec2 title = camera.WorldToScreen(Harness::WorldOf(t.titleTextViewer));
  // Screen y grows downwards, so the top third is everything above y = 640.
  EXPECT_LT(title.y, 1920 / 3.f);
  EXPECT_GE(t.titleTextViewer->label().fontSize, 120);

  for (int i = 0; i < 16; ++i) {
    const Node* slot = t.field.fieldSlots[i];
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->name(), "slot" + std::to_string(i));
    const Vec2 p = camera.WorldToScreen(Harness::WorldOf(slot));
    const Vec2 first = camera.WorldToScreen(Harness::WorldOf(t.field.fieldSlots[0]));
    const int row = i / 4, col = i % 4;
    // Comparing the two conditions checks both ways: a slot in column 0 must not lie more than a
    // pixel right of slot 0, and one in a later column must. Slot 6 is row 1, column 2, so it has
    // to be both right of and below slot 0.
    EXPECT_EQ(p.x > first.x + 1, col > 0) << i;  // screen y grows downwards
    EXPECT_EQ(p.y > first.y + 1, row > 0) << i;
    if (col > 0) {
      // Slot 0 alone can't prove the order within a row, so each slot is also held against its
      // left neighbour, and below against the one above: slot 6 against slots 5 and 2.
      EXPECT_GT(p.x, camera.WorldToScreen(Harness::WorldOf(t.field.fieldSlots[i - 1])).x) << i;
    }
    if (row > 0) {
      EXPECT_GT(p.y, camera.WorldToScreen(Harness::WorldOf(t.field.fieldSlots[i - 4])).y) << i;
    }
  }
}

// Every picture and text of the title subtree, to pick its draws out of a frame.
// The menu's falling pieces are left out: they enter and leave the screen by design.
void CollectParts(const Node* n, std::set<const void*>& parts) {
  // Returning here skips the node's whole subtree, not just the node itself.
  if (n->name() == "menuMinos") return;
  // Only non-null addresses go in, so a draw's unset image or label pointer can't match by
  // accident.
  if (n->imageIf()) parts.insert(n->imageIf());
  if (n->labelIf()) parts.insert(n->labelIf());
  for (const auto& c : n->children()) CollectParts(c.get(), parts);
}

TEST(GameScene, TheTitleIsDrawnWithinTheScreen) {
  Harness h;
  h.Hold(2.0f);  // the first page slides in from the left
  RecordingRenderer r;
  r.Clear({});
  h.scene().Draw(r);
  const TitleScreen& t = h.game().titleScreen();
  ASSERT_TRUE(t.root->activeInHierarchy());
  EXPECT_GE(r.IndexOf(t.titleTextViewer->labelIf()), 0);
  // The board is drawn before (under) its slots, and every slot is drawn.
  const int board = r.IndexOf(t.field.board->imageIf());
  for (const Node* slot : t.field.fieldSlots) EXPECT_GT(r.IndexOf(slot->imageIf()), board);
  std::set<const void*> parts;
  CollectParts(t.root, parts);
  int drawn = 0;
  for (const auto& d : r.draws) {
    // A draw is skipped only when neither its image nor its label belongs to the title.
    if (!parts.contains(d.image) && !parts.contains(d.label)) continue;
    ++drawn;
    // The edges are the centre minus and plus half the size, with half a pixel of slack: a quad
    // centred at x = 540 and 1080 wide runs exactly from 0 to 1080.
    EXPECT_GE(d.quad.center.x - d.quad.size.x / 2, -0.5f);
    EXPECT_LE(d.quad.center.x + d.quad.size.x / 2, 1080.5f);
    EXPECT_GE(d.quad.center.y - d.quad.size.y / 2, -0.5f);
    EXPECT_LE(d.quad.center.y + d.quad.size.y / 2, 1920.5f);
  }
  // Keeps the loop from passing with nothing matched; the count has to exceed the sixteen slots.
  EXPECT_GT(drawn, 16);
}

// The small motions the screens carry: the title's caption flickers, the loading screen's piece
// changes colour, and both battle portraits breathe while staying their frame's size.
TEST(GameScene, TheTitleFlickersTheLoadingPieceTurnsAndThePortraitsBreathe) {
  Harness h(1, Harness::Launch::firstFrame);
  Node* caption = h.game().menuScreen().title.subtitleTextViewer;
  Node* piece = PlayServiceManager::instance->loadingScreen->Find("loadingPiece");
  ASSERT_NE(piece, nullptr);
  Node* player = h.hub().charAnimController->node().Find("playerPortrait.origin");
  Node* opponent = h.hub().stageManager->vsCharPortrait;
  ASSERT_NE(player, nullptr);
  // Sets keep distinct values only, so their sizes tell how much each animation moved over the 120
  // frames; a frozen one would leave a single entry.
  std::set<float> alphas, heights;
  std::set<std::string> sprites;
  for (int frame = 0; frame < 120; ++frame) {
    h.Step();
    alphas.insert(caption->fadeGroup().alpha);
    sprites.insert(piece->image().sprite);
    heights.insert(opponent->sizeDelta().y);
    // Compared in every frame, so the two portraits must breathe in step and not merely over the
    // same range.
    EXPECT_FLOAT_EQ(player->sizeDelta().y, opponent->sizeDelta().y);
    // The shown height is the size times the node's own scale, and it may swing only between 164
    // and 176.
    EXPECT_NEAR(opponent->sizeDelta().y * opponent->localScale().y, 170, 6);
  }
  EXPECT_GT(alphas.size(), 10u);
  // The set is ordered, so its first element is the faintest alpha seen.
  EXPECT_GE(*alphas.begin(), 0.8f);
  EXPECT_GT(sprites.size(), 5u);
  EXPECT_GT(heights.size(), 10u);
}

TEST(GameScene, ABrokenContentFolderStopsTheStartWithAContentError) {
  const TempFolder dir("empty-content");
  GameOptions options;
  options.contentDir = dir.path;
  MemorySaveStore save;
  Services services;
  services.save = &save;
  EXPECT_THROW(GameScene(options, services), ContentError);
  // A throwing constructor never runs its own class's destructor, so this checks that the failed
  // start still leaves no global hub behind for later tests.
  EXPECT_EQ(TotalManager::instance, nullptr);
}

}  // namespace
}  // namespace mino
