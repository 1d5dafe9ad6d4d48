#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ArtifactDataClass.h"
#include "core/SkillDataClass.h"
#include "core/TetrisCardData.h"
#include "core/TokenDataClass.h"

namespace mino {

// A bad or incomplete content file. what() is one line naming the file, the row (its index in
// the file's array, counting from 0, and its code when that could be read) and the field:
//   skills.json: row 3 (assassinate): field "skillMana": expected an integer, got "abc"
// Errors about a whole file or catalogue leave out the row, and the field when there is none.
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::optional<int> row, std::string code, std::string field,
               std::string problem);

  const std::string& file() const { return fileInner; }
  std::optional<int> row() const { return rowInner; }
  const std::string& code() const { return codeInner; }  // empty when unreadable
  const std::string& field() const { return fieldInner; }  // empty for whole-file problems
  const std::string& problem() const { return problemInner; }

 private:
  std::string fileInner;
  std::optional<int> rowInner;
  std::string codeInner;
  std::string fieldInner;
  std::string problemInner;
};

// The four catalogues and the icon map, as read from assets/content. Rows keep the
// files' order. Each catalogue holds exactly one row per code. Pictures are icon names; `icons`
// maps each name to the one colour emoji the renderer draws for it.
struct Content {
  std::vector<TokenDictStruct> tokens;
  std::vector<SkillDictStruct> skills;
  std::vector<ArtifactDictStruct> artifacts;
  std::vector<CardSpecialDictStruct> specials;
  std::map<std::string, std::string> icons;
  // The program's version and a hash of the catalogue files: a run's tape plays only on the same.
  std::string version;
};

// The rank that reward generation asks every rank pick for, and how many different
// rows of it a reward page needs (each page shows three different choices).
inline constexpr int kRewardRank = 1;
inline constexpr int kRewardChoices = 3;

// The values a numeric field of a catalogue may take, both ends included. Generous beside the
// shipped numbers, yet far from where a product or sum in play would overflow: a power is the
// multiplier times the level, a countdown the base turn plus what skills and artifacts add.
struct FieldRange {
  const char* file;
  const char* field;
  double min;
  double max;
};
inline constexpr FieldRange kFieldRanges[] = {
    {"tokens.json", "powerMultiplier", 0.01, 100},
    {"tokens.json", "baseTurn", 1, 99},
    {"skills.json", "skillMana", 0, 99},
    {"skills.json", "skillCooltime", 0, 99},
    {"skills.json", "skillAmmo", 1, 99},
    {"skills.json", "skillRank", 0, 99},
    {"artifacts.json", "artiRank", 0, 99},
    {"specials.json", "specialRank", 0, 99},
};

// Reads and checks tokens.json, skills.json, artifacts.json, specials.json and icons.json in
// `dir`. Throws ContentError at the first problem; the program stops on it at start-up.
Content LoadContent(const std::filesystem::path& dir);

// The content folder shipped with the game (assets/content of the source tree).
std::filesystem::path DefaultContentDir();

}  // namespace mino
