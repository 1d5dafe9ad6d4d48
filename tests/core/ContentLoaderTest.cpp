/*
 * Checks the content loader from both sides: the shipped JSON must load with the agreed rows and
 * texts, and damaged JSON must be refused with an exact report. The first tests share one Content
 * that is loaded once and only read. The failure tests each copy the shipped files to a temporary
 * directory, damage one place and load that copy, so the shipped files are never written. The
 * resulting ContentError is then compared with the expected file, row, code and field, and its
 * one-line message is checked as text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/ContentLoader.h"
#include "core/TextSlots.h"
#include "support/CaseName.h"

namespace mino {
namespace fs = std::filesystem;
namespace {

using ojson = nlohmann::ordered_json;
using SC = SkillDataClass::SkillCode;
using AC = ArtifactDataClass::ArtifactCode;
using ST = TetrisCardData::SpecialType;
using TT = TokenDataClass::TokenType;

// The static is built on the first call and reused afterwards, so the files are read once per test
// process. If LoadContent throws, the static stays unbuilt and the next test that calls this tries
// again, failing with the same error.
const Content& Shipped() {
  static const Content content = LoadContent(DefaultContentDir());
  return content;
}

// Looks a row up by its code instead of its index, so reordering a JSON file does not disturb the
// text checks. Key is deduced from both the member pointer and the code, so asking an artifact
// table for a skill code does not compile. The result refers into the vector and lives as long as
// the Content does.
template <class Row, class Key>
const Row& RowOf(const std::vector<Row>& rows, Key Row::*key, Key code) {
  const auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.*key == code; });
  EXPECT_NE(it, rows.end()) << NameOf(code);
  return *it;
}

// The broken cases below show that a repeated code and a code without a row are both refused, so
// these counts are also the numbers of codes. Adding a code with its row means raising the count
// here.
TEST(ShippedContent, LoadsWithOneRowPerCode) {
  const Content& c = Shipped();
  EXPECT_EQ(c.tokens.size(), 13u);
  EXPECT_EQ(c.skills.size(), 16u);
  EXPECT_EQ(c.artifacts.size(), 50u);
  EXPECT_EQ(c.specials.size(), 12u);
}

TEST(ShippedContent, RewardsNeverMeetTheRowsWithoutAnEffect) {
  const Content& c = Shipped();
  // Despite the name, this collects every row whose rank differs from kRewardRank, whether that
  // rank is 0 or something else. Names from all three tables go into the one set.
  std::set<std::string_view> rankZero;
  for (const auto& r : c.skills)
    if (r.skillRank != kRewardRank) rankZero.insert(NameOf(r.skillCode));
  for (const auto& r : c.artifacts)
    if (r.artiRank != kRewardRank) rankZero.insert(NameOf(r.artiCode));
  for (const auto& r : c.specials)
    if (r.specialRank != kRewardRank) rankZero.insert(NameOf(r.specialType));
  // Comparing whole sets fails in both directions: when a listed row becomes a possible reward,
  // and when an ordinary row drops out of the rewards.
  EXPECT_EQ(rankZero, (std::set<std::string_view>{"superPowerUp", "chaosOrb", "stella", "rainbowStone", "jumpMaster",
                                                  "rare_betty", "rare_carol", "rare_dorothy", "rare_ellie",
                                                  "rare_fionna", "normal"}));
}

TEST(ShippedContent, TextsAreThoseOfPart7_1) {
  const Content& c = Shipped();
  EXPECT_EQ(RowOf(c.artifacts, &ArtifactDictStruct::artiCode, AC::hoof).artiDetail,
            "제르의 말발굽\n매 3턴마다 무작위 적 하나에게 내 레벨 200% 만큼의 피해를 줍니다.");
  EXPECT_EQ(RowOf(c.artifacts, &ArtifactDictStruct::artiCode, AC::hoof).artiName, "제르의 말발굽");
  // An artifact without an effect must keep its detail empty; the loader refuses a text there, as
  // TextForANoEffectArtifact shows.
  EXPECT_EQ(RowOf(c.artifacts, &ArtifactDictStruct::artiCode, AC::stella).artiDetail, "");
  EXPECT_EQ(RowOf(c.skills, &SkillDictStruct::skillCode, SC::doublePush).skillDetail,
            "석화\n대상 하나를 3턴 밀어냅니다.");
  EXPECT_EQ(RowOf(c.skills, &SkillDictStruct::skillCode, SC::superPowerUp).skillDetail, "");
  EXPECT_EQ(RowOf(c.specials, &CardSpecialDictStruct::specialType, ST::divine).specialName, "생존");

  // The run-time texts come out of the slots exactly as the text tables' examples.
  const auto& smash = RowOf(c.specials, &CardSpecialDictStruct::specialType, ST::smash).specialDetail;
  // The space after the number belongs to the value, not to the template. With "7 " the text reads
  // "7 피해", and with "" in the next check the number and its space vanish together, leaving no
  // double space.
  EXPECT_EQ(FillTextSlots(smash, {{"power", "7 "}}), "강타\n범위 안의 적에게 7 피해를 줍니다. 33% 확률로 2배 피해를 줍니다.");
  EXPECT_EQ(FillTextSlots(smash, {{"power", ""}}), "강타\n범위 안의 적에게 피해를 줍니다. 33% 확률로 2배 피해를 줍니다.");
  const auto& skeleton = RowOf(c.tokens, &TokenDictStruct::tokenType, TT::skeleton).tokenDetail;
  // Here the template holds the spaces around its slots, so the values are bare numbers, unlike
  // the power of a special.
  EXPECT_EQ(FillTextSlots(skeleton, {{"turn", "3"}, {"power", "4"}}), "해골\n3 턴 뒤 나에게 4 피해를 줍니다.");
  const auto& potion = RowOf(c.tokens, &TokenDictStruct::tokenType, TT::potion).tokenDetail;
  EXPECT_EQ(FillTextSlots(potion, {{"turn", "2"}, {"power", "5"}}),
            "회복약\n사용하면 내 체력을 5 회복합니다. 2 턴 뒤에 사라집니다.");
  const auto& ellie = RowOf(c.tokens, &TokenDictStruct::tokenType, TT::boss_ellie).tokenDetail;
  // Only braces mark a slot, so the colour tags pass through unchanged.
  EXPECT_EQ(FillTextSlots(ellie, {{"turn", "1"}}), "<color=red>엘리(보스)\n<color=white>1 턴 뒤 내 최대체력을 2 감소시킵니다.");
}

TEST(ShippedContent, IconsCoverTheInterface) {
  const Content& c = Shipped();
  // Only presence is checked, so icons.json may hold more names than these. A name removed or
  // renamed there fails here with that name in the output.
  for (const char* name : {"heart", "mana", "armour", "level", "exp", "deck", "map", "menu", "settings", "lock", "fire",
                           "ice", "elec", "shield", "sword", "potion", "trap", "mino_I", "mino_Z", "mino_S", "mino_L",
                           "mino_J", "mino_T", "mino_O"})
    EXPECT_TRUE(c.icons.contains(name)) << name;
}

TEST(TextSlots, FillsNamedSlotsAndLeavesUnknownOnesVisible) {
  // A slot may occur more than once and may touch the next one: {a}{b} becomes 12 with nothing
  // between.
  EXPECT_EQ(FillTextSlots("{a}+{b}={a}{b}", {{"a", "1"}, {"b", "2"}}), "1+2=12");
  EXPECT_EQ(FillTextSlots("x {nope} y", {{"a", "1"}}), "x {nope} y");
  // A brace that is never closed is ordinary text and is copied through to the end.
  EXPECT_EQ(FillTextSlots("open { end", {}), "open { end");
  EXPECT_EQ(FillTextSlots("", {{"a", "1"}}), "");
}

// ---- broken content --------------------------------------------------------------------------

// A private copy of the shipped content that a case breaks in one place.
class ContentCopy {
 public:
  // The tag keeps the cases of one process apart and the process id keeps test processes running
  // in parallel apart, so no two of them edit the same directory.
  explicit ContentCopy(const std::string& tag)
      : dir(fs::temp_directory_path() / ("mino-content-" + tag + "-" + std::to_string(::getpid()))) {
    // A run that was killed leaves its directory behind, and process ids are reused, so old files
    // are cleared before copying.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Takes only the .json files directly inside the content directory; subdirectories are not
    // entered.
    for (const auto& e : fs::directory_iterator(DefaultContentDir()))
      if (e.path().extension() == ".json") fs::copy_file(e.path(), dir / e.path().filename());
  }
  // The directory goes when the object does, so pass a ContentCopy by reference: the end of a
  // by-value copy would delete the files still in use.
  ~ContentCopy() { fs::remove_all(dir); }

  // Returns the bytes unchanged. A file that cannot be opened gives "", the same as an empty one.
  std::string Text(const std::string& file) const {
    std::ifstream in(dir / file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The temporary stream is flushed and closed at the end of the statement, so a load that follows
  // sees the whole new text.
  void SetText(const std::string& file, const std::string& text) const {
    std::ofstream(dir / file, std::ios::binary | std::ios::trunc) << text;
  }
  ojson Json(const std::string& file) const { return ojson::parse(Text(file)); }
  void SetJson(const std::string& file, const ojson& j) const { SetText(file, j.dump(2)); }
  // Parses, changes and rewrites the whole file, so the layout becomes that of dump(2). A
  // ReplaceText pattern that relies on the shipped layout, such as "baseTurn": 3} on one line,
  // would no longer match after an Edit of the same file.
  void Edit(const std::string& file, const std::function<void(ojson&)>& change) const {
    ojson j = Json(file);
    change(j);
    SetJson(file, j);
  }

  // Public so that a case can act on the files themselves, as MissingFile does by removing one.
  const fs::path dir;
};

// One way to damage the content and the report it must produce. The entries are initialised by
// position, so the order of these members matters.
struct BrokenCase {
  // Also the tag of the case's directory, so it must be unique and usable in a file name.
  std::string name;
  std::function<void(const ContentCopy&)> breakIt;
  std::string file;
  // Counted from 0 in file order. No value means that no single row is to blame, which differs
  // from row 0.
  std::optional<int> row;
  std::string code;     // "" when the row's code is not readable (or there is no row)
  std::string field;    // "" for whole-file problems
  std::string problem;  // a part of the problem text
};

// Assigning through [] adds the field if the row lacks it, which is how UnknownField plants its
// misspelt key. A row index past the end throws.
void SetField(const ContentCopy& c, const std::string& file, int row, const std::string& field, ojson value) {
  c.Edit(file, [&](ojson& j) { j.at(row)[field] = std::move(value); });
}
void EraseField(const ContentCopy& c, const std::string& file, int row, const std::string& field) {
  c.Edit(file, [&](ojson& j) { j.at(row).erase(field); });
}
// Edits raw text for damage a parsed value cannot hold, such as a repeated key or an overflowing
// number. Only the first match changes, which is why these cases expect row 0. A pattern that is
// not found fails the test, but the ASSERT leaves only this helper.
void ReplaceText(const ContentCopy& c, const std::string& file, const std::string& from, const std::string& to) {
  std::string t = c.Text(file);
  const auto at = t.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  c.SetText(file, t.replace(at, from.size(), to));
}

std::vector<BrokenCase> BrokenCases() {
  using C = const ContentCopy&;
  // WrongTypeInt, for example, puts "abc" into skillMana of row 3 and expects skills.json, row 3,
  // code assassinate, field skillMana. When the code itself is unreadable, as in UnknownCode, the
  // expected code is "". A duplicate is still readable, so DuplicatedCode expects "rotate" and
  // blames the later row, 15, while the text points back to row 1.
  return {
      {"WrongTypeInt", [](C c) { SetField(c, "skills.json", 3, "skillMana", "abc"); }, "skills.json", 3, "assassinate",
       "skillMana", "expected an integer, got \"abc\""},
      {"FractionForInt", [](C c) { SetField(c, "tokens.json", 4, "baseTurn", 2.5); }, "tokens.json", 4, "beast",
       "baseTurn", "expected an integer, got 2.5"},
      {"WrongTypeFloat", [](C c) { SetField(c, "tokens.json", 1, "powerMultiplier", "x"); }, "tokens.json", 1, "golem",
       "powerMultiplier", "expected a number, got \"x\""},
      {"WrongTypeBool", [](C c) { SetField(c, "artifacts.json", 0, "isUsingAmount", 1); }, "artifacts.json", 0, "hoof",
       "isUsingAmount", "expected true or false, got 1"},
      {"WrongTypeText", [](C c) { SetField(c, "specials.json", 5, "specialName", 7); }, "specials.json", 5,
       "knockBack", "specialName", "expected a text, got 7"},
      {"MissingField", [](C c) { EraseField(c, "tokens.json", 0, "baseTurn"); }, "tokens.json", 0, "skeleton",
       "baseTurn", "missing"},
      {"UnknownField", [](C c) { SetField(c, "artifacts.json", 5, "artiRnak", 1); }, "artifacts.json", 5, "clover",
       "artiRnak", "unknown field (did you mean \"artiRank\"?)"},
      {"UnknownCode", [](C c) { SetField(c, "specials.json", 2, "specialType", "fireStrik"); }, "specials.json", 2, "",
       "specialType", "unknown SpecialType \"fireStrik\" (did you mean \"fireStrike\"?)"},
      {"UnknownEnumeratorName", [](C c) { SetField(c, "skills.json", 0, "targetType", "card"); }, "skills.json", 0,
       "refresh", "targetType", "unknown TargetType \"card\""},
      {"CodeAsNumber", [](C c) { SetField(c, "skills.json", 2, "skillCode", 2); }, "skills.json", 2, "", "skillCode",
       "expected a SkillCode name, got 2"},
      {"DuplicatedCode", [](C c) { SetField(c, "skills.json", 15, "skillCode", "rotate"); }, "skills.json", 15,
       "rotate", "skillCode", "duplicates row 1"},
      {"CodeWithoutRow",
       [](C c) { c.Edit("tokens.json", [](ojson& j) { j.erase(5); }); },  // ghost
       "tokens.json", std::nullopt, "", "tokenType", "no row for \"ghost\""},
      {"WrongTargetType", [](C c) { SetField(c, "skills.json", 7, "targetType", "token"); }, "skills.json", 7,
       "shooting1", "targetType", "shooting1 needs \"self\""},
      {"CardSkillAimedAtTokens", [](C c) { SetField(c, "skills.json", 2, "targetType", "token"); }, "skills.json", 2,
       "powerUp", "targetType", "powerUp needs \"tetrisCard\""},
      {"IconNotInIcons", [](C c) { SetField(c, "tokens.json", 0, "tokenSprite", "nope"); }, "tokens.json", 0,
       "skeleton", "tokenSprite", "icon \"nope\" is not in icons.json"},
      {"NoRewardRank",
       [](C c) {
         // Each rank of 0 is acceptable by itself; only the count over the table is wrong, so the
         // report has a field but no row.
         c.Edit("skills.json", [](ojson& j) {
           for (auto& r : j) r["skillRank"] = 0;
         });
       },
       "skills.json", std::nullopt, "", "skillRank", "only 0 rows of rank 1"},
      {"TooFewOfTheRewardRank",
       [](C c) {
         c.Edit("specials.json", [](ojson& j) {
           // Row 0, "normal", is not a reward anyway, so starting at 3 leaves just rows 1 and 2 at
           // rank 1: one short of the 3 a reward page offers.
           for (std::size_t i = 3; i < j.size(); ++i) j[i]["specialRank"] = 2;
         });
       },
       "specials.json", std::nullopt, "", "specialRank", "only 2 rows of rank 1; reward pages offer 3"},
      {"NoEffectArtifactOffered", [](C c) { SetField(c, "artifacts.json", 27, "artiRank", 1); }, "artifacts.json", 27,
       "chaosOrb", "artiRank", "must not be 1 (the reward rank)"},
      {"PlainCardOffered", [](C c) { SetField(c, "specials.json", 0, "specialRank", 1); }, "specials.json", 0, "normal",
       "specialRank", "must not be 1"},
      {"NegativeRank", [](C c) { SetField(c, "artifacts.json", 3, "artiRank", -1); }, "artifacts.json", 3,
       "basicAttackHorn", "artiRank", "must be within 0 to 99, got -1"},
      {"NoAmmo", [](C c) { SetField(c, "skills.json", 11, "skillAmmo", 0); }, "skills.json", 11, "smallArmour",
       "skillAmmo", "must be within 1 to 99, got 0"},
      {"ZeroBaseTurn", [](C c) { SetField(c, "tokens.json", 7, "baseTurn", 0); }, "tokens.json", 7, "trap", "baseTurn",
       "must be within 1 to 99, got 0"},
      // Values a 32-bit field holds but play would overflow on: a power past any int, a countdown
      // that a turn's additions carry past the largest int.
      {"PowerPastAnyInt", [](C c) { SetField(c, "tokens.json", 2, "powerMultiplier", 3e38); }, "tokens.json", 2,
       "slime", "powerMultiplier", "must be within 0.01 to 100, got 3e+38"},
      {"LargestIntBaseTurn", [](C c) { SetField(c, "tokens.json", 3, "baseTurn", 2147483647); }, "tokens.json", 3,
       "necromancer", "baseTurn", "must be within 1 to 99, got 2147483647"},
      {"TinyPower", [](C c) { SetField(c, "tokens.json", 0, "powerMultiplier", 0.001); }, "tokens.json", 0,
       "skeleton", "powerMultiplier", "must be within 0.01 to 100, got 0.001"},
      {"PotionNotAnItem", [](C c) { SetField(c, "tokens.json", 6, "tokenClass", "monster"); }, "tokens.json", 6,
       "potion", "tokenClass", "potion must be \"item\""},
      {"UnknownSlot", [](C c) { SetField(c, "tokens.json", 0, "tokenDetail", "해골\n{turns} 턴"); }, "tokens.json", 0,
       "skeleton", "tokenDetail", "unknown slot {turns}"},
      {"SpecialWithoutPowerSlot", [](C c) { SetField(c, "specials.json", 1, "specialDetail", "집중\n피해"); },
       "specials.json", 1, "doubleMana", "specialDetail", "must contain the slot {power}"},
      {"EmptyName", [](C c) { SetField(c, "artifacts.json", 10, "artiName", ""); }, "artifacts.json", 10, "thread",
       "artiName", "must not be empty"},
      {"TextForANoEffectArtifact", [](C c) { SetField(c, "artifacts.json", 28, "artiDetail", "별"); }, "artifacts.json",
       28, "stella", "artiDetail", "must be empty"},
      {"RepeatedKeyInRow",
       [](C c) { ReplaceText(c, "tokens.json", "\"baseTurn\": 3}", "\"baseTurn\": 3, \"baseTurn\": 4}"); },
       "tokens.json", 0, "", "baseTurn", "appears twice in one object"},
      {"RowNotAnObject", [](C c) { c.Edit("skills.json", [](ojson& j) { j[0] = 5; }); }, "skills.json", 0, "", "",
       "expected an object, got 5"},
      {"NotAnArray", [](C c) { c.SetText("artifacts.json", "{\"rows\": []}"); }, "artifacts.json", std::nullopt, "", "",
       "expected an array of rows"},
      {"BadJson", [](C c) { c.SetText("skills.json", "[\n  {\"skillName\": \"x\",}\n]\n"); }, "skills.json",
       std::nullopt, "", "", "bad JSON at line 2, column"},
      {"NumberPastADouble", [](C c) { ReplaceText(c, "skills.json", "\"skillMana\": 2", "\"skillMana\": -2147483649e308"); },
       "skills.json", std::nullopt, "", "", "bad JSON number overflow parsing '-2147483649e308'"},
      {"EmptyFile", [](C c) { c.SetText("specials.json", ""); }, "specials.json", std::nullopt, "", "",
       "bad JSON at line 1, column 1"},
      {"MissingFile", [](C c) { fs::remove(c.dir / "specials.json"); }, "specials.json", std::nullopt, "", "",
       "missing: no file at"},
      {"IconNotOneEmoji", [](C c) { c.Edit("icons.json", [](ojson& j) { j["skull"] = "ab"; }); }, "icons.json",
       std::nullopt, "", "skull", "expected one emoji"},
      {"IconTwoEmoji", [](C c) { c.Edit("icons.json", [](ojson& j) { j["skull"] = "💀💀"; }); }, "icons.json",
       std::nullopt, "", "skull", "expected one emoji"},
      // A value nested a million deep is told in a few bytes, not written out (nor by a recursion
      // that runs out of stack).
      {"DeeplyNestedValue",
       [](C c) {
         // The brackets balance, so this is valid JSON and must be refused for its type, not its
         // syntax. It is spliced in as text because writing it through SetJson would make dump
         // recurse once per level.
         ReplaceText(c, "skills.json", "\"skillMana\": 2", "\"skillMana\": " + std::string(1000000, '[') + std::string(1000000, ']'));
       },
       "skills.json", 0, "refresh", "skillMana", "expected an integer, got [[[[[[[[[["},
      {"DeeplyNestedRow",
       [](C c) { ReplaceText(c, "tokens.json", "[\n", "[\n" + std::string(1000000, '[') + std::string(1000000, ']') + ",\n"); },
       "tokens.json", 0, "", "", "expected an object, got [[[[[[[[[["},
      // A field named with a megabyte of text keeps the message one readable line.
      {"HugeFieldName", [](C c) { SetField(c, "artifacts.json", 2, std::string(1 << 20, 'k'), 1); }, "artifacts.json",
       2, "heart", std::string(1 << 20, 'k'), "unknown field"},
  };
}

class BrokenContent : public testing::TestWithParam<BrokenCase> {};

// Checks the report twice: through the accessors of ContentError and as the text a person reads.
// An exception of another type is not caught here, so the test framework reports it as a failure.
TEST_P(BrokenContent, NamesTheFileTheRowAndTheField) {
  const BrokenCase& c = GetParam();
  const ContentCopy copy(c.name);
  c.breakIt(copy);
  try {
    LoadContent(copy.dir);
    FAIL() << "loaded broken content";
  } catch (const ContentError& e) {
    const std::string msg = e.what();
    // Adds the whole message to every failure reported below, as the checks themselves print
    // mostly positions.
    SCOPED_TRACE(msg);
    EXPECT_EQ(msg.find('\n'), std::string::npos);
    // Bounds the message however large the input is: the nested values run to two million
    // characters and the huge field name to 1048576.
    EXPECT_LE(msg.size(), 400u);
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test.
    EXPECT_EQ(msg.rfind(c.file + ": ", 0), 0u);
    EXPECT_EQ(e.file(), c.file);
    EXPECT_EQ(e.row(), c.row);
    EXPECT_EQ(e.code(), c.code);
    // The accessor must return the field name in full, even the megabyte one; only the message
    // shortens it.
    EXPECT_EQ(e.field(), c.field);
    if (c.row) {
      // Gives "row 3 (assassinate): " when the code is known and "row 2: " when it is not, so a
      // message with empty parentheses would fail.
      const std::string row = "row " + std::to_string(*c.row) + (c.code.empty() ? "" : " (" + c.code + ")") + ": ";
      EXPECT_NE(msg.find(": " + row), std::string::npos);
    } else {
      EXPECT_EQ(msg.find(": row "), std::string::npos);
    }
    if (!c.field.empty()) {
      // Compares at most 40 characters and leaves out the closing quote, because a long name is
      // cut in the message.
      EXPECT_NE(msg.find("field \"" + c.field.substr(0, 40)), std::string::npos);
    }
    // Looks for a part only, so an entry can leave out what it does not fix, such as the column in
    // BadJson or the path in MissingFile.
    EXPECT_NE(msg.find(c.problem), std::string::npos);
  }
}

// Every entry of BrokenCases becomes a test of its own, so a new kind of damage needs only a new
// entry there.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenContent, testing::ValuesIn(BrokenCases()),
                         CaseName());

// The cases above look for the parts of a message separately; this one fixes their order,
// separators and quotes by comparing one message in full. It repeats the damage of WrongTypeInt,
// under a tag no case uses.
TEST(BrokenContent, TheMessageIsOneLineInTheAgreedForm) {
  const ContentCopy copy("exact");
  SetField(copy, "skills.json", 3, "skillMana", "abc");
  try {
    LoadContent(copy.dir);
    FAIL() << "loaded broken content";
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "skills.json: row 3 (assassinate): field \"skillMana\": expected an integer, got \"abc\"");
  }
}

}  // namespace
}  // namespace mino
