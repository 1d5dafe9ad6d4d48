/*
 * Checks looking up a catalogue row by its code and drawing a code at random by rank, on small
 * hand-built tables rather than the shipped content. The helpers fill rows whose code and rank a
 * test picks. Lookups are compared by value and by address, and draws come from a seeded Random,
 * so a failure repeats exactly.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/ArtifactDataClass.h"
#include "core/Catalogue.h"
#include "core/SkillDataClass.h"
#include "core/TetrisCardData.h"
#include "core/TokenDataClass.h"
#include "engine/Random.h"

namespace mino {
namespace {

using SC = SkillDataClass::SkillCode;
using AC = ArtifactDataClass::ArtifactCode;

// Mana can be set apart from the rest so that two rows of one code can be told apart.
SkillDictStruct Skill(SC code, int rank, int mana = 3) {
  SkillDictStruct s;
  s.skillName = "스킬";
  s.skillDetail = "스킬\n설명";
  s.skillSprite = "bow";
  s.skillMana = mana;
  s.skillCooltime = 1;
  s.skillAmmo = 2;
  s.skillRank = rank;
  s.skillCode = code;
  return s;
}

ArtifactDictStruct Artifact(AC code, int rank) {
  ArtifactDictStruct a;
  a.artiName = "유물";
  a.artiRank = rank;
  a.artiCode = code;
  return a;
}

TEST(Catalogue, FindGivesTheFirstRowOfTheCode) {
  // Two rows share the code chaos; row 1 with mana 3 must win over row 2 with mana 9.
  const SkillCatalogue dict({Skill(SC::rotate, 1, 1), Skill(SC::chaos, 1, 3), Skill(SC::chaos, 1, 9)});
  EXPECT_EQ(dict.Find(SC::chaos).skillMana, 3);
  EXPECT_EQ(dict.Find(SC::rotate).skillMana, 1);
  ASSERT_NE(dict.FindPtr(SC::chaos), nullptr);
  EXPECT_EQ(dict.FindPtr(SC::chaos), &dict.rows()[1]);
}

TEST(Catalogue, AMissingCodeGivesTheAllZeroRow) {
  const SkillCatalogue skills({Skill(SC::rotate, 1)});
  const SkillDictStruct none = skills.Find(SC::superPowerUp);
  EXPECT_EQ(none.skillMana, 0);
  EXPECT_EQ(none.skillCooltime, 0);
  EXPECT_EQ(none.skillAmmo, 0);
  EXPECT_EQ(none.skillRank, 0);
  EXPECT_TRUE(none.skillName.empty());
  EXPECT_TRUE(none.skillDetail.empty());
  EXPECT_TRUE(none.skillSprite.empty());
  EXPECT_EQ(none, SkillDictStruct{});
  EXPECT_EQ(skills.FindPtr(SC::superPowerUp), nullptr);

  const TokenCatalogue tokens;
  const TokenDictStruct token = tokens.Find(TokenDataClass::TokenType::ghost);
  EXPECT_EQ(token.powerMultiplier, 0);
  EXPECT_EQ(token.baseTurn, 0);
  // The cast is needed because the zero value has no enumerator to compare with.
  EXPECT_EQ(static_cast<int>(token.tokenType), 0);  // zero, not a listed kind
  EXPECT_EQ(token, TokenDictStruct{});
}

// A rank held by a single row leaves nothing to chance, so one wrong draw in 200 means rows of
// another rank leaked in.
TEST(Catalogue, TheOnlyRowOfARankIsAlwaysDrawn) {
  const ArtifactCatalogue dict({Artifact(AC::hoof, 1), Artifact(AC::stella, 0), Artifact(AC::chain, 1),
                                Artifact(AC::libra, 2), Artifact(AC::wing, 1)});
  Random random(7);
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(dict.RandomByRank(2, random), AC::libra);
    EXPECT_EQ(dict.RandomByRank(0, random), AC::stella);
  }
}

TEST(Catalogue, RankDrawsAreUniformAmongTheRowsOfThatRank) {
  // Rank-1 rows interleaved with others, as in the shipped artifacts.
  const SkillCatalogue dict({Skill(SC::refresh, 0), Skill(SC::rotate, 1), Skill(SC::powerUp, 1),
                             Skill(SC::assassinate, 0), Skill(SC::allPowerUp, 1), Skill(SC::superPowerUp, 0),
                             Skill(SC::chaos, 1)});
  Random random(20240611);
  constexpr int kDraws = 40000;
  std::map<SC, int> seen;
  for (int i = 0; i < kDraws; ++i) ++seen[dict.RandomByRank(1, random)];
  // This has to come before the loop below, because seen[code] would itself insert a missing code
  // with a count of 0.
  ASSERT_EQ(seen.size(), 4u);  // only rank-1 rows
  // The expected count is 40000 / 4 = 10000 and the tolerance 6% of it, 600. The standard
  // deviation is about 87, so an even draw stays well inside.
  for (SC code : {SC::rotate, SC::powerUp, SC::allPowerUp, SC::chaos})
    EXPECT_NEAR(seen[code], kDraws / 4, kDraws / 4 * 0.06) << NameOf(code);
}

TEST(Catalogue, ARankNoRowHasGivesTheZeroCodeWithoutDrawing) {
  const CardSpecialCatalogue dict({{"화염", "fire", TetrisCardData::SpecialType::fireStrike, "", 1}});
  Random random(3);
  // Comparing the generator's state shows that a draw without candidates consumes no random
  // number, so later draws of a seeded run are not shifted.
  const auto before = random.state();
  EXPECT_EQ(dict.RandomByRank(5, random), TetrisCardData::SpecialType::normal);
  EXPECT_EQ(random.state(), before);
  EXPECT_EQ(SkillCatalogue().RandomByRank(1, random), SC::refresh);
}

}  // namespace
}  // namespace mino
