/*
 * Checks what the description panel says, where it stands, and the sound and focus effect that go
 * with it. Some tests press an element in a running battle, which covers the path from touch to
 * panel, and then release to close it. Others activate the panel's node themselves and call
 * ShowStatusItem or GetSkillInfoFrom directly, so there is no press to release. The panel's height
 * is usually that of the described element plus an offset for its kind; field skills and the
 * screen's edge are the exceptions tested here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/ConcentrateHighlighter.h"
#include "battle/HandTestBench.h"
#include "battle/StatusManager.h"
#include "engine/Camera.h"
#include "engine/Widgets.h"
#include "run/VsCharacterPortraitScript.h"
#include "skills/SkillManager.h"
#include "skills/SkillSlotScript.h"
#include "run/TokenInfoPanelScript.h"
#include "text/UpperAlertMesseage.h"

namespace mino::test {
namespace {

using StatusItems = TokenInfoPanelScript::StatusItems;
using CardState = TetrisCardScript::TetrisCardState;
using MinoType = TetrisCardData::MinoType;
using MinoRotation = TetrisCardData::MinoRotation;
using SpecialType = TetrisCardData::SpecialType;
using TokenType = TokenDataClass::TokenType;

// The clip number DetailSounds looks for among the clips the harness has recorded.
constexpr int kDetailSound = 7;
// Slack for heights that come out of float sums and scaled parents.
constexpr float kNear = 1e-3f;

// A battle of floor 1 against alice, playable, with an empty field.
class InfoPanelTest : public ::testing::Test {
 protected:
  // Clearing comes after the start, so what the battle put on the field is gone and a test knows
  // which tokens it placed.
  void SetUp() override {
    b.StartBattle();
    b.ClearField();
  }

  TokenInfoPanelScript& panel() { return *b.hub().tokenInfoPanel; }
  bool shown() { return panel().node().activeInHierarchy(); }
  float panelY() { return panel().node().position().y; }
  const ConcentrateHighlighter& highlighter() { return *b.hub().concentrateHighlighter; }
  // Counts over the whole record, which no test here clears, so an expected number is the total
  // since the bench was built.
  long DetailSounds() { return std::count(b.h.audio.clips.begin(), b.h.audio.clips.end(), kDetailSound); }

  // An empty element at a height of `worldY`, for the panel to be placed beside.
  Node* Marker(float worldY) {
    // The position is set after parenting, so `worldY` holds whatever the root's own scale is.
    Node* n = b.hub().interfaceRoot->AddChild("marker");
    n->setPosition({0, worldY, 0});
    return n;
  }

  HandTestBench b;
};

TEST_F(InfoPanelTest, HoldingATokenShowsItsTextOneUnitAboveAndReleasingAnywhereCloses) {
  // The 4 is the power and returns as the damage in the text; the 5 in the text is the turns left,
  // not the slot.
  TokenScript* token = b.Place(5, TokenType::skeleton, 4);
  const Vec2 at = b.SlotPos(5);
  b.h.Press(at);
  b.h.Hold(0.3f);
  ASSERT_TRUE(shown());
  EXPECT_EQ(panel().shownText(), "해골\n5 턴 뒤 나에게 4 피해를 줍니다.");
  EXPECT_EQ(panel().tokenInfoTitleViewer->text(), "해골");
  EXPECT_EQ(panel().tokenInfoTextViewer->text(), "5 턴 뒤 나에게 4 피해를 줍니다.");
  EXPECT_EQ(panel().tokenInfoIconViewer->sprite, token->tokenSpriteImageViewer->sprite);
  EXPECT_NEAR(panelY(), token->node().position().y + 1, kNear);
  EXPECT_EQ(DetailSounds(), 1);
  EXPECT_TRUE(highlighter().gradientOn) << "the panel lifts the token it describes";

  // This point is away from the token: closing must not depend on where the finger is lifted. The
  // focus effect has to end too, with its list emptied, or the token would stay lifted.
  b.h.Release({-2.5f, -4.5f});
  EXPECT_FALSE(shown());
  EXPECT_FALSE(highlighter().gradientOn);
  EXPECT_TRUE(highlighter().highLightList.empty());
}

// A card in the hand states its power, so the 7 set here appears in the text; compare the next
// test, where the same card type leaves it out.
TEST_F(InfoPanelTest, AHandCardShowsItsPowerTwoUnitsAbove) {
  TetrisCardScript* card = b.SetFirstCard(MinoType::O, MinoRotation::rotate0, 7, SpecialType::smash);
  b.h.Press(card->node().position().xy());
  ASSERT_TRUE(shown());
  EXPECT_EQ(panel().shownText(), "강타\n범위 안의 적에게 7 피해를 줍니다. 33% 확률로 2배 피해를 줍니다.");
  EXPECT_NEAR(panelY(), card->node().position().y + 2, kNear);
  b.h.Release();
  EXPECT_FALSE(shown());
}

TEST_F(InfoPanelTest, ACardOutsideTheHandShowsNoPowerOnePointTwoAbove) {
  auto* card = b.cards().op->MakeFromPool<TetrisCardScript>();
  card->node().SetParent(b.hub().interfaceRoot, false);
  card->node().setPosition({0, -1, 0});
  // The state decides whether the power is told: minoPower is 7 here as well, but the expected
  // text has no number for the damage.
  card->setTetrisCardState(CardState::onInventory);
  TetrisCardDataStruct d;
  d.minoPower = 7;
  d.special = SpecialType::smash;
  card->setCurrentCardData(d);
  b.h.Press({0, -1});
  ASSERT_TRUE(shown());
  EXPECT_EQ(panel().shownText(), "강타\n범위 안의 적에게 피해를 줍니다. 33% 확률로 2배 피해를 줍니다.");
  // The card is at -1, so the panel stands at 0.2.
  EXPECT_NEAR(panelY(), -1 + 1.2f, kNear);
  b.h.Release();
  EXPECT_FALSE(shown());
  EXPECT_FALSE(highlighter().gradientOn);
}

struct StatusCase {
  StatusItems item;
  float offset;
  const char* text;
  const char* sprite;
};

TEST_F(InfoPanelTest, StatusBoxesInAnyLanguage) {
  const StatusCase cases[] = {
      {StatusItems::hp, 1, "체력\n체력이 0 이하로 떨어지면 게임에서 패배합니다.", "heart"},
      {StatusItems::mp, 1, "마나\n스킬 사용에 필요한 자원입니다. 적을 처치하면 얻을 수 있습니다.", "mana"},
      {StatusItems::lv, 1, "레벨\n레벨이 오르면 최대체력과 카드의 위력이 상승합니다.", "level"},
      {StatusItems::monster, 1.25f, "남은 적 수\n모두 처치해야 승리할 수 있습니다.", "skull"},
  };
  // The expected texts stay Korean although the language is now English: status texts do not
  // follow `lang`.
  b.hub().lang = Lang::eng;
  Node* box = Marker(-1.5f);
  for (const StatusCase& c : cases) {
    // ShowStatusItem is called without a press, so the test activates the node itself.
    panel().node().SetActive(true);
    panel().ShowStatusItem(c.item, box);
    EXPECT_EQ(panel().shownText(), c.text);
    EXPECT_EQ(panel().tokenInfoIconViewer->sprite, c.sprite);
    EXPECT_NEAR(panelY(), -1.5f + c.offset, kNear) << c.sprite;
  }
  // Each call plays the sound once, even though the panel is already open from the second call on.
  EXPECT_EQ(DetailSounds(), 4);
}

TEST_F(InfoPanelTest, AnUnknownStatusItemMovesThePanelAndKeepsTheText) {
  panel().node().SetActive(true);
  panel().ShowStatusItem(StatusItems::hp, Marker(-2));
  // A value with no entry still places the panel, at the offset of 1 (0.5 + 1 = 1.5), and still
  // plays the sound; just the title and body stay from the hp call.
  panel().ShowStatusItem(static_cast<StatusItems>(5), Marker(0.5f));
  EXPECT_EQ(panel().shownText(), "체력\n체력이 0 이하로 떨어지면 게임에서 패배합니다.");
  EXPECT_NEAR(panelY(), 1.5f, kNear);
  EXPECT_EQ(DetailSounds(), 2);
}

TEST_F(InfoPanelTest, APanelThatWouldLeaveTheScreenStaysWhollyOnIt) {
  // The enemies-left box sits at the top of the screen: 1.25 above it is past the top edge.
  Node* box = b.hub().statusManager->monsterInterfaceBox;
  // The box belongs to the scene, so stop here rather than read through a null pointer below.
  ASSERT_NE(box, nullptr);
  panel().node().SetActive(true);
  panel().ShowStatusItem(StatusItems::monster, box);
  // sizeDelta is in interface units; dividing by pixelsPerUnit gives world units, and half of that
  // reaches from the panel's centre to its top edge.
  const float halfHeight = panel().node().sizeDelta().y / Camera::pixelsPerUnit / 2;
  // Three bounds together: lower than the usual offset would put it, top edge within the screen,
  // and no more than 0.2 units of gap above it.
  EXPECT_LT(panelY(), box->position().y + 1.25f);
  EXPECT_LE(panelY() + halfHeight, Camera::halfHeight);
  EXPECT_GT(panelY() + halfHeight, Camera::halfHeight - 0.2f) << "as near to its place as the screen allows";
}

TEST_F(InfoPanelTest, AFieldSkillIsAlwaysDescribedJustBelowTheHpLabel) {
  const float hpY = b.hub().statusManager->hpTextViewer->position().y;
  // Two heights three units apart must give the same panel height, which shows that the skill's
  // own position plays no part.
  for (float skillY : {-3.f, 0.f}) {
    auto* skill = b.hub().skillManager->op->MakeFromPool<SkillSlotScript>();
    skill->InitializeFromRaw(SkillDataClass::SkillCode::smallArmour, true);
    skill->node().setPosition({1, skillY, 0});
    panel().node().SetActive(true);
    panel().GetSkillInfoFrom(skill);
    EXPECT_EQ(panel().shownText(), "수비\n방어도를 7 얻습니다.");
    EXPECT_NEAR(panelY(), hpY - 0.9f, kNear);
  }
}

TEST_F(InfoPanelTest, PressingTheOpponentPortraitDescribesTheOpponent) {
  const Node* portrait = b.hub().vsCharManager->spriteViewer;
  ASSERT_NE(portrait, nullptr);
  const float portraitY = portrait->position().y;
  b.h.Press(portrait->position().xy());
  ASSERT_TRUE(shown());
  EXPECT_EQ(panel().shownText(), "vs앨리스\n내 첫번째 승부 상대입니다.");
  // The opponent's panel has no offset: it stands level with the portrait.
  EXPECT_NEAR(panelY(), portraitY, kNear);
  b.h.Release();
  EXPECT_FALSE(shown());
  EXPECT_FALSE(highlighter().gradientOn);
}

TEST_F(InfoPanelTest, TheStripsSlideSidewaysAndWrapWithinFourUnits) {
  panel().node().SetActive(true);
  Node* right = panel().scrolling1;
  Node* left = panel().scrolling2;
  // One step moves a strip 3 / 60 = 0.05 units. The right one goes from 3.99 to 4.04, past 4, and
  // wraps by 8 to -3.96.
  right->setPosition({3.99f, right->position().y, 0});
  left->setPosition({0, left->position().y, 0});
  b.h.Step();
  EXPECT_NEAR(right->position().x, 3.99f + 3.f / 60 - 8, kNear);
  EXPECT_NEAR(left->position().x, -3.f / 60, kNear);
  b.h.Step(80);  // 4 units to the left and past the edge
  // After 1 + 80 steps the left strip has moved 81 * 0.05 = 4.05 units, past -4, so it wraps to
  // 3.95.
  EXPECT_NEAR(left->position().x, -3.f * 81 / 60 + 8, kNear);
}

TEST_F(InfoPanelTest, TheGuidanceIsDrawnOverTheFocusVeilAndTheLiftedElements) {
  const Node* lifted = b.hub().interfaceRoot->Find("highlightLayer");
  ASSERT_NE(lifted, nullptr);
  for (const Node* n : {&panel().node(), &b.hub().upperAlertManager->node()}) {
    // Sibling indices compare only between children of one parent, so climb to the ancestor
    // directly under interfaceRoot. Each node must lie inside such a layer for the climb to end.
    const Node* layer = n->parent();
    while (layer->parent() != b.hub().interfaceRoot) layer = layer->parent();
    EXPECT_GT(layer->siblingIndex(), lifted->siblingIndex()) << n->name();
  }
}

}  // namespace
}  // namespace mino::test
