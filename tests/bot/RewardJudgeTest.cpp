#include "bot/RewardJudge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bot/AutoplaySession.h"
#include "core/EnumNames.h"
#include "support/TempFolder.h"

namespace mino {
namespace {

int WorthOfChoice(const nlohmann::json& choice) {
  if (choice.contains("artifact"))
    return RewardJudge::ArtifactWorth(*FromName<ArtifactDataClass::ArtifactCode>(choice["artifact"].get<std::string>()));
  if (choice.contains("skill"))
    return RewardJudge::SkillWorth(*FromName<SkillDataClass::SkillCode>(choice["skill"].get<std::string>()));
  return -1;
}

// Whole seeded runs: on every artifact page the bot takes the one worth most of the three
// offered, never simply the first slot (a skill page may pass over a skill the bot already owns).
TEST(RewardJudgeTest, TheBotTakesTheArtifactWorthMostOfThoseOffered) {
  const TempFolder folder("reward-judge");
  const std::filesystem::path log = folder.path / "events.jsonl";
  AutoplaySession::Settings settings;
  settings.games = 3;
  settings.mode = AutoplaySession::Mode::run;
  settings.opponent = VsCharacter::betty;  // its map is full of artifact rooms
  settings.opponentName = "betty";
  settings.seed = 4;
  settings.eventLogPath = log.string();
  std::stringstream out;
  ASSERT_EQ(AutoplaySession(settings).Run(out), 0) << out.str();

  std::ifstream in(log);
  nlohmann::json offered;
  int pages = 0;
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json event = nlohmann::json::parse(line);
    if (event["event"] == "rewardOffered") offered = event;
    if (event["event"] != "rewardTaken" || event["kind"] != "artifact") continue;
    ASSERT_TRUE(offered.contains("choices")) << line;
    int best = -1;
    for (const nlohmann::json& choice : offered["choices"]) best = std::max(best, WorthOfChoice(choice));
    EXPECT_EQ(WorthOfChoice(event["choice"]), best) << offered.dump() << " -> " << line;
    ++pages;
  }
  EXPECT_GE(pages, 3) << "the runs should have passed several artifact rooms";
}

}  // namespace
}  // namespace mino
