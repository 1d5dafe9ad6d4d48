/*
 * Checks the tabs on the map strip and the pages behind them: what they show, which page each tab
 * brings up and how large the elements are drawn. All but the first test start from a MapRun.
 * Those about contents write into the stage's currentInventory and then open the bag, which fills
 * the view's card, skill and artifact lists; the inventory must be set before that click, as the
 * lists are read right after it. The first test plays a real battle through RunClimber instead,
 * and the card scale test passes through the reward page.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "artifacts/ArtifactSlotScript.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "battle/TetrisCardScript.h"
#include "core/TotalManager.h"
#include "e2e/RunClimber.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "run/InventoryViewScript.h"
#include "run/MenuManager.h"
#include "run/RewardManager.h"
#include "run/MapRun.h"
#include "run/RewardSlotScript.h"
#include "scene/Look.h"
#include "skills/SkillSlotScript.h"
#include "support/Harness.h"
#include "run/TokenInfoPanelScript.h"

namespace mino {
namespace {

using SpecialType = TetrisCardData::SpecialType;
using SkillCode = SkillDataClass::SkillCode;
using ArtifactCode = ArtifactDataClass::ArtifactCode;

// Compared with the tint of a tab's image, so a change of shade in the view has to be repeated
// here.
constexpr Color kOpen{0.35f, 0.6f, 0.8f, 1};
constexpr Color kClosed{1, 1, 1, 1};

// After a won battle the map and the bag show the hp, level, experience and score the battle
// left, as the battle's own labels showed them.
TEST(InventoryView, TheMapAndTheBagShowWhatTheBattleLeft) {
  Harness h(5);
  RunClimber climb(h, 5);
  climb.StartAgainst(VsCharacter::alice);
  ASSERT_TRUE(climb.PressCurrentNode());
  // ASSERT, because after a lost or unfinished battle the comparisons below would no longer be
  // about what a win leaves behind.
  ASSERT_EQ(climb.PlayBattle(), ScriptedPlayer::Outcome::won);
  const StatusManager& status = *h.hub().statusManager;
  StageManager& stage = climb.stage();
  const InventoryViewScript& view = *h.hub().inventoryView;
  // A score of zero could match a label that was never updated, so the test insists on a real one.
  ASSERT_GT(stage.score(), 0);
  const auto text = [](Node* n) { return n->label().text(); };
  // The same labels must be visible and correct whichever of the two pages is open, so the whole
  // set of checks runs once per tab.
  for (Node* tab : {view.mapButton, view.inventoryButton}) {
    h.Tap(Harness::WorldOf(tab->Find("target")));
    SCOPED_TRACE(tab->name());
    for (const Node* label : {status.hpTextViewerMap, status.maxHpTextViewerMap, status.lvTextViewerMap,
                              stage.mapScoreTextViewer})
      EXPECT_TRUE(label->activeInHierarchy()) << label->name();
    EXPECT_EQ(text(status.hpTextViewerMap), std::to_string(status.hp()));
    // Comparing the two labels with each other, besides the stored value, shows if either lags
    // behind.
    EXPECT_EQ(text(status.hpTextViewerMap), text(status.hpTextViewer));
    EXPECT_EQ(text(status.maxHpTextViewerMap), "/" + std::to_string(status.maxHp()));
    EXPECT_EQ(text(status.lvTextViewerMap), "Lv. " + std::to_string(status.lv()));
    EXPECT_EQ(text(stage.mapScoreTextViewer), "SCORE " + std::to_string(stage.score()));
    EXPECT_FLOAT_EQ(status.expBarMap->fillAmount, status.expBar->fillAmount);
  }
}

TEST(InventoryView, ARuneStoneHeldExplainsTheRunes) {
  MapRun run;
  const InventoryViewScript& view = run.view();
  run.h.Tap(Harness::WorldOf(view.inventoryButton->Find("target")));
  TokenInfoPanelScript& panel = *run.h.hub().tokenInfoPanel;
  const Node* stone = view.inventoryRunes->children().back().get();
  // Press keeps the finger down until Release, and the panel shows only for that time. Each of the
  // two is followed by a step so that the panel can react.
  run.h.Press(Harness::WorldOf(stone));
  run.h.Step();
  EXPECT_TRUE(panel.node().activeInHierarchy());
  // With a start position of 0, rfind can match only at the very beginning, so this asks for a
  // text that opens with the rune heading.
  EXPECT_EQ(panel.shownText().rfind("룬\n", 0), 0u) << panel.shownText();
  run.h.Release();
  run.h.Step();
  EXPECT_FALSE(panel.node().activeInHierarchy());
}

TEST(InventoryView, ShowsTheInventoryOnceHoweverOftenItIsOpened) {
  MapRun run;
  StageManager& s = run.stage();
  InventoryViewScript& v = run.view();
  // A card entry is its kind, its power-up and how many are held: {fireStrike, 2, 3} comes back
  // below as minoPowerUp 2 and howManyOnInventory 3.
  s.currentInventory.InventoryList_Card = {{SpecialType::fireStrike, 2, 3}, {SpecialType::heal, 0, 1}};
  s.currentInventory.InventoryList_Skill = {SkillCode::allPowerUp};
  s.currentInventory.InventoryList_Artifact = {{ArtifactCode::amberElemental, 4}};
  v.OnInventoryButtonClick();
  // The second click must replace the page's contents, not add to them: two cards stay two and do
  // not become four.
  v.OnInventoryButtonClick();
  ASSERT_EQ(v.inventoryCards.size(), 2u);
  ASSERT_EQ(v.inventorySkills.size(), 1u);
  ASSERT_EQ(v.inventoryArtifacts.size(), 1u);
  // The scene's children are counted as well as the list, since an element dropped from the list
  // but left under its parent could still be drawn.
  EXPECT_EQ(v.inventoryCardParent->children().size(), 2u);
  const TetrisCardScript& card = *v.inventoryCards[0];
  EXPECT_EQ(card.tetrisCardState(), TetrisCardScript::TetrisCardState::onInventory);
  EXPECT_EQ(card.currentCardData().special, SpecialType::fireStrike);
  EXPECT_EQ(card.currentCardData().minoPowerUp, 2);
  EXPECT_EQ(card.currentCardData().howManyOnInventory, 3);
  EXPECT_EQ(v.inventorySkills[0]->skillSlotState(), SkillSlotScript::SkillSlotState::onInventory);
  EXPECT_EQ(v.inventoryArtifacts[0]->currentArtiData(), (ArtifactDataStruct{ArtifactCode::amberElemental, 4}));
  EXPECT_EQ(v.inventoryArtifacts[0]->artifactState, ArtifactSlotScript::ArtifactState::onInventory);
  // Laid out in the same frame: the two cards stand apart.
  EXPECT_NE(v.inventoryCards[0]->node().position().x, v.inventoryCards[1]->node().position().x);
  EXPECT_TRUE(v.inventoryObj->activeInHierarchy());
  EXPECT_EQ(v.inventoryButton->image().color, kOpen);
  EXPECT_EQ(v.mapButton->image().color, kClosed);
}

TEST(InventoryView, CaptionsByLanguageAndAnEmptyInventory) {
  struct Case {
    Lang lang;
    const char* card;
    const char* skill;
    const char* artifact;
    const char* rune;
  };
  // In English the captions are expected to be empty, and the rune tag keeps only its count with
  // the space before it.
  for (Case c : {Case{Lang::kor, "카드", "스킬", "유물", "룬 (5/5)"}, Case{Lang::eng, "", "", "", " (5/5)"}}) {
    MapRun run;
    StageManager& s = run.stage();
    InventoryViewScript& v = run.view();
    // Set before the click, since the captions are read right after it with no step in between.
    run.h.hub().lang = c.lang;
    // Assigning {} puts the struct back to its defaults: the three lists are empty, yet the rune
    // caption still reads 5/5.
    s.currentInventory = {};
    v.OnInventoryButtonClick();
    EXPECT_TRUE(v.inventoryCards.empty());
    EXPECT_TRUE(v.inventorySkills.empty());
    EXPECT_TRUE(v.inventoryArtifacts.empty());
    EXPECT_EQ(v.inventoryCardTag->label().text(), c.card);
    EXPECT_EQ(v.inventorySkillTag->label().text(), c.skill);
    EXPECT_EQ(v.inventoryArtifactTag->label().text(), c.artifact);
    EXPECT_EQ(v.inventoryRuneTag->label().text(), c.rune);
  }
}

// The open tab is underlined and its caption gold, as its icon is drawn in its own colours
// whatever its tint; pressing another tab moves both.
TEST(InventoryView, TheOpenTabIsMarked) {
  MapRun run;
  InventoryViewScript& v = run.view();
  // marked and plain are not opposites: a tab that is underlined but has a plain caption satisfies
  // neither, so a half-switched tab fails whichever of the two is expected.
  const auto marked = [](const Node* tab) {
    return tab->Find("openMark")->activeSelf() && tab->Find("caption")->label().color == look::textGold;
  };
  const auto plain = [](const Node* tab) {
    return !tab->Find("openMark")->activeSelf() && tab->Find("caption")->label().color == look::textMain;
  };
  v.OnMapButtonClick();
  EXPECT_TRUE(marked(v.mapButton));
  EXPECT_TRUE(plain(v.inventoryButton));
  EXPECT_TRUE(plain(v.shopButton));
  v.OnInventoryButtonClick();
  EXPECT_TRUE(plain(v.mapButton));
  EXPECT_TRUE(marked(v.inventoryButton));
  v.OnShopButtonClick();
  EXPECT_TRUE(plain(v.inventoryButton));
  EXPECT_TRUE(marked(v.shopButton));
}

TEST(InventoryView, ShopTabIsSilentAndHidesTheMapAndThePage) {
  MapRun run;
  StageManager& s = run.stage();
  InventoryViewScript& v = run.view();
  Node* mapContent = s.mapObj;
  v.OnInventoryButtonClick();
  run.h.Step();
  // Counted after a step, so that whatever opening the bag played is already in the number and is
  // not blamed on the shop tab.
  const size_t clips = run.h.audio.clips.size();
  v.OnShopButtonClick();
  run.h.Step();
  EXPECT_EQ(run.h.audio.clips.size(), clips);
  EXPECT_FALSE(v.inventoryObj->activeSelf());
  EXPECT_FALSE(mapContent->activeSelf());
  EXPECT_TRUE(v.shopObj->activeInHierarchy());  // its own page, not the battle screen left bare
  EXPECT_EQ(v.shopButton->image().color, kOpen);
  EXPECT_EQ(v.inventoryButton->image().color, kClosed);

  // Unlike the shop tab, the map tab must play something, so the count has to rise above the one
  // taken earlier.
  v.OnMapButtonClick();
  run.h.Step();
  EXPECT_GT(run.h.audio.clips.size(), clips);
  EXPECT_TRUE(mapContent->activeSelf());
  EXPECT_FALSE(v.inventoryObj->activeSelf());
  EXPECT_FALSE(v.shopObj->activeInHierarchy());
  EXPECT_EQ(v.mapButton->image().color, kOpen);
  EXPECT_EQ(v.shopButton->image().color, kClosed);

  // Leaves the shop by the bag tab this time; the shop page must go away just as it did for the
  // map tab.
  v.OnShopButtonClick();
  v.OnInventoryButtonClick();
  EXPECT_FALSE(v.shopObj->activeInHierarchy());
  v.OnShopButtonClick();
  s.mapObjWithInventory->SetActive(false);  // as a battle starts: the page goes with the strip
  // Only the strip was hidden, so the check asks for activeInHierarchy, which takes the parents
  // into account.
  EXPECT_FALSE(v.shopObj->activeInHierarchy());
}

// Everything on the bag page is held down to read it: with the fullest bag a run can carry (five
// cards, six skills, four rows of artifacts) each element is a fingertip wide, on the screen,
// and between its own caption and the next one.
TEST(InventoryView, AFullBagStaysInItsSectionsFingerSized) {
  MapRun run;
  StageManager& s = run.stage();
  InventoryViewScript& v = run.view();
  s.currentInventory.InventoryList_Card.assign(5, {SpecialType::heal, 1, 1});
  s.currentInventory.InventoryList_Skill.assign(6, SkillCode::allPowerUp);
  // Thirty-two artifacts fill the four rows at eight to a row.
  s.currentInventory.InventoryList_Artifact.assign(32, {ArtifactCode::hoof, 0});
  v.OnInventoryButtonClick();
  // Positions are in world units, so lengths given in pixels are divided by pixelsPerUnit before
  // the two are compared; a fingertip is taken as 120 pixels.
  const float finger = 120 / Camera::pixelsPerUnit;
  const float halfScreen = Camera::screenSize.x / 2 / Camera::pixelsPerUnit;
  const auto bottomOf = [](const Node* caption) {
    // A node's position is its centre and y grows upwards, so half the height is taken off to
    // reach the lower edge. topOf adds it for the upper one.
    return caption->position().y - caption->sizeDelta().y / 2 / Camera::pixelsPerUnit;
  };
  const auto topOf = [](const Node* caption) {
    return caption->position().y + caption->sizeDelta().y / 2 / Camera::pixelsPerUnit;
  };
  // caption is the heading above the element and nextCaption the one below it. The vertical limits
  // are strict, so touching a heading fails, while an element may reach the side of the screen
  // exactly. fabs covers both sides at once because x = 0 is the middle.
  const auto check = [&](const Node& n, const Node* caption, const Node* nextCaption, const char* what) {
    // For these elements lossyScale already brings the size to world units, so there is no
    // division by pixelsPerUnit as there is for the captions.
    const Vec2 size{n.sizeDelta().x * n.lossyScale().x, n.sizeDelta().y * n.lossyScale().y};
    EXPECT_GE(size.x, finger) << what;
    EXPECT_GE(size.y, finger) << what;
    EXPECT_LE(std::fabs(n.position().x) + size.x / 2, halfScreen) << what;
    EXPECT_LT(n.position().y + size.y / 2, bottomOf(caption)) << what;
    EXPECT_GT(n.position().y - size.y / 2, topOf(nextCaption)) << what;
  };
  // The counts are asserted first because the loops below would check nothing on an empty list.
  ASSERT_EQ(v.inventoryCards.size(), 5u);
  ASSERT_EQ(v.inventorySkills.size(), 6u);
  ASSERT_EQ(v.inventoryArtifacts.size(), 32u);
  for (const TetrisCardScript* card : v.inventoryCards) check(card->node(), v.inventoryCardTag, v.inventorySkillTag, "card");
  for (const SkillSlotScript* skill : v.inventorySkills)
    check(skill->node(), v.inventorySkillTag, v.inventoryArtifactTag, "skill");
  for (const ArtifactSlotScript* artifact : v.inventoryArtifacts) {
    // Drawn as its face; pressed through the hub, which reads the slot's rectangle alone, as
    // large as the drawing.
    const Node& face = *artifact->node().Find("face");
    check(face, v.inventoryArtifactTag, v.inventoryRuneTag, "artifact");
    EXPECT_NEAR(artifact->node().sizeDelta().x / Camera::pixelsPerUnit, face.sizeDelta().x * face.lossyScale().x, 1e-4f);
  }
}

// Card elements come from one pool and keep the scale of where they were last shown; a card
// back from an enlarged reward slot must not come out enlarged (or shrunk) on the next page.
TEST(InventoryView, CardsShowAtTheirSizeWhateverPageUsedThemLast) {
  // Opens the bag with a single card and returns the scale it is drawn at, so both runs are
  // measured the same way. at(0) throws if the page came out empty, where [0] would be undefined
  // behaviour.
  auto inventoryCardScale = [](MapRun& run) {
    run.stage().currentInventory.InventoryList_Card = {{SpecialType::fireStrike, 2, 1}};
    run.view().OnInventoryButtonClick();
    return run.view().inventoryCards.at(0)->node().lossyScale();
  };
  MapRun fresh;
  // The reference comes from a run whose cards have not been through a reward page.
  const Vec2 expected = inventoryCardScale(fresh);
  MapRun afterReward;
  RewardManager& rewards = *afterReward.h.hub().rewardManager;
  rewards.MakeRewardForThatStage();
  rewards.MakeRewardSelectPage(RewardType::card);
  // Copied before the refresh, which returns the slots' elements to the pool and takes them out
  // again. A scale multiplied onto the one an element already had would make the refreshed cards
  // differ from this value.
  const Vec2 slotCard = rewards.rewardSlotList.at(0)->displayedCard->node().lossyScale();
  rewards.OnRefreshButtonClicked();  // the same elements, back from the pool
  for (const RewardSlotScript* slot : rewards.rewardSlotList) {
    // ASSERT, since the next line dereferences the card.
    ASSERT_NE(slot->displayedCard, nullptr);
    EXPECT_FLOAT_EQ(slot->displayedCard->node().lossyScale().x, slotCard.x);
  }
  // Leaves the reward page, so the bag opened next can draw on elements that were last shown in
  // reward slots.
  rewards.OnPassButtonClicked();
  const Vec2 shown = inventoryCardScale(afterReward);
  EXPECT_FLOAT_EQ(shown.x, expected.x);
  EXPECT_FLOAT_EQ(shown.y, expected.y);
}

TEST(InventoryView, TabsArePressedOnTheMapStrip) {
  MapRun run;
  const StageManager& s = run.stage();
  const InventoryViewScript& v = run.view();
  // The tabs are tapped at their place on the screen instead of through their handlers, so a tab
  // that is covered or cannot be hit fails here even though its handler works.
  run.h.Tap(Harness::WorldOf(v.inventoryButton));
  EXPECT_TRUE(v.inventoryObj->activeSelf());
  run.h.Tap(Harness::WorldOf(v.mapButton));
  EXPECT_FALSE(v.inventoryObj->activeSelf());
  // A tab's caption is part of its target.
  run.h.Tap(Harness::WorldOf(v.inventoryButton->Find("caption")));
  EXPECT_TRUE(v.inventoryObj->activeSelf());
  run.h.Tap(Harness::WorldOf(v.shopButton->Find("caption")));
  EXPECT_TRUE(v.shopObj->activeInHierarchy());
  // With this tap each of the three tabs has been pressed through its caption, and the map must be
  // showing again.
  run.h.Tap(Harness::WorldOf(v.mapButton->Find("caption")));
  EXPECT_TRUE(s.mapObj->activeSelf());
}

}  // namespace
}  // namespace mino
