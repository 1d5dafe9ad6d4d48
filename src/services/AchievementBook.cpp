/*
 * Holds the fixed table of achievements and looks entries up by identifier. Entries gives the
 * whole table in order, which the achievement panel cuts into pages by position; Find serves
 * callers that have only an identifier. Both hand out views into constant static storage, so the
 * results stay valid and need no freeing.
 */
#include "services/AchievementBook.h"

#include <array>

#include "services/PlayServiceIds.h"

namespace mino {

namespace {
namespace ids = PlayServiceIds;

// The array's size comes from count: an extra row fails to compile, but a missing one would leave
// an empty entry at the end. When the number changes, the panel's pageCount and rowsPerPage must
// still cover it.
constexpr std::array<AchievementBook::Entry, AchievementBook::count> kEntries{{
    {ids::achievement, "첫 발걸음", "무한 모드에서 5층에 올라서세요.", "sneaker"},
    {ids::achievement_2, "탑의 중턱", "무한 모드에서 15층에 올라서세요.", "flag"},
    {ids::achievement_3, "높은 곳의 바람", "무한 모드에서 25층에 올라서세요.", "wind_chime"},
    {ids::achievement_4, "반백 층의 정복자", "무한 모드에서 50층에 올라서세요.", "crown"},
    {ids::achievement_5, "불꽃 수집가", "카드 보상을 받아 화염 카드를 3장 이상 모으세요.", "fire"},
    {ids::achievement_6, "철벽", "방어도 50 이상으로 턴을 마치세요.", "armour"},
    {ids::achievement_7, "단 한 장의 카드", "카드 한 장만 가진 채 무한 모드 20층에 올라서세요.", "card"},
    {ids::achievement_8, "마지막 한 방울까지", "체력이 딱 0이 되어 쓰러지세요.", "skull"},
    {ids::achievement_9, "마나의 샘", "마나 50 이상으로 턴을 마치세요.", "mana"},
    {ids::achievement_10, "번개 사슬", "한 전투에서 전격 카드를 4장 연달아 놓으세요.", "elec"},
    {ids::achievement_11, "스킬 수집가", "스킬 보상을 받아 스킬을 6개 이상 가지세요.", "books"},
    {ids::achievement_12, "구사일생", "체력이 딱 1 남은 채 전투에서 이기세요.", "bandage"},
    {ids::achievement_13, "함정 피하기의 달인", "함정을 한 번도 밟지 않고 무한 모드 18층에 올라서세요.", "trap"},
    {ids::achievement_14, "약초꾼", "카드 한 장으로 회복약을 2개 이상 덮으세요.", "potion"},
    {ids::achievement_15, "일망타진", "카드 한 장으로 몬스터를 4마리 이상 덮으세요.", "explosion"},
    {ids::achievement_16, "전설 속의 업적", "아직 아무도 이 업적에 이르는 길을 찾지 못했어요.", "crystal_ball"},
    {ids::achievement_17, "압도적인 힘", "위력이 65를 넘는 카드를 필드에 놓으세요.", "biceps"},
    {ids::achievement_18, "행운의 77층", "무한 모드에서 77층에 올라서세요.", "clover"},
    {ids::achievement_19, "성장의 시작", "레벨 2가 되세요.", "level"},
    {ids::achievement_20, "숙련된 모험가", "레벨 10이 되세요.", "star"},
    {ids::achievement_21, "전설의 용사", "레벨 30이 되세요.", "glowing_star"},
}};
}  // namespace

std::span<const AchievementBook::Entry> AchievementBook::Entries() { return kEntries; }

// Compares the identifiers' text, not their addresses, in a plain scan.
const AchievementBook::Entry* AchievementBook::Find(std::string_view id) {
  for (const Entry& e : kEntries)
    if (e.id == id) return &e;
  return nullptr;
}

}  // namespace mino
