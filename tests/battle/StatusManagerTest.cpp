/*
 * Checks how hits, healing, experience, mana and level changes move the player's numbers, and that
 * labels, bars and flashes follow. The cases built on the fixture start from known numbers and
 * call the status manager's setters and actions directly, mostly without stepping a frame, so
 * flashes are read at full strength. The table-driven suites derive from the same fixture, so each
 * row gets a new scene. The box and turn tests build their own harness and start a floor-1 battle
 * first, since they depend on the interactive state or on tokens lying on the field.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "artifacts/ArtifactManager.h"
#include "battle/StageManager.h"
#include "battle/StatusManager.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "fx/FillAmountEaser.h"
#include "fx/FrameFlashScript.h"
#include "run/BasePowerUpManager.h"
#include "battle/ConcentrateHighlighter.h"
#include "battle/FlowTestKit.h"
#include "battle/TetrisCardManager.h"
#include "battle/TokenScript.h"
#include "support/CaseName.h"
#include "support/Harness.h"
#include "text/TextAlarmScript.h"
#include "run/TokenInfoPanelScript.h"

namespace mino {
namespace {

using ArtifactCode = ArtifactDataClass::ArtifactCode;

// The real scene with the player at a known start: level 1 (maximum 15), full hp, no armour.
class Status : public ::testing::Test {
 protected:
  // The level is set first because it fixes the maximum hp (5 x 1 + 10 = 15), which hp is then
  // filled to. A stage level of 0 is below the player's level, so experience gains keep a factor
  // of 1 unless a case raises it.
  Status() : hub(h.hub()), s(*hub.statusManager) {
    s.setLv(1);
    s.setHp(s.maxHp());
    hub.stageManager->setStageLv(0);
  }

  // Owned by the run and laid out in the battle, as the battle set-up does from the inventory.
  void PutInPlay(ArtifactCode code) {
    // The artifact goes into both places, so an effect works whether it is looked up in the run's
    // inventory or among the artifacts in play.
    hub.stageManager->currentInventory.InventoryList_Artifact.push_back({code, 0});
    hub.artiManager->PutIntoPlay(code, 0);
  }
  std::string Text(Node* viewer) const { return viewer->label().text(); }
  // Alpha is 1 right after a flash starts and 0 while it is idle, so it has to be read before
  // frames are stepped.
  float Flash(const FrameFlashScript* flash) const { return flash->cg->alpha; }
  int AlarmsShown() const { return static_cast<int>(hub.textAlarmOp->enabledList.size()); }

  // Declared before the two references because members are built in declaration order: the
  // constructor binds hub and s to objects that live in this harness.
  Harness h;
  TotalManager& hub;
  StatusManager& s;
};

// Armour absorbs what it can and the rest comes off hp: 3 armour and 10 hp under a hit of 5 leave
// 0 armour and 10 - 2 = 8 hp.
struct DamageCase {
  const char* name;
  int armour, hp, damage;
  int armourAfter, hpAfter;
};

class StatusDamage : public Status, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(StatusDamage, ArmourTakesTheHitBeforeHpAndTheFrameFlashes) {
  const DamageCase& c = GetParam();
  s.setHp(c.hp);
  s.setAp(c.armour);
  // No frame is stepped after the hit, so the flash checked below has not begun to fade.
  s.TakeDamage(c.damage);
  EXPECT_EQ(s.ap(), c.armourAfter);
  EXPECT_EQ(s.hp(), c.hpAfter);
  EXPECT_EQ(Text(s.apTextViewer), std::to_string(c.armourAfter));
  EXPECT_EQ(Text(s.hpTextViewer), std::to_string(c.hpAfter));  // below zero too: a lethal hit shows its overshoot
  EXPECT_EQ(Text(s.hpTextViewerMap), std::to_string(c.hpAfter));
  EXPECT_EQ(s.apShield->activeSelf(), c.armourAfter > 0);
  EXPECT_EQ(Flash(s.damagedFlash), 1);  // also when the armour took all of it
}

// The last row holds the rule that hp has no floor: 4 - 10 is kept as -6.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusDamage,
    ::testing::Values(DamageCase{"armourAbsorbsAll", 5, 10, 3, 2, 10},
                      DamageCase{"armourBreaks", 3, 10, 5, 0, 8},
                      DamageCase{"armourExactlyEnough", 3, 10, 3, 0, 10},
                      DamageCase{"noArmourBelowZero", 0, 4, 10, 0, -6}),
    CaseName());

TEST_F(Status, WithNoEvasionAHitIsNeverEvaded) {
  hub.basePowerManager->evasion = 0;
  // Level 30 gives a maximum of 5 x 30 + 10 = 160, so 200 hits end at -40. Since hp may go below
  // zero, the difference from the maximum still counts each hit.
  s.setLv(30);
  s.setHp(s.maxHp());
  for (int i = 0; i < 200; ++i) s.TakeDamage(1);
  EXPECT_EQ(s.hp(), s.maxHp() - 200);
  EXPECT_EQ(AlarmsShown(), 0);
}

TEST_F(Status, AnEvadedHitShowsGreyTextAtTheHeartAndChangesNothing) {
  // At 100 percent the evasion is certain, so the outcome does not hang on the random draw.
  hub.basePowerManager->evasion = 100;
  s.setAp(2);
  s.setHp(9);
  s.TakeDamage(5);
  EXPECT_EQ(s.hp(), 9);
  EXPECT_EQ(s.ap(), 2);
  EXPECT_EQ(Flash(s.damagedFlash), 0);
  ASSERT_EQ(AlarmsShown(), 1);
  auto* alarm = hub.textAlarmOp->enabledList.front()->Get<TextAlarmScript>();
  EXPECT_EQ(alarm->textViewer->text(), "회피!");
  EXPECT_EQ(alarm->textViewer->color, (Color{0.5f, 0.5f, 0.5f, 1}));
  // At the heart, kept on screen (out of a battle the status row waits off to the side).
  const Vec2 heart = s.hpHeart->position().xy();
  // The limit for x is 540 / 192 = 2.8125 less the alarm's edge margin. Only x is clamped in the
  // checks below; y is compared with the heart's own height.
  const float reach = 540.f / 192 - TextAlarmScript::edgeMargin;
  const Vec2 at = alarm->node().position().xy();
  // The alarm may be shifted at random by up to the jitter on either axis, so the check allows
  // that much, plus a little for float rounding.
  EXPECT_LE(std::fabs(at.x - std::clamp(heart.x, -reach, reach)), TextAlarmScript::jitter + 1e-5f);
  EXPECT_LE(std::fabs(at.y - heart.y), TextAlarmScript::jitter + 1e-5f);
}

TEST_F(Status, TheEvasionWingAddsSevenPercent) {
  // With the base evasion at 0, the share measured below comes from the artifact alone.
  hub.basePowerManager->evasion = 0;
  PutInPlay(ArtifactCode::evasionWing);
  s.setLv(30);  // a deep pool of hp for many hits
  constexpr int kHits = 3000;
  // Set after the level, because a level change computes the maximum anew and would overwrite this
  // one. At 3010 the pool outlasts all 3000 hits.
  s.setMaxHp(kHits + 10);
  s.setHp(s.maxHp());
  for (int i = 0; i < kHits; ++i) s.TakeDamage(1);
  // A hit that lands costs exactly one hp, so hits minus lost hp is the number evaded: 2790 hp
  // lost would mean 210 evaded, a share of 0.07.
  const int evaded = kHits - (s.maxHp() - s.hp());
  // The standard deviation of the share over 3000 hits is about 0.0047, so the tolerance is a
  // little over three of them. Fewer hits would need a wider one.
  EXPECT_NEAR(evaded / double(kHits), 0.07, 0.015);
}

TEST_F(Status, HealingIsCappedByTheMaximumAndFlashes) {
  s.setHp(10);
  s.TakeHeal(3);
  EXPECT_EQ(s.hp(), 13);
  // The maximum at level 1 is 15, so 13 + 100 stops there.
  s.TakeHeal(100);
  EXPECT_EQ(s.hp(), 15);
  EXPECT_EQ(Flash(s.healedFlash), 1);
  EXPECT_EQ(Flash(s.damagedFlash), 0);
}

// A raise from 20 to 25 also adds the 5 to hp, 18 to 23. A lower maximum only cuts hp that exceeds
// it: under 15, 23 becomes 15 while 10 stays.
struct MaxHpCase {
  const char* name;
  int maxBefore, hpBefore, maxAfter;
  int hpAfter;
};

class StatusMaxHp : public Status, public ::testing::WithParamInterface<MaxHpCase> {};

TEST_P(StatusMaxHp, RaisingHealsByTheDifferenceAndLoweringCaps) {
  const MaxHpCase& c = GetParam();
  s.setMaxHp(c.maxBefore);
  // Hp is set after the starting maximum, because raising that from the fixture's 15 heals as well
  // and would shift the starting value.
  s.setHp(c.hpBefore);
  s.setMaxHp(c.maxAfter);
  EXPECT_EQ(s.maxHp(), c.maxAfter);
  EXPECT_EQ(s.hp(), c.hpAfter);
  EXPECT_EQ(Text(s.maxHpTextViewer), "/" + std::to_string(c.maxAfter));
  EXPECT_EQ(Text(s.hpTextViewer), std::to_string(c.hpAfter));
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusMaxHp,
                         ::testing::Values(MaxHpCase{"raise", 20, 18, 25, 23}, MaxHpCase{"lower", 25, 23, 15, 15},
                                           MaxHpCase{"lowerAboveHp", 25, 10, 15, 10}),
                         CaseName());

TEST_F(Status, SettingTheMaximumToItsValueLeavesTheLabelsUnrefreshed) {
  s.setMaxHp(20);
  s.setHp(12);
  const uint32_t maxVersion = s.maxHpTextViewer->label().version();
  const uint32_t hpVersion = s.hpTextViewer->label().version();
  // A marker text that any rewrite would replace, so it shows whether the setter touched the
  // label.
  s.maxHpTextViewer->label().setText("stale");
  const uint32_t staleVersion = s.maxHpTextViewer->label().version();
  s.setMaxHp(20);
  EXPECT_EQ(Text(s.maxHpTextViewer), "stale");
  EXPECT_EQ(s.maxHpTextViewer->label().version(), staleVersion);
  // Proves that writing a label changes its version; without this the equal versions around it
  // would show nothing.
  EXPECT_NE(staleVersion, maxVersion);
  EXPECT_EQ(s.hpTextViewer->label().version(), hpVersion);
  EXPECT_EQ(s.hp(), 12);
}

TEST_F(Status, ExpMaxFollowsTheCurve) {
  // All rows fit 2 x level x level + 6 x level; level 10 gives 200 + 60 = 260.
  const std::pair<int, float> curve[] = {{1, 8}, {2, 20}, {3, 36}, {4, 56}, {5, 80}, {10, 260}, {30, 1980}};
  for (const auto& [level, expMax] : curve) {
    s.setLv(level);
    EXPECT_EQ(s.expMax, expMax) << "level " << level;
    EXPECT_EQ(Text(s.lvTextViewer), "Lv. " + std::to_string(level));
    EXPECT_EQ(s.maxHp(), 5 * level + 10) << "level " << level;
  }
}

TEST_F(Status, OneLevelPerGainTheExcessWaitsForTheNextGain) {
  s.setExp(7);
  // 7 + 30 = 37 passes the 8 that level 1 needs, leaving 29. That is also past level 2's 20, yet a
  // single gain raises the level once only.
  s.HarvestExp(30);
  EXPECT_EQ(s.lv(), 2);
  EXPECT_FLOAT_EQ(s.exp(), 29);
  EXPECT_FLOAT_EQ(s.expMax, 20);
  EXPECT_GT(s.expBar->fillAmount, 1);  // more than full until the next gain
  EXPECT_EQ(s.maxHp(), 20);
  EXPECT_EQ(s.hp(), 20);  // the raise of the maximum healed by 5
  s.HarvestExp(1);
  // 29 + 1 = 30 pays the 20 of level 2 and leaves 10 of the 36 that level 3 needs.
  EXPECT_EQ(s.lv(), 3);
  EXPECT_FLOAT_EQ(s.exp(), 10);
  EXPECT_FLOAT_EQ(s.expBar->fillAmount, 10.f / 36);
  // The storage adds up both gains in full, 30 + 1, and level-ups take nothing from it.
  EXPECT_FLOAT_EQ(s.expStorage, 31);
}

TEST_F(Status, RareAliceHealsAtTheOldMaximumBeforeTheLevelRaisesIt) {
  s.setLv(2);
  s.setHp(19);
  ASSERT_EQ(s.maxHp(), 20);
  // Put into play after the level and hp are set, so the artifact cannot act on the set-up itself.
  PutInPlay(ArtifactCode::rare_alice);
  s.setLv(3);
  EXPECT_EQ(s.maxHp(), 25);
  // Raising the maximum from 20 to 25 alone would bring hp from 19 to 24, so the last point must
  // come from the artifact's heal.
  EXPECT_EQ(s.hp(), 25);
}

TEST_F(Status, RareAliceDoesNothingWhenTheLevelIsSetWithoutARise) {
  s.setLv(2);
  s.setHp(10);
  PutInPlay(ArtifactCode::rare_alice);
  // Setting the level to its present value and recalculating the maximum both pass without a rise,
  // so neither may trigger the heal.
  s.setLv(2);
  s.setMaxHpAdder(0);
  EXPECT_EQ(s.hp(), 10);
}

TEST_F(Status, TheMaximumCountsArtifactsTheRunsBonusAndThePowerUp) {
  PutInPlay(ArtifactCode::clover);  // 15 + ceil(2.25) = 18
  hub.basePowerManager->initialHp = 5;
  // Comes last because writing the power-up field recalculates nothing by itself; this setter
  // rebuilds the maximum from all its parts, here 27.
  s.setMaxHpAdder(4);
  EXPECT_EQ(s.maxHp(), 18 + 4 + 5);
}

struct FactorCase {
  const char* name;
  float stageLv;
  int level;
  int additionalExp;
  bool expPlus;
  float factor;
};

class StatusExpFactor : public Status, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(StatusExpFactor, TheGainIsRaisedByTheStageAboveThePlayerAndThePowerUps) {
  const FactorCase& c = GetParam();
  // Level 4 needs 56 experience, more than the largest gain here (16.6), so no level-up takes
  // anything out of the amount being measured.
  s.setLv(c.level);
  s.setExp(0);
  s.expStorage = 0;
  hub.stageManager->setStageLv(c.stageLv);
  hub.basePowerManager->additionalExp = c.additionalExp;
  if (c.expPlus) PutInPlay(ArtifactCode::expPlus);
  s.HarvestExp(10);
  EXPECT_NEAR(s.exp(), 10 * c.factor, 1e-4f);
  EXPECT_NEAR(s.expStorage, 10 * c.factor, 1e-4f);
  EXPECT_EQ(s.lv(), c.level);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatusExpFactor,
    ::testing::Values(FactorCase{"stageAbove", 6.5f, 4, 0, false, 1.5f},
                      FactorCase{"stageEqual", 4, 4, 0, false, 1},
                      FactorCase{"stageBelow", 2, 4, 0, false, 1},
                      FactorCase{"powerUp", 0, 4, 9, false, 1.09f},
                      FactorCase{"expPlus", 0, 4, 0, true, 1.07f},
                      FactorCase{"allTogether", 6.5f, 4, 9, true, 1.66f}),
    CaseName());

TEST_F(Status, ANegativeGainIsIgnored) {
  s.setExp(5);
  s.HarvestExp(-3);
  EXPECT_FLOAT_EQ(s.exp(), 5);
  EXPECT_FLOAT_EQ(s.expStorage, 0);
}

struct ManaCase {
  const char* name;
  int before, set;
  int stored;
  bool flashes;
};

class StatusMana : public Status, public ::testing::WithParamInterface<ManaCase> {};

TEST_P(StatusMana, ARiseFlashesAndManaNeverGoesBelowZero) {
  const ManaCase& c = GetParam();
  s.setMp(c.before);
  // Setting the starting mana can itself be a rise and flash, so the flash is cleared before the
  // change under test.
  s.manaFlash->cg->alpha = 0;
  s.setMp(c.set);
  EXPECT_EQ(s.mp(), c.stored);
  EXPECT_EQ(Text(s.mpTextViewer), std::to_string(c.stored));
  EXPECT_EQ(Flash(s.manaFlash), c.flashes ? 1 : 0);
}

// Only a real rise flashes: an equal value does not, and -4 is stored as 0, a fall from 2.
INSTANTIATE_TEST_SUITE_P(Cases, StatusMana,
                         ::testing::Values(ManaCase{"down", 3, 2, 2, false}, ManaCase{"up", 2, 3, 3, true},
                                           ManaCase{"same", 2, 2, 2, false},
                                           ManaCase{"negative", 2, -4, 0, false}),
                         CaseName());

TEST_F(Status, LevelAchievementsUnlockAtTwoTenAndThirty) {
  const auto unlocked = [&](const char* id) {
    const auto& a = h.gameService.achievements;
    return std::find(a.begin(), a.end(), id) != a.end();
  };
  // Drops whatever was unlocked while the scene was set up, so only the level changes below count.
  h.gameService.achievements.clear();
  s.setLv(1);
  EXPECT_FALSE(unlocked("achievement_19"));
  s.setLv(2);
  EXPECT_TRUE(unlocked("achievement_19"));
  EXPECT_FALSE(unlocked("achievement_20"));
  s.setLv(10);
  EXPECT_TRUE(unlocked("achievement_20"));
  EXPECT_FALSE(unlocked("achievement_21"));
  s.setLv(30);
  EXPECT_TRUE(unlocked("achievement_21"));
}

TEST_F(Status, TheHpBarEasesToTheNewShareAfterAHit) {
  s.setLv(2);
  s.setHp(20);
  // Lets the bar settle at full first, or the check after the hit could catch it still easing from
  // the set-up.
  h.Step(60);
  Image& bar = s.hpBar->node().image();
  ASSERT_FLOAT_EQ(bar.fillAmount, 1);
  s.TakeDamage(10);
  h.Step();
  // After one frame the bar lies strictly between the old share of 1 and the new one, 10 / 20 =
  // 0.5, which shows it eases and does not jump.
  EXPECT_LT(bar.fillAmount, 1);
  EXPECT_GT(bar.fillAmount, 0.5f);
  h.Step(60);
  EXPECT_FLOAT_EQ(bar.fillAmount, 0.5f);
}

// A pointer to a member stands in for the box, because the table is built before any scene exists;
// the test applies it to its own scene's status manager.
struct BoxCase {
  const char* name;
  Node* StatusManager::*box;
  const char* title;
};

class StatusBoxPress : public ::testing::TestWithParam<BoxCase> {};

TEST_P(StatusBoxPress, APressInBattleLiftsTheBoxAndOpensItsDetailsUntilRelease) {
  Harness h;
  flowtest::StartBattleAndWait(h, 1);
  TotalManager& hub = h.hub();
  Node* box = hub.statusManager->*GetParam().box;
  ASSERT_NE(box, nullptr);
  // Parent and sibling index are noted before the press, since lifting the box moves it under
  // another parent and the release must restore both.
  Node* home = box->parent();
  const int index = box->siblingIndex();

  h.Press(Harness::WorldOf(box));
  h.Step();
  EXPECT_EQ(box->parent(), hub.concentrateHighlighter->highlightParent);
  ASSERT_TRUE(hub.tokenInfoPanel->node().activeInHierarchy());
  // A search backwards from position 0 can only match at the very start, so this checks that the
  // panel's text begins with the title.
  EXPECT_EQ(hub.tokenInfoPanel->shownText().rfind(GetParam().title, 0), 0u) << hub.tokenInfoPanel->shownText();

  h.Release();
  h.Step();
  EXPECT_FALSE(hub.tokenInfoPanel->node().activeInHierarchy());
  EXPECT_EQ(box->parent(), home);
  EXPECT_EQ(box->siblingIndex(), index);
  EXPECT_FALSE(hub.concentrateHighlighter->gradientOn);
}

INSTANTIATE_TEST_SUITE_P(Boxes, StatusBoxPress,
                         ::testing::Values(BoxCase{"hp", &StatusManager::hpInterfaceBox, "체력"},
                                           BoxCase{"mp", &StatusManager::mpInterfaceBox, "마나"},
                                           BoxCase{"lv", &StatusManager::lvInterfaceBox, "레벨"},
                                           BoxCase{"monster", &StatusManager::monsterInterfaceBox, "남은 적 수"}),
                         CaseName());

TEST(StatusTurn, OneTurnCountsTheCoolingCardsAndTheTokensDownByOne) {
  Harness h;
  flowtest::StartBattleAndWait(h, 1);
  flowtest::ClearField(h);
  TotalManager& hub = h.hub();
  TokenScript* token = flowtest::PlaceToken(h, 5, TokenDataClass::TokenType::skeleton, 3);
  const int turns = token->currentTokenData().remainedTurn;
  TetrisCardManager& cards = *hub.tetrisCardManager;
  TetrisCardDataStruct cooling;
  cooling.minoCoolTimeRemained = 2;
  // Starts at 2 so that one turn leaves the card in the cooling list; at 1 it would finish, move
  // to the bag and leave no front card to read.
  cards.deckCooltimed = {cooling};

  hub.statusManager->TakeOneTurn();
  EXPECT_EQ(cards.deckCooltimed.front().minoCoolTimeRemained, 1);  // at once
  // The tokens take their turn some frames after the call, unlike the cards, so the test waits for
  // the count to change before checking that it fell by exactly one.
  h.RunUntil([&] { return token->currentTokenData().remainedTurn != turns; }, 120, "the tokens' turn");
  EXPECT_EQ(token->currentTokenData().remainedTurn, turns - 1);
}

TEST(StatusBoxes, APressOutsideTheInteractiveStateOpensNothing) {
  Harness h;
  flowtest::StartBattleAndWait(h, 1);
  TotalManager& hub = h.hub();
  // The press is made in a running battle with only the state changed, so the state alone accounts
  // for the box staying put.
  hub.stageManager->setInteractiveState(InteractiveState::drawWaiting);
  Node* box = hub.statusManager->hpInterfaceBox;
  Node* home = box->parent();
  h.Press(Harness::WorldOf(box));
  h.Step();
  EXPECT_EQ(box->parent(), home);
  EXPECT_FALSE(hub.tokenInfoPanel->node().activeInHierarchy());
  EXPECT_FALSE(hub.concentrateHighlighter->gradientOn);
  h.Release();
}

}  // namespace
}  // namespace mino
