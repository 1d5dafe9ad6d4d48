#include "text/TranslateManager.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/ContentLoader.h"
#include "core/TextSlots.h"
#include "core/TotalManager.h"

namespace mino {

namespace {

// By MiscWord value.
constexpr std::string_view kMiscWords[] = {
    "마나가 부족합니다.",            // notEnoughMana
    "스킬이 아직 재사용 대기중입니다.",  // notEnoughCoolTime
    "회전",                       // rotate
    "위력+",                      // powerUp
    "파괴",                       // assassinate
    "회복약",                      // potion
    "함정",                       // trap
    "카드",                       // card
    "스킬",                       // skill
    "유물",                       // artifact
    "룬",                        // rune
    "스킬 사용량을 소진했습니다.",      // notEnoughSkillAmmo
};

// By VsCharacter value.
constexpr std::string_view kVsCharTexts[] = {
    "무한\n끝 없는 미궁입니다...",                // infi
    "vs앨리스\n내 첫번째 승부 상대입니다.",          // alice
    "vs베티\n매턴 모두가 피해를 1 받습니다.",        // betty
    "vs캐럴\n함정과 회복약이 2개씩 등장합니다.",      // carrol
    "vs도로시\n매턴 모두가 체력을 2 회복합니다.",     // dorothy
    "vs엘리\n모든 적들이 1턴 빨라집니다.",          // ellie
};

// By RewardType value: the page title, then the instruction.
struct RewardTag {
  std::string_view title;
  std::string_view instruction;
};
constexpr RewardTag kRewardTags[] = {
    {"새로운 카드 획득", "가져갈 카드를 하나 선택하세요."},  // card
    {"새로운 스킬 획득", "획득할 스킬을 하나 선택하세요."},  // skill
    {"새로운 유물 획득", "가져갈 유물을 하나 선택하세요."},  // artifact
};

// By BadState value; empty adds nothing.
constexpr std::string_view kStatusSuffixes[] = {
    "",
    " <color=#FF8800>[화상 : 매턴 체력을 1 잃습니다.]",
    " <color=#0088FF>[빙결 : 매턴 내가 1 방어도를 얻습니다.]",
    " <color=#DD55DD>[감전 : 매턴 50% 확률로 멈춥니다.]",
};
// Starts with a blank and its own colour tag, as the status suffixes do, so it can directly follow
// either the token's text or a status suffix.
constexpr std::string_view kShieldSuffix = " <color=#3388BB>[방어막 : 피해를 한번 막습니다.]";
constexpr std::string_view kVanishingCardSuffix = " <color=#904590>이 카드는 이번 턴이 지나면 사라집니다.";

// The entry of `table` at an enumeration's value; the empty text for a value outside it.
template <class Entry, std::size_t N, class Enum>
constexpr Entry EntryOf(const Entry (&table)[N], Enum key) {
  // A negative value wraps to a huge index, so the one test against N covers both ends. For
  // kRewardTags the fallback is a pair of empty views.
  const auto i = static_cast<std::size_t>(static_cast<int32_t>(key));
  return i < N ? table[i] : Entry{};
}

// The catalogues when texts may be shown: only in Korean. Null otherwise, and before the hub exists.
const Content* KoreanContent() {
  const TotalManager* hub = TotalManager::instance;
  return hub && hub->lang == Lang::kor ? hub->content : nullptr;
}

// The catalogue row whose `field` is `key`, or null.
template <class Row, class Key>
const Row* RowOf(const std::vector<Row>& rows, Key Row::*field, Key key) {
  // Not std::ranges::find: the web build's libc++ 13 lacks it.
  const auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.*field == key; });
  return it == rows.end() ? nullptr : &*it;
}

bool IsKorean() {
  const TotalManager* hub = TotalManager::instance;
  // Unlike KoreanHub, this counts a missing hub as Korean: its callers need only the tables here,
  // not a manager.
  return !hub || hub->lang == Lang::kor;  // the language defaults to kor before the hub exists
}

}  // namespace

std::string_view TranslateManager::GetMiscWord(MiscWord word) {
  return IsKorean() ? EntryOf(kMiscWords, word) : std::string_view{};
}

std::string_view TranslateManager::GetRewardTag(bool isMain, RewardType type) {
  if (!IsKorean()) return {};
  // The tag is a local copy, but its views point at string literals, so the view returned stays
  // valid after it is gone.
  const RewardTag tag = EntryOf(kRewardTags, type);
  return isMain ? tag.title : tag.instruction;
}

std::string TranslateManager::GetDetailStringForVsChar(VsCharacter vs) { return std::string(GetVsCharText(vs)); }

std::string_view TranslateManager::GetVsCharText(VsCharacter vs) {
  return IsKorean() ? EntryOf(kVsCharTexts, vs) : std::string_view{};
}

std::string TranslateManager::GetDetailStringForTetrisCard(const CardDetailFacts& card) {
  const Content* content = KoreanContent();
  if (!content) return {};
  const CardSpecialDictStruct* row = RowOf(content->specials, &CardSpecialDictStruct::specialType, card.data.special);
  if (!row || row->specialDetail.empty()) return {};
  // Only the hand shows the power; every other place (deck, inventory, rewards) leaves it out.
  std::string power;
  if (card.onHandSlot) power = std::to_string(card.data.minoPower) + ' ';
  std::string text = FillTextSlots(row->specialDetail, {{"power", std::move(power)}});
  if (card.vanishing) text += kVanishingCardSuffix;
  return text;
}

std::string TranslateManager::GetDetailStringForSkill(const SkillDataStruct& skill, bool isOnField) {
  const Content* content = KoreanContent();
  if (!content) return {};
  const SkillDictStruct* row = RowOf(content->skills, &SkillDictStruct::skillCode, skill.skillCode);
  return row ? row->skillDetail : std::string{};
}

std::string TranslateManager::GetDetailStringForArtifact(const ArtifactDataStruct& artifact) {
  const Content* content = KoreanContent();
  if (!content) return {};
  const ArtifactDictStruct* row = RowOf(content->artifacts, &ArtifactDictStruct::artiCode, artifact.artiCode);
  return row ? row->artiDetail : std::string{};
}

std::string TranslateManager::GetDetailStringForToken(const TokenDetailFacts& token) {
  const Content* content = KoreanContent();
  if (!content) return {};
  const TokenDataStruct& data = token.data;
  const TokenDictStruct* row = RowOf(content->tokens, &TokenDictStruct::tokenType, data.tokenType);
  if (!row || row->tokenDetail.empty()) return {};
  std::string text = FillTextSlots(
      row->tokenDetail, {{"turn", std::to_string(data.remainedTurn)}, {"power", std::to_string(data.tokenPower)}});
  if (token.tokenClass != TokenDataClass::TokenClass::monster) return text;
  text += EntryOf(kStatusSuffixes, data.tokenBadStatus);
  if (token.isHavingShield) text += kShieldSuffix;
  return text;
}

}  // namespace mino
