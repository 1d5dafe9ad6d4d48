/*
 * Pins the numbers, names and sizes of the enum tables that saved data depends on. One test reads
 * sample stored numbers through FromValue and NameOf and compares them with fixed names, which
 * catches an entry that was renumbered or renamed. Another walks whole tables and converts each
 * entry there and back, which catches missing or clashing entries. The rest check that name lookup
 * is exact and where the boss range begins and ends. A failure here usually means that existing
 * saves would read back differently.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/ArtifactDataClass.h"
#include "core/GameEnums.h"
#include "core/MapButtonDataClass.h"
#include "core/SkillDataClass.h"
#include "core/TetrisCardData.h"
#include "core/TokenDataClass.h"

namespace mino {
namespace {

// A number as a save stores it, read back through the vocabulary: the name it must have.
struct StoredValue {
  // Used only in the failure message, since the enum type itself is hidden inside nameOf.
  std::string_view type;
  int32_t value;
  std::string_view name;
  std::function<std::string_view(int32_t)> nameOf;  // FromValue then NameOf, "" if unlisted
};

// Wraps the lookup for one enum in a common function type, so rows for different enums can sit in
// the same table.
template <NamedEnum E>
std::function<std::string_view(int32_t)> Reader() {
  return [](int32_t v) {
    // FromValue returns an optional, which has to be tested before it is dereferenced for NameOf.
    const auto e = FromValue<E>(v);
    return e ? NameOf(*e) : std::string_view{};
  };
}

TEST(Vocabulary, StoredNumbersReadBackToTheirNames) {
  // Numbers are stored codes, not positions: TokenType jumps from 10006 to 30001 and 40004. Names
  // are compared letter by letter, so even respelling dexternity would fail. The last rows probe
  // refusals, such as 40006 just past the last boss and 50 just past ArtifactCode's 49.
  const StoredValue cases[] = {
      {"SpecialType", 9, "divine", Reader<TetrisCardData::SpecialType>()},
      {"SpecialType", 0, "normal", Reader<TetrisCardData::SpecialType>()},
      {"SpecialType", 6, "dexternity", Reader<TetrisCardData::SpecialType>()},
      {"MapButtonType", 6, "fog", Reader<MapButtonDataClass::MapButtonType>()},
      {"MapButtonType", 3, "itemReward", Reader<MapButtonDataClass::MapButtonType>()},
      {"TokenType", 40004, "boss_dorothy", Reader<TokenDataClass::TokenType>()},
      {"TokenType", 10006, "ghost", Reader<TokenDataClass::TokenType>()},
      {"TokenType", 30001, "trap", Reader<TokenDataClass::TokenType>()},
      {"TokenClass", 2, "obj", Reader<TokenDataClass::TokenClass>()},
      {"BadState", 3, "elec", Reader<TokenDataClass::BadState>()},
      {"MinoType", 3, "L", Reader<TetrisCardData::MinoType>()},  // L before J
      {"MinoType", 4, "J", Reader<TetrisCardData::MinoType>()},
      {"MinoRotation", 1, "rotate90", Reader<TetrisCardData::MinoRotation>()},
      {"SkillCode", 8, "shooting2", Reader<SkillDataClass::SkillCode>()},
      {"SkillCode", 10, "superPowerUp", Reader<SkillDataClass::SkillCode>()},
      {"SkillCharacter", 0, "Alice", Reader<SkillDataClass::SkillCharacter>()},
      {"TargetType", 2, "tetrisCard", Reader<SkillDataClass::TargetType>()},
      {"ArtifactCode", 15, "moonArrow", Reader<ArtifactDataClass::ArtifactCode>()},
      {"ArtifactCode", 43, "rare_fionna", Reader<ArtifactDataClass::ArtifactCode>()},
      {"ArtifactCode", 49, "elementaler", Reader<ArtifactDataClass::ArtifactCode>()},
      {"GameMode", 0, "infinite", Reader<GameMode>()},
      {"VsCharacter", 3, "carrol", Reader<VsCharacter>()},
      {"Lang", 2, "jap", Reader<Lang>()},
      {"InteractiveState", 5, "mapping", Reader<InteractiveState>()},
      {"RewardType", 2, "artifact", Reader<RewardType>()},
      // Values not listed read as nothing.
      {"TokenType", 0, "", Reader<TokenDataClass::TokenType>()},
      {"TokenType", 40006, "", Reader<TokenDataClass::TokenType>()},
      {"ArtifactCode", 50, "", Reader<ArtifactDataClass::ArtifactCode>()},
      {"SpecialType", -1, "", Reader<TetrisCardData::SpecialType>()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.nameOf(c.value), c.name) << c.type << " " << c.value;
}

// Every enumerator survives name -> value -> name and number -> value; the tables hold the
// catalogue counts.
template <NamedEnum E>
void ExpectRoundTrips(std::size_t count) {
  const auto all = Enumerators<E>();
  // The count is checked apart from the loop, because a table that lost an entry would still pass
  // every round trip.
  EXPECT_EQ(all.size(), count) << EnumTypeName<E>();
  for (const auto& e : all) {
    // Goes through NameOf rather than e.name, so both lookup functions are exercised. If two
    // entries shared a name, FromName could return only one of their values and the other would
    // fail here; the next check does the same for shared numbers.
    EXPECT_EQ(FromName<E>(NameOf(e.value)), e.value) << e.name;
    EXPECT_EQ(FromValue<E>(static_cast<int32_t>(e.value)), e.value) << e.name;
  }
}

TEST(Vocabulary, EveryEnumeratorRoundTripsThroughItsNameAndNumber) {
  // The counts are written out by hand, so adding or removing an enumerator fails until its number
  // here is changed as well.
  ExpectRoundTrips<TetrisCardData::MinoType>(7);
  ExpectRoundTrips<TetrisCardData::MinoRotation>(4);
  ExpectRoundTrips<TetrisCardData::SpecialType>(12);
  ExpectRoundTrips<TokenDataClass::TokenClass>(3);
  ExpectRoundTrips<TokenDataClass::TokenType>(13);
  ExpectRoundTrips<TokenDataClass::BadState>(4);
  ExpectRoundTrips<SkillDataClass::SkillCode>(16);
  ExpectRoundTrips<SkillDataClass::SkillCharacter>(1);
  ExpectRoundTrips<SkillDataClass::TargetType>(3);
  ExpectRoundTrips<ArtifactDataClass::ArtifactCode>(50);
  ExpectRoundTrips<MapButtonDataClass::MapButtonType>(7);
  ExpectRoundTrips<GameMode>(2);
  ExpectRoundTrips<VsCharacter>(6);
  ExpectRoundTrips<Lang>(3);
  ExpectRoundTrips<InteractiveState>(7);
  ExpectRoundTrips<RewardType>(3);
}

TEST(Vocabulary, NamesAreExactAndCaseSensitive) {
  using SC = SkillDataClass::SkillCode;
  EXPECT_EQ(FromName<SC>("shooting2"), SC::shooting2);
  // Lookup neither folds case nor trims: a capital S or one trailing space is enough to find
  // nothing.
  EXPECT_EQ(FromName<SC>("Shooting2"), std::nullopt);
  EXPECT_EQ(FromName<SC>("shooting2 "), std::nullopt);
  EXPECT_EQ(FromName<SC>(""), std::nullopt);
  // A cast can carry a number that no table entry has; NameOf then answers with an empty name.
  EXPECT_EQ(NameOf(static_cast<SC>(99)), "");
}

TEST(Vocabulary, BossesAreExactlyTheFortyThousands) {
  for (const auto& e : Enumerators<TokenDataClass::TokenType>()) {
    const auto v = static_cast<int32_t>(e.value);
    // Compares IsBoss with the plain numeric range for each listed token: boss_dorothy at 40004
    // must be a boss, trap at 30001 must not.
    EXPECT_EQ(IsBoss(e.value), v >= 40001 && v <= 40005) << e.name;
  }
  // The loop sees listed values only, so the numbers just outside both ends are tried by cast. A
  // looser rule such as v / 10000 == 4 could pass the loop but fails here.
  EXPECT_FALSE(IsBoss(static_cast<TokenDataClass::TokenType>(40006)));
  EXPECT_FALSE(IsBoss(static_cast<TokenDataClass::TokenType>(40000)));
}

}  // namespace
}  // namespace mino
