/*
 * Pins the exact Korean texts that TranslateManager returns for words, reward pages, cards,
 * tokens, skills, artifacts and opponents, and the empty string it gives where it has no text. The
 * fixture takes real elements from the scene's pools and sets their state; the facts or data read
 * back from them then go to the lookup, so both the element's reporting and the wording are
 * covered. The lookups are static and take no language, yet they follow hub().lang, so even the
 * tests that use no element run with the harness.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "artifacts/ArtifactManager.h"
#include "artifacts/ArtifactSlotScript.h"
#include "battle/FieldSlotScript.h"
#include "battle/TetrisCardManager.h"
#include "battle/TetrisCardScript.h"
#include "battle/TokenManager.h"
#include "battle/TokenScript.h"
#include "core/ObjectPooler.h"
#include "core/TotalManager.h"
#include "engine/Node.h"
#include "run/VsCharacterPortraitScript.h"
#include "skills/SkillManager.h"
#include "skills/SkillSlotScript.h"
#include "support/CaseName.h"
#include "support/Harness.h"
#include "text/TranslateManager.h"

namespace mino {
namespace {

using MiscWord = TranslateManager::MiscWord;
using SpecialType = TetrisCardData::SpecialType;
using CardState = TetrisCardScript::TetrisCardState;
using TokenType = TokenDataClass::TokenType;
using TokenClass = TokenDataClass::TokenClass;
using BadState = TokenDataClass::BadState;
using SkillCode = SkillDataClass::SkillCode;
using ArtifactCode = ArtifactDataClass::ArtifactCode;

// The real scene, with elements of each kind taken from their pools and set as a case needs.
class TranslateTest : public ::testing::Test {
 protected:
  TotalManager& hub() { return h.hub(); }

  // Sets up a card without dealing it: the state alone tells the text whether it is in the hand.
  // `vanishing` switches on the leftestChaosAlarm node, and that node being active is what brings
  // the warning into the card's facts.
  TetrisCardScript* Card(SpecialType special, int power, CardState state, bool vanishing = false) {
    auto* card = hub().tetrisCardManager->op->MakeFromPool<TetrisCardScript>();
    card->setTetrisCardState(state);
    TetrisCardDataStruct d;
    d.minoPower = power;
    d.special = special;
    card->setCurrentCardData(d);
    card->leftestChaosAlarm->SetActive(vanishing);
    return card;
  }

  // Places the token in the first field slot, then overwrites what the text depends on. Placing it
  // for real gives it the class that belongs to its type, which later decides whether status and
  // shield are told.
  TokenScript* Token(TokenType type, int power, int turns, BadState status, bool shield) {
    TokenManager& tm = *hub().tokenManager;
    TokenScript* token = tm.PlaceToken(tm.fieldSlots[0], type, 1);
    // Starts from the data the placement made, so that the fields not set below keep fitting
    // values.
    TokenDataStruct d = token->currentTokenData();
    d.tokenPower = power;
    d.remainedTurn = turns;
    d.tokenBadStatus = status;
    // The data is a copy until it is set back here. The shield is not part of it and has its own
    // setter.
    token->setCurrentTokenData(d);
    token->setIsHavingShield(shield);
    return token;
  }

  // `onField` goes to the slot's set-up; the lookup takes a flag of its own, so a test can make
  // the two differ.
  SkillSlotScript* Skill(SkillCode code, bool onField) {
    auto* skill = hub().skillManager->op->MakeFromPool<SkillSlotScript>();
    skill->InitializeFromRaw(code, onField);
    return skill;
  }

  ArtifactSlotScript* Artifact(ArtifactCode code) {
    auto* artifact = hub().artiManager->artifactSlotOp->MakeFromPool<ArtifactSlotScript>();
    // The second value stays 0: the texts checked here depend on the code alone.
    artifact->setCurrentArtiData({code, 0});
    return artifact;
  }

  Harness h;
};

TEST_F(TranslateTest, EveryMiscWord) {
  const std::vector<std::pair<MiscWord, std::string>> cases = {
      {MiscWord::notEnoughMana, "마나가 부족합니다."},
      {MiscWord::notEnoughCoolTime, "스킬이 아직 재사용 대기중입니다."},
      {MiscWord::rotate, "회전"},
      {MiscWord::powerUp, "위력+"},
      {MiscWord::assassinate, "파괴"},
      {MiscWord::potion, "회복약"},
      {MiscWord::trap, "함정"},
      {MiscWord::card, "카드"},
      {MiscWord::skill, "스킬"},
      {MiscWord::artifact, "유물"},
      {MiscWord::rune, "룬"},
      {MiscWord::notEnoughSkillAmmo, "스킬 사용량을 소진했습니다."},
  };
  // The word's number is printed on failure, since the texts alone would not tell which entry was
  // asked for.
  for (const auto& [word, text] : cases)
    EXPECT_EQ(TranslateManager::GetMiscWord(word), text) << static_cast<int>(word);
  // The cast makes a value past the twelve words above; it must give an empty text instead of
  // failing.
  EXPECT_EQ(TranslateManager::GetMiscWord(static_cast<MiscWord>(12)), "") << "a word without an entry";
}

TEST_F(TranslateTest, RewardPageTitlesAndInstructions) {
  struct Case {
    RewardType type;
    const char* title;
    const char* instruction;
  };
  const Case cases[] = {
      {RewardType::card, "새로운 카드 획득", "가져갈 카드를 하나 선택하세요."},
      {RewardType::skill, "새로운 스킬 획득", "획득할 스킬을 하나 선택하세요."},
      {RewardType::artifact, "새로운 유물 획득", "가져갈 유물을 하나 선택하세요."},
  };
  for (const Case& c : cases) {
    // The flag picks the line: true for the page's title, false for the instruction under it.
    EXPECT_EQ(TranslateManager::GetRewardTag(true, c.type), c.title);
    EXPECT_EQ(TranslateManager::GetRewardTag(false, c.type), c.instruction);
  }
}

// One card and the whole text expected for it; `power` is set in each case, also where the text
// must leave it out.
struct CardCase {
  const char* name;
  SpecialType special;
  int power;
  CardState state;
  bool vanishing;
  const char* text;
};

// Joins the fixture's scene and helpers with a parameter, so each case gets a fresh harness.
class CardTextTest : public TranslateTest, public ::testing::WithParamInterface<CardCase> {};

// Two independent rules meet here. The power is told only for onHandSlot: smash with 7 reads "7
// 피해를" in the hand and just "피해를" in the inventory. The warning follows the alarm node in any
// state, as the last case shows with a card that is in the inventory and so has no power in its
// text.
TEST_P(CardTextTest, PowerOnlyInTheHandAndTheVanishingWarning) {
  const CardCase& c = GetParam();
  TetrisCardScript* card = Card(c.special, c.power, c.state, c.vanishing);
  EXPECT_EQ(TranslateManager::GetDetailStringForTetrisCard(card->detailFacts()), c.text);
}

// The states cover the hand, the inventory and both deck states. The title and the body are split
// by a line break, and the warning comes last, after a space and with its own colour tag.
INSTANTIATE_TEST_SUITE_P(
    Cards, CardTextTest,
    ::testing::Values(
        CardCase{"smashInHand", SpecialType::smash, 7, CardState::onHandSlot, false,
                 "강타\n범위 안의 적에게 7 피해를 줍니다. 33% 확률로 2배 피해를 줍니다."},
        CardCase{"smashInInventory", SpecialType::smash, 7, CardState::onInventory, false,
                 "강타\n범위 안의 적에게 피해를 줍니다. 33% 확률로 2배 피해를 줍니다."},
        CardCase{"coolingInTheDeckView", SpecialType::normal, 12, CardState::onDeckCooltimed, false,
                 "기본공격\n범위 안의 적에게 피해를 줍니다."},
        CardCase{"inTheBag", SpecialType::divine, 3, CardState::onDeckReadied, false,
                 "생존\n범위 안의 적에게 피해를 줍니다. 회복약의 효과가 35% 증가합니다."},
        CardCase{"elecNamesItsStatus", SpecialType::elecStrike, 3, CardState::onHandSlot, false,
                 "전격\n범위 안의 적에게 3 피해를 줍니다. 적에게 [감전]을 부여해 느리게 합니다."},
        CardCase{"guardCrash", SpecialType::guardCrash, 99, CardState::onHandSlot, false,
                 "분쇄\n범위 안의 적에게 99 피해를 줍니다. 적의 방어막을 제거하고 피해를 줍니다."},
        CardCase{"lastCardInHand", SpecialType::fireStrike, 10, CardState::onHandSlot, true,
                 "화염\n범위 안의 적에게 10 피해를 줍니다. 적에게 [화상]을 부여해 매턴 피해를 줍니다. "
                 "<color=#904590>이 카드는 이번 턴이 지나면 사라집니다."},
        CardCase{"lastCardWithoutPower", SpecialType::heal, 4, CardState::onInventory, true,
                 "치료\n범위 안의 적에게 피해를 줍니다. 적중하면 체력을 회복합니다. "
                 "<color=#904590>이 카드는 이번 턴이 지나면 사라집니다."}),
    CaseName());

// One token and its whole text. `status` and `shield` are also set for types that must not mention
// them, to show that they are left out.
struct TokenCase {
  const char* name;
  TokenType type;
  int power;
  int turns;
  BadState status;
  bool shield;
  const char* text;
};

class TokenTextTest : public TranslateTest, public ::testing::WithParamInterface<TokenCase> {};

// The title comes first, then the turns and the power, then the status and last the shield. The
// skeleton with 3 turns, power 4, fire and a shield shows the full order: body, burn note, shield
// note, each note opening with its own colour tag.
TEST_P(TokenTextTest, TurnsPowerAndForMonstersStatusAndShield) {
  const TokenCase& c = GetParam();
  TokenScript* token = Token(c.type, c.power, c.turns, c.status, c.shield);
  EXPECT_EQ(TranslateManager::GetDetailStringForToken(token->detailFacts()), c.text);
}

// The potion and the trap carry a status and a shield but get neither note, as they are not
// monsters. Bosses have a red title and a white body, and their notes follow as for other
// monsters. Their power of 30 does not appear: the 99 in Dorothy's text and the 2 in Betty's
// belong to the wording.
INSTANTIATE_TEST_SUITE_P(
    Tokens, TokenTextTest,
    ::testing::Values(
        TokenCase{"burningShieldedSkeleton", TokenType::skeleton, 4, 3, BadState::fire, true,
                  "해골\n3 턴 뒤 나에게 4 피해를 줍니다. <color=#FF8800>[화상 : 매턴 체력을 1 잃습니다.] "
                  "<color=#3388BB>[방어막 : 피해를 한번 막습니다.]"},
        TokenCase{"plainBeast", TokenType::beast, 12, 1, BadState::empty, false, "야수\n1 턴 뒤 나에게 12 피해를 줍니다."},
        TokenCase{"frozenGolem", TokenType::golem, 6, 4, BadState::ice, false,
                  "골렘\n4 턴 뒤 나에게 6 피해를 주고, 공격을 1회 막는 방어막을 충전합니다. "
                  "<color=#0088FF>[빙결 : 매턴 내가 1 방어도를 얻습니다.]"},
        TokenCase{"shockedSlime", TokenType::slime, 2, 2, BadState::elec, false,
                  "슬라임\n2 턴 뒤 나에게 2 피해를 줍니다. 매턴 내 방어도를 1 제거합니다. "
                  "<color=#DD55DD>[감전 : 매턴 50% 확률로 멈춥니다.]"},
        TokenCase{"necromancer", TokenType::necromancer, 5, 2, BadState::empty, false,
                  "흑마법사\n2 턴 뒤 나에게 5 피해를 주고, 내 마나를 3 제거합니다."},
        TokenCase{"ghost", TokenType::ghost, 3, 3, BadState::empty, false,
                  "악령\n3 턴 뒤 나에게 3 피해를 줍니다. 상태이상에 면역입니다."},
        TokenCase{"potionIgnoresStatusAndShield", TokenType::potion, 5, 2, BadState::fire, true,
                  "회복약\n사용하면 내 체력을 5 회복합니다. 2 턴 뒤에 사라집니다."},
        TokenCase{"trap", TokenType::trap, 8, 4, BadState::ice, true,
                  "함정\n밟으면 내 체력을 8 잃습니다. 4 턴 뒤에 사라집니다."},
        TokenCase{"shieldedBossAlice", TokenType::boss_alice, 30, 3, BadState::empty, true,
                  "<color=red>앨리스(보스)\n<color=white>3 턴 뒤 함정을 2개 생성합니다. "
                  "<color=#3388BB>[방어막 : 피해를 한번 막습니다.]"},
        TokenCase{"bossBetty", TokenType::boss_betty, 30, 2, BadState::empty, false,
                  "<color=red>베티(보스)\n<color=white>2 턴 뒤 모든 몬스터들의 체력을 2 회복시킵니다."},
        TokenCase{"bossCarrol", TokenType::boss_carrol, 30, 1, BadState::empty, false,
                  "<color=red>캐럴(보스)\n<color=white>1 턴 뒤 모든 함정의 위력을 2배로 만듭니다."},
        TokenCase{"burningBossDorothy", TokenType::boss_dorothy, 30, 2, BadState::fire, false,
                  "<color=red>도로시(보스)\n<color=white>2 턴 뒤 내 체력이 가득 차있다면, 나에게 99 피해를 줍니다. "
                  "<color=#FF8800>[화상 : 매턴 체력을 1 잃습니다.]"},
        TokenCase{"bossEllie", TokenType::boss_ellie, 30, 3, BadState::empty, false,
                  "<color=red>엘리(보스)\n<color=white>3 턴 뒤 내 최대체력을 2 감소시킵니다."}),
    CaseName());

TEST_F(TranslateTest, TheTokensOwnClassDecidesTheSuffixes) {
  TokenScript* token = Token(TokenType::skeleton, 4, 3, BadState::fire, true);
  // Same type, power, turns, status and shield as the first case above; with the class changed to
  // obj both notes disappear. The class is therefore read from the token and not worked out from
  // its type. It is changed last, after the helper has placed the token.
  token->currentClass = TokenClass::obj;
  EXPECT_EQ(TranslateManager::GetDetailStringForToken(token->detailFacts()), "해골\n3 턴 뒤 나에게 4 피해를 줍니다.");
}

TEST_F(TranslateTest, SkillTextIsTheSameOnTheFieldAndOff) {
  // The damage is described as the player's level, not as a number, so the text needs nothing from
  // the battle.
  const std::string shooting = "연사\n무작위 적 하나에게 내 레벨만큼의 피해를 줍니다. 2번 반복합니다.";
  // The same skill is asked for on the field and off it, and both must match one string.
  EXPECT_EQ(TranslateManager::GetDetailStringForSkill(Skill(SkillCode::shooting2, true)->currentSkillData(), true), shooting);
  EXPECT_EQ(TranslateManager::GetDetailStringForSkill(Skill(SkillCode::shooting2, false)->currentSkillData(), false), shooting);
  // Here the slot was set up as on the field while the lookup is told otherwise; the text still
  // comes out whole.
  EXPECT_EQ(TranslateManager::GetDetailStringForSkill(Skill(SkillCode::bigArmour, true)->currentSkillData(), false),
            "철벽\n방어도를 12 얻습니다.");
  // A skill can have no text at all: the result is then empty, without even a title.
  EXPECT_EQ(TranslateManager::GetDetailStringForSkill(Skill(SkillCode::superPowerUp, true)->currentSkillData(), true), "");
}

TEST_F(TranslateTest, ArtifactTextsAndTheNineWithout) {
  EXPECT_EQ(TranslateManager::GetDetailStringForArtifact(Artifact(ArtifactCode::hoof)->currentArtiData()),
            "제르의 말발굽\n매 3턴마다 무작위 적 하나에게 내 레벨 200% 만큼의 피해를 줍니다.");
  EXPECT_EQ(TranslateManager::GetDetailStringForArtifact(Artifact(ArtifactCode::basicAttackHorn)->currentArtiData()),
            "오우나의 뿔\n'기본공격' 카드를 사용하면 무작위 적 하나에게 내 레벨의 66%만큼의 피해를 줍니다.");
  // These codes exist as artifacts but have no text, and give an empty string. The name is printed
  // on failure because nine equal expectations share this line.
  for (ArtifactCode code : {ArtifactCode::chaosOrb, ArtifactCode::stella, ArtifactCode::rainbowStone,
                            ArtifactCode::jumpMaster, ArtifactCode::rare_betty, ArtifactCode::rare_carol,
                            ArtifactCode::rare_dorothy, ArtifactCode::rare_ellie, ArtifactCode::rare_fionna})
    EXPECT_EQ(TranslateManager::GetDetailStringForArtifact(Artifact(code)->currentArtiData()), "") << NameOf(code);
}

TEST_F(TranslateTest, EveryOpponent) {
  const std::vector<std::pair<VsCharacter, std::string>> cases = {
      {VsCharacter::infi, "무한\n끝 없는 미궁입니다..."},
      {VsCharacter::alice, "vs앨리스\n내 첫번째 승부 상대입니다."},
      {VsCharacter::betty, "vs베티\n매턴 모두가 피해를 1 받습니다."},
      {VsCharacter::carrol, "vs캐럴\n함정과 회복약이 2개씩 등장합니다."},
      {VsCharacter::dorothy, "vs도로시\n매턴 모두가 체력을 2 회복합니다."},
      {VsCharacter::ellie, "vs엘리\n모든 적들이 1턴 빨라집니다."},
  };
  // One portrait is reused for all cases, and the value is read back through currentChar(), so the
  // setter is covered along with the text.
  VsCharacterPortraitScript& portrait = *hub().vsCharManager;
  for (const auto& [vs, text] : cases) {
    portrait.setCurrentChar(vs);
    EXPECT_EQ(TranslateManager::GetDetailStringForVsChar(portrait.currentChar()), text) << NameOf(vs);
  }
  // The six characters above have texts; this cast value has none and must give an empty string.
  portrait.setCurrentChar(static_cast<VsCharacter>(6));
  EXPECT_EQ(TranslateManager::GetDetailStringForVsChar(portrait.currentChar()), "") << "an opponent without an entry";
}

class OtherLanguageTest : public TranslateTest, public ::testing::WithParamInterface<Lang> {};

// The elements are made before the language changes, so their set-up runs as in the other tests
// and the switch affects the lookups alone. The card is about to vanish and the token burns behind
// a shield: a note added without regard to the language would show up as a text that is not empty.
TEST_P(OtherLanguageTest, EveryLookupIsEmpty) {
  TetrisCardScript* card = Card(SpecialType::smash, 7, CardState::onHandSlot, true);
  TokenScript* token = Token(TokenType::skeleton, 4, 3, BadState::fire, true);
  SkillSlotScript* skill = Skill(SkillCode::refresh, true);
  ArtifactSlotScript* artifact = Artifact(ArtifactCode::hoof);
  // Must stay ahead of the lookups, which read the language at the moment they are called.
  hub().lang = GetParam();
  EXPECT_EQ(TranslateManager::GetMiscWord(MiscWord::notEnoughMana), "");
  EXPECT_EQ(TranslateManager::GetRewardTag(true, RewardType::card), "");
  EXPECT_EQ(TranslateManager::GetRewardTag(false, RewardType::skill), "");
  EXPECT_EQ(TranslateManager::GetDetailStringForTetrisCard(card->detailFacts()), "");
  EXPECT_EQ(TranslateManager::GetDetailStringForToken(token->detailFacts()), "");
  EXPECT_EQ(TranslateManager::GetDetailStringForSkill(skill->currentSkillData(), true), "");
  EXPECT_EQ(TranslateManager::GetDetailStringForArtifact(artifact->currentArtiData()), "");
  EXPECT_EQ(TranslateManager::GetDetailStringForVsChar(hub().vsCharManager->currentChar()), "");
}

// Lang has no name field as the case structs do, so the test's suffix is made from NameOf; it has
// to be a string that GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(Languages, OtherLanguageTest, ::testing::Values(Lang::eng, Lang::jap),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

}  // namespace
}  // namespace mino
