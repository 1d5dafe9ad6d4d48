#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "bot/BotPlayer.h"
#include "bot/ByteMutator.h"
#include "core/ContentLoader.h"
#include "engine/MemorySaveStore.h"
#include "engine/TestDoubles.h"
#include "scene/BattleLauncher.h"
#include "scene/GameScene.h"
#include "support/FuzzBudget.h"
#include "support/JsonMutator.h"
#include "support/TempFolder.h"

namespace mino {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const char* const kFiles[] = {"tokens.json", "skills.json", "artifacts.json", "specials.json", "icons.json"};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}


// What a failed load must say: one printable line that starts with a catalogue's name, names the
// row only where the file has one, and stays short enough to read whatever the file held.
std::string FaultOfMessage(const ContentError& e, const std::string& writtenFile, const std::string& writtenText) {
  const std::string msg = e.what();
  if (msg.find('\n') != std::string::npos || msg.find('\r') != std::string::npos) return "more than one line";
  if (msg.size() > 400) return "a message of " + std::to_string(msg.size()) + " bytes";
  try {
    (void)json(msg).dump();
  } catch (const json::type_error&) {
    return "a message that is not UTF-8";
  }
  if (std::find(std::begin(kFiles), std::end(kFiles), e.file()) == std::end(kFiles)) return "no catalogue named";
  if (msg.rfind(e.file() + ": ", 0) != 0) return "the file is not named first";
  if (e.row()) {
    if (msg.find(": row " + std::to_string(*e.row())) == std::string::npos) return "the row is not in the message";
    // (A key repeated in a row is found while parsing, before the rest of the file is read.)
    if (e.file() == writtenFile) {
      const json doc = json::parse(writtenText, nullptr, false);
      if (!doc.is_discarded() && (!doc.is_array() || *e.row() < 0 || *e.row() >= static_cast<int>(doc.size())))
        return "a row the file lacks";
    }
  }
  if (!e.field().empty() && msg.find(": field \"") == std::string::npos) return "the field is not in the message";
  if (e.problem().empty()) return "no problem told";
  return {};
}

// The shipped catalogues broken in their structure (and, a third of the time, in their bytes), one
// to three steps at a time: each load gives a complete catalogue or one clear line in the agreed
// form (the file first, a row the file has, the field, a few hundred bytes at most), never a
// crash, a hang or another exception.
TEST(ContentFuzz, EveryBrokenCatalogueLoadsWholeOrNamesItsFaultInOneLine) {
  const fs::path dir = fs::temp_directory_path() / ("mino-content-fuzz-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::map<std::string, std::string> shipped;
  for (const char* file : kFiles) {
    shipped[file] = ReadText(DefaultContentDir() / file);
    WriteText(dir / file, shipped[file]);
  }
  const Content original = LoadContent(dir);

  FuzzBudget budget(3.0, 1);
  long accepted = 0, refused = 0;
  for (uint64_t seed; budget.Next(seed);) {
    JsonMutator mutate(seed);
    const std::string file = kFiles[mutate.Below(std::size(kFiles))];
    std::string text;
    if (mutate.OneIn(3)) {
      text = ByteMutator(seed).Mutate(shipped[file], 3);
    } else {
      json doc = json::parse(shipped[file]);
      for (size_t n = 1 + mutate.Below(3); n > 0; --n) mutate.MutateValue(doc);
      text = mutate.Write(doc);
    }
    WriteText(dir / file, text);

    const auto start = std::chrono::steady_clock::now();
    std::string fault;
    try {
      const Content loaded = LoadContent(dir);
      ++accepted;
      if (loaded.tokens.size() != original.tokens.size() || loaded.skills.size() != original.skills.size() ||
          loaded.artifacts.size() != original.artifacts.size() || loaded.specials.size() != original.specials.size())
        fault = "loaded a catalogue without one row per code";
    } catch (const ContentError& e) {
      ++refused;
      fault = FaultOfMessage(e, file, text);
      if (!fault.empty()) fault += ": " + std::string(e.what()).substr(0, 300);
    } catch (const std::exception& e) {
      fault = std::string("threw another exception: ") + e.what();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (fault.empty() && seconds > FuzzBudget::hangSeconds) fault = "took " + std::to_string(seconds) + " s";
    WriteText(dir / file, shipped[file]);
    if (!fault.empty()) {
      ADD_FAILURE() << "seed " << seed << " (" << file << "): " << fault;
      break;
    }
  }
  fs::remove_all(dir);
  RecordProperty("cases", std::to_string(budget.cases()));
  std::cout << "content fuzz: " << budget.cases() << " cases, " << accepted << " loaded, " << refused << " refused\n";
  EXPECT_GT(refused, 0);
}


// The value just outside a bound, in the field's own type: the next integer, or the next float.
json JustPast(const FieldRange& range, bool above, bool isFloat) {
  const double bound = above ? range.max : range.min;
  if (!isFloat) return static_cast<int64_t>(bound) + (above ? 1 : -1);
  return static_cast<double>(std::nextafter(static_cast<float>(bound), above ? INFINITY : -INFINITY));
}

// Every numeric field at each end of its range and just past it, on a row drawn from the seed:
// the bounds load (or fail another rule, such as the reward rank's count), the values just past
// are refused naming the file, the row, the field and the range.
TEST(ContentFuzz, EveryNumericFieldTakesItsBoundsAndRefusesJustPastThem) {
  const TempFolder folder("content-edges");
  const fs::path dir = folder.path;
  std::map<std::string, std::string> shipped;
  for (const char* file : kFiles) {
    shipped[file] = ReadText(DefaultContentDir() / file);
    WriteText(dir / file, shipped[file]);
  }
  FuzzBudget budget(1.0, 1);
  long cases = 0;
  for (uint64_t seed; budget.Next(seed); ++cases) {
    JsonMutator draw(seed);
    const FieldRange& range = kFieldRanges[draw.Below(std::size(kFieldRanges))];
    json doc = json::parse(shipped[range.file]);
    const int row = static_cast<int>(draw.Below(doc.size()));
    const bool isFloat = doc[row][range.field].is_number_float();
    const int edge = static_cast<int>(draw.Below(4));  // min, max, below min, above max
    const bool inside = edge < 2;
    doc[row][range.field] = inside ? (edge == 0 ? json(range.min) : json(range.max)) : JustPast(range, edge == 3, isFloat);
    if (!isFloat && inside) doc[row][range.field] = static_cast<int64_t>(doc[row][range.field].get<double>());
    WriteText(dir / range.file, doc.dump(1));
    const std::string what = std::string(range.file) + " row " + std::to_string(row) + " " + range.field + " = " +
                             doc[row][range.field].dump();
    try {
      (void)LoadContent(dir);
      EXPECT_TRUE(inside) << "accepted " << what;
    } catch (const ContentError& e) {
      const bool rangeFault = e.problem().find("must be within") != std::string::npos;
      if (inside) {
        EXPECT_FALSE(rangeFault) << what << ": " << e.what();
      } else {
        EXPECT_EQ(e.file(), range.file) << e.what();
        EXPECT_EQ(e.row(), row) << e.what();
        EXPECT_EQ(e.field(), range.field) << e.what();
        EXPECT_TRUE(rangeFault) << what << ": " << e.what();
      }
    }
    WriteText(dir / range.file, shipped[range.file]);
    if (testing::Test::HasFailure()) {
      ADD_FAILURE() << "seed " << seed;
      break;
    }
  }
  RecordProperty("cases", std::to_string(cases));
  std::cout << "content edges: " << cases << " cases\n";
}

// Every token and skill at the top (then the bottom) of its ranges at once, played by the bot on
// the first floor and on a far endless floor (ten times the deepest climb the bot has made):
// powers, countdowns, experience and score stay in range of their types.
TEST(ContentFuzz, ABattleOnContentAtItsBoundsPlaysWithoutOverflow) {
  const TempFolder folder("content-bounds");
  for (const bool top : {true, false}) {
    for (const char* file : kFiles) WriteText(folder.path / file, ReadText(DefaultContentDir() / file));
    for (const FieldRange& range : kFieldRanges) {
      if (std::string(range.field).ends_with("Rank")) continue;  // which rewards are offered, not arithmetic
      json doc = json::parse(ReadText(folder.path / range.file));
      for (json& row : doc) {
        const double v = top ? range.max : range.min;
        row[range.field] = row[range.field].is_number_float() ? json(v) : json(static_cast<int64_t>(v));
      }
      WriteText(folder.path / range.file, doc.dump(1));
    }
    for (const int floor : {1, 1000}) {
      SCOPED_TRACE(std::string(top ? "top" : "bottom") + " of the ranges, floor " + std::to_string(floor));
      GameOptions options;
      options.seed = 7;
      options.contentDir = folder.path;
      MemorySaveStore save;
      RecordingAudioOut audio;
      RecordingGameService service;
      RecordingApp app;
      GameScene game(options, Services{&audio, &save, &service, &app});
      BattleLauncher::StartBattle(game.hub(), floor, VsCharacter::infi);
      BotPlayer bot(game, 7);
      bot.PlayBattle(FuzzBudget::sanitised ? 3000 : 6000);
      EXPECT_EQ(bot.brokenInvariant, "");
      EXPECT_GT(bot.cardsPlayed, 0);
    }
  }
}

}  // namespace
}  // namespace mino
